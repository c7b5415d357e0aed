#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Singleton.hpp"

// Holds the flag that lets the runner move, starts the background music, and routes the
// end of a won match to the reward and the popups that follow.
class GameManager : public engine::Singleton<GameManager> {
  public:
    bool isStart = false;
    // The runner moves while this is set: from the walk start to the finish line.
    bool isMove = false;
    float spinReward = 0;

    // Seconds between the game-over interstitial's start and the skip popup.
    static constexpr float kSkipDelay = 2.0f;

    void StartEnd(float s);
    // After a win: `s` seconds of the showdown's ending, then the reward and the way on
    // (the rating prompt on the rating level, else an interstitial if one is ready and
    // the skip popup).
    engine::Sequence EndWait(float s);
    // The match's end at once, for either result.
    void End();

  protected:
    void Start() override;
};
