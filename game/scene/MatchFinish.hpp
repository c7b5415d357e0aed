#pragma once
#include <functional>

#include "engine/core/Scene.hpp"

// The finish line for now: the run stops, the camera turns to the score view, the
// winner walks on to the next level (a tie goes to the player) and after a short pause
// the runway is rebuilt and the menu comes back. The full finish presentation and the
// showdown replace this.
class MatchFinish : public engine::Component {
  public:
    struct Result {
        int playerTotal = 0;
        int npcTotal = 0;
        int playerGood = 0;
        int npcGood = 0;
        bool playerWon = false;
    };

    float pauseSeconds = 2.5f;
    std::function<void(const Result&)> onFinished;

    bool Running() const { return running_; }

  protected:
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Sequence Finish();
    void NextMatch(bool playerWon);
    bool running_ = false;
};
