#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"
#include "game/data/TitleEunm.hpp"

namespace engine {
class Image;
class ParticleSystem;
class Text;
struct Sprite;
}  // namespace engine

// The gate choice on the match view. A gate opens it with three options; the player
// taps to try pieces on (the last tap counts), the rival picks at random after a
// second, and shortly before the time runs out the picks are locked on the models and
// scored. The countdown runs every frame, gate or not.
class Game : public engine::Component {
  public:
    // Seconds one choice lasts.
    float maxTime = 0;
    float time = 0;
    // The time bar; full at kBarSeconds left.
    engine::Image* Line = nullptr;
    engine::Image* TitleIcon = nullptr;
    std::vector<engine::Image*> Images;
    // The open gate's options, as the sign made them.
    std::vector<const engine::Sprite*> Icon;
    std::vector<int> Score;
    engine::Text* Title = nullptr;
    engine::Text* levelTitle = nullptr;
    // Theme names of the open gate's options.
    std::vector<std::string> Icontitles = std::vector<std::string>(3);

  private:
    int currentScore = 0;
    int currentNpcScore = 0;

  public:
    // Slot name of the open gate.
    std::string 部位;
    bool canClick = false;
    engine::Text* PlayerScore = nullptr;
    engine::Text* NpcScore = nullptr;
    engine::ParticleSystem* PlayerPS = nullptr;
    engine::ParticleSystem* NpcPS = nullptr;
    // Asked every frame once the time is up; the scene connects it to hiding the panel.
    std::function<void()> onClose;

    // Picks are locked once this little time is left.
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kBarSeconds = 4.7f;
    static constexpr float kNpcDelay = 1.0f;
    // A pick scoring more than this is a good pick (only the level theme's option does).
    static constexpr int kGoodPick = 4;

    void InitTitle();
    void Init(const std::vector<const engine::Sprite*>& i, const std::vector<int>& s,
              const std::vector<game::TitleEunm::衣服主题>& t);
    void Click1() { Click(0); }
    void Click2() { Click(1); }
    void Click3() { Click(2); }
    void PlayerPs();
    void NpcPs();
    void setNpc();

    int CurrentScore() const { return currentScore; }
    int CurrentNpcScore() const { return currentNpcScore; }

  protected:
    void Update() override;

  private:
    void Click(std::size_t k);
    engine::Sequence npcDress();
    engine::Sequence waitSeacond();
    engine::Sequence waitSeacond2();
    static engine::Sequence ScorePsWait(engine::Ref<engine::ParticleSystem> ps);
};
