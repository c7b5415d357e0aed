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

    // Where a won match stands, from the win until the leaderboard's continue moves on
    // to the next level. A lost match never leaves None.
    enum class Win {
        None,
        Won,        // the showdown: the reward is not yet counted
        Rewarded,   // the reward is counted, not yet claimed (rating, skip, victory popups)
        Claimed,    // the victory popup paid it; the leaderboard has not added its share
        Ranked,     // the leaderboard added its share; its continue is still to come
    };
    Win win = Win::None;

    // Seconds between the game-over interstitial's start and the skip popup.
    static constexpr float kSkipDelay = 2.0f;

    void StartEnd(float s);
    // After a win: `s` seconds of the showdown's ending, then the reward and the way on
    // (the rating prompt on the rating level, else an interstitial if one is ready and
    // the skip popup).
    engine::Sequence EndWait(float s);
    // The match's end at once, for either result.
    void End();
    // The player won the match just ended.
    void Won() { win = Win::Won; }
    // The match's reward counted: the player's total times ten becomes its diamonds.
    void TakeReward();

  protected:
    void Start() override;
};
