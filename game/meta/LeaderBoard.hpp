#pragma once
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"

class DataManager;

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The leaderboard after a claimed win: the player's trophies and rank, the rival just
// above, and fifteen made-up rivals below, 10 to 19 places and trophies apart. Every
// opening credits the match's medal points once and moves the rank up.
class LeaderBoard final : public engine::Component {
  public:
    engine::Text* 主奖杯 = nullptr;
    engine::Text* 奖杯 = nullptr;
    engine::Text* 排名 = nullptr;
    engine::Text* name = nullptr;
    engine::Text* T奖杯 = nullptr;
    engine::Text* T排名 = nullptr;
    engine::Text* Tname = nullptr;
    float 本奖杯 = 0;
    // The rival names, one per line.
    std::string nameConfig;
    // One rival row: child 0 the rank label, child 1 the name, child 2's child 1 the
    // trophies.
    engine::Template RankPrefeb;
    engine::GameObject* scorllBar = nullptr;
    std::vector<std::string> nameList;
    std::vector<engine::GameObject*> rankList;
    engine::RectTransform* Scroll = nullptr;
    engine::GameObject* Back = nullptr;
    // Shown in a row when the names list has no usable name.
    std::string placeholderName = "?";

    static constexpr int kRows = 15;
    static constexpr int kNameDraw = 100;
    static constexpr float kSlideFrom = 1850;
    static constexpr float kSlideSeconds = 2.0f;
    static constexpr float kBackDelay = 1.0f;

    void Init();
    // What every opening adds to the store: the medal points once more, a better rank.
    static void Credit(DataManager& data, float medalPoints);
    void Continue();
    void Rename();
    void InitName();

  protected:
    void Start() override;

  private:
    engine::Sequence showBack();
    void FillNamePool();
    std::string RandomName();
    std::vector<std::string> namePool_;  // names this board may still draw
    float countJ = 0;
    float countP = 0;
};
