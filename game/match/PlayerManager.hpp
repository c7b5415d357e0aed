#pragma once
#include "engine/core/Scene.hpp"
#include "engine/core/Singleton.hpp"
#include "game/match/Avatar.hpp"

namespace engine {
class Transform;
}

// The player's avatar. Besides dressing and posing it runs the showdown's two attacks:
// the figure winds up ("Kick" or "Punch") as it steps in, strikes ("Hit") as the rival is
// sent flying, and a short hit-stop freezes (kick) or slows (punch) the whole scene.
class PlayerManager : public engine::Singleton<PlayerManager, Avatar> {
  public:
    engine::Template 攻击特效;
    // Where the player steps to for an attack; also the centre of the hit's push.
    engine::Transform* AttackPositon = nullptr;

    // Also clears a fall still waiting to be played.
    void ResetAll() override;
    void Kick();
    void Punch();
    // An attack's hit-stop holds the scene's time scale off 1 right now.
    bool InHitStop() const;

  private:
    struct AttackStyle {
        const char* trigger;
        float tweenSeconds;
        float approachSeconds;
        float hitStopScale;
        float hitStopSeconds;  // real time
    };

    engine::Sequence IKick();
    engine::Sequence IPunch();
    engine::Sequence Attack(AttackStyle style);

    // The real time the last hit-stop ends at: a hold never outlasts it.
    double hitStopEnds_ = -1;
};
