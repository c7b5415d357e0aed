#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Singleton.hpp"

// Both contestants' scores for one level: the gate picks add up during the run, the
// judges' board marks are drawn at the finish from the number of good picks, and the
// player's total becomes the level's reward.
class ScoreManager : public engine::Singleton<ScoreManager> {
  public:
    int 单牌最高分数 = 0;
    // Gates at which the pick scored more than 4.
    int 玩家正确数量 = 0;
    int 对手正确数量 = 0;
    int playerScore = 0;
    int npcScore = 0;
    int pScore = 0;
    int nScore = 0;
    // Three marks per finish.
    std::vector<int> pScoreBorad;
    std::vector<int> nScoreBorad;
    int pX = 0;
    int nX = 0;
    // Sum of the player's marks: the level's trophies.
    float 奖牌分 = 0;
    // The player's final total: the level's diamonds.
    float 总分 = 0;

    // Marks per finish and contestant.
    static constexpr int kMarks = 3;

    void init();
    // Draws and adds the marks; true when the player wins (a tie included).
    bool End();
    void GetScore();
    void FinalScore();
    void GetReward();

  private:
    static void DrawMarks(std::vector<int>& board, int goodPicks);
};
