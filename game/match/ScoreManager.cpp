/*
 * Keeps the level's sums and decides the winner. End draws three marks per contestant from the
 * good-pick counters, adds them to the run's scores and compares the totals. The boards grow by
 * appending, so init has to empty them before the next finish or old marks would be added again.
 */
#include "game/match/ScoreManager.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"

void ScoreManager::init() {
    pScore = 0;
    nScore = 0;
    playerScore = 0;
    npcScore = 0;
    pX = 1;
    nX = 1;
    pScoreBorad.clear();
    nScoreBorad.clear();
    奖牌分 = 0;
    总分 = 0;
    玩家正确数量 = 0;
    对手正确数量 = 0;
}

void ScoreManager::DrawMarks(std::vector<int>& board, int goodPicks) {
    for (int i = 0; i < kMarks; ++i) {
        // 0 good picks: 1; 1: 2-3; 2: 4-5; 3: 6-7; 4: 8-9. More gates than four give none.
        switch (goodPicks) {
            // The upper bound of Range is left out of the draw, so this gives 1 each time.
            case 0:
                board.push_back(engine::Random::Range(1, 2));
                break;
            case 1:
                board.push_back(engine::Random::Range(2, 4));
                break;
            case 2:
                board.push_back(engine::Random::Range(4, 6));
                break;
            case 3:
                board.push_back(engine::Random::Range(6, 8));
                break;
            case 4:
                board.push_back(engine::Random::Range(8, 10));
                break;
            default:
                break;
        }
    }
}

void ScoreManager::GetScore() {
    DrawMarks(pScoreBorad, 玩家正确数量);
    DrawMarks(nScoreBorad, 对手正确数量);
}

// Three good picks may draw 6, 7 and 6: 19 goes to playerScore and also to 奖牌分, while the rival's
// marks raise npcScore alone.
void ScoreManager::FinalScore() {
    for (int mark : pScoreBorad) {
        奖牌分 += static_cast<float>(mark);
        playerScore += mark;
    }
    for (int mark : nScoreBorad) npcScore += mark;
}

bool ScoreManager::End() {
    GetScore();
    FinalScore();
    return playerScore >= npcScore;
}

void ScoreManager::GetReward() {
    playerScore *= 10;
}
