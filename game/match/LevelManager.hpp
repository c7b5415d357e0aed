#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/data/Level.hpp"
#include "game/data/TitleEunm.hpp"

// The level director: picks the level record of the next match and dresses the runway
// for it (four gate signs with their options, sky, ground material, props). Levels are
// played in order first, then drawn at random while avoiding the last ten picks.
class LevelManager : public engine::Singleton<LevelManager, game::TitleEunm> {
  public:
    float SignOffset = 0;
    engine::GameObject* SignStartPosition = nullptr;
    // 0-based; shown to the player plus one.
    int level = 0;
    std::vector<game::Level> levels;
    // The first four of each set are used, in runway order.
    std::vector<engine::Template> Signs;
    std::vector<engine::Template> SignsNoPanch;
    engine::GameObject* ground1 = nullptr;
    engine::GameObject* ground2 = nullptr;
    engine::GameObject* Player = nullptr;
    engine::GameObject* PlayerPosition = nullptr;
    engine::GameObject* Model1 = nullptr;
    engine::GameObject* Model2 = nullptr;
    engine::GameObject* Model1P = nullptr;
    engine::GameObject* Model2P = nullptr;

  private:
    engine::Vec3 groung1P;
    engine::Vec3 groung2P;

  public:
    engine::BoxCollider* coll = nullptr;
    std::map<std::string, engine::GameObject*> 场景道具;
    engine::GameObject* 当前场景道具 = nullptr;
    const engine::Material* 默认材质 = nullptr;
    engine::GameObject* Land1 = nullptr;
    engine::GameObject* Land2 = nullptr;
    int currenLevel = 0;
    // The latest random picks, oldest first; never more than kRecentPicks.
    std::deque<int> levelGrounp;

    // Random picks come from the first kRandomRange records, never one of the last
    // kRecentPicks picks.
    static constexpr int kRandomRange = 36;
    static constexpr std::size_t kRecentPicks = 10;

    void BuildLevel();
    void RandomLevel();

    // The end of a match: `b` is the player's win. The loser's ground sinks 20 below
    // the director, the loser falls into the water, the winner dances, the camera turns
    // to the win or fail view.
    void EndGround(bool b);
    // After a win: the next level. After a loss: the same one. Both leave the scene as
    // at the start of a level; the caller saves.
    void LevelCom();
    // The level number moves on; the runway is left as it is (LevelCom rebuilds it).
    void NextLevel();
    void LevelTry();
    void ClearLevel();
    void ResetLevel();
    void ResetPlayer();

    // How far below the director the loser's ground ends.
    static constexpr float kSinkDepth = 20.0f;
    static constexpr float kSinkSeconds = 0.5f;

  protected:
    void Start() override;

  private:
    void DressLand(engine::GameObject* land, const engine::Material* material);
};
