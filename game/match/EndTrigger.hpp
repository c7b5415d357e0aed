#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine
class Game;

// The finish line. The runner's crossing stops the run and plays the judges'
// presentation: the rival poses and its board comes up, then the player's; at 13 s a
// win opens the showdown panel, a loss drops the player into the water and, at 17 s,
// opens the defeat popup. The volume switches itself off, so the line fires once per
// level; the level reset arms it again.
class EndTrigger final : public engine::Component {
  public:
    engine::GameObject* Npc = nullptr;
    engine::GameObject* Player = nullptr;
    engine::GameObject* ShowPostition = nullptr;
    engine::Vec3 NpcPositon;
    engine::Vec3 PlayerPosition;

  private:
    engine::BoxCollider* coll = nullptr;
    bool Iswin = false;

  public:
    Game* game = nullptr;

    // The presentation's moments, in seconds from the crossing.
    static constexpr float kNpcTurn = 1.0f;
    static constexpr float kNpcBoard = 3.0f;
    static constexpr float kPlayerTurn = 6.0f;
    static constexpr float kNpcPoseEnd = 7.1f;
    static constexpr float kPlayerBoard = 8.0f;
    static constexpr float kPlayerPoseEnd = 12.0f;
    static constexpr float kOutcome = 13.0f;
    static constexpr float kDefeat = 17.0f;
    static constexpr float kTurnSeconds = 0.5f;
    // From this many good picks on the crowd cheers a board; below it they boo.
    static constexpr int kCheerFrom = 3;

    // The result decided at the last crossing: the player won (a tie included).
    bool IsWin() const { return Iswin; }
    // The line fires at the next crossing.
    bool Armed() const;

  protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Sequence EndGame();
    static void BoardSound(int goodPicks);
};
