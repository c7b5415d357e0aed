/*
 * Checks how the two contestants' boards are drawn, added to the totals and shown. The first tests
 * drive a bare ScoreManager in an empty scene: they set gate totals and good-pick counts by hand,
 * call End or GetScore, then read back the boards and totals. The board tests build the whole
 * match instead and step its clock, because the popup needs the UI and scene time. The marks are
 * drawn at random, so expectations are sets, ranges or sums of the marks actually drawn.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "engine/ui/Text.hpp"
#include "game/match/Broad.hpp"
#include "game/match/MatchFixture.hpp"

namespace {

class ScoreTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        scene.MakeCurrent();
        score = &scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    }
    static int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

    engine::Scene scene;
    ScoreManager* score = nullptr;
};

}  // namespace

TEST_F(ScoreTest, BoardMarksFollowTheGoodPicks) {
    struct Case {
        int goodPicks;
        std::set<int> marks;
    };
    // Four gates give at most 4 good picks; a count of 5 has no row of marks and must leave both
    // boards empty.
    const Case cases[] = {{0, {1}}, {1, {2, 3}}, {2, {4, 5}}, {3, {6, 7}}, {4, {8, 9}}, {5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goodPicks);
        std::set<int> seen;
        // Forty rounds of three marks for two contestants give 240 draws, enough for both marks of
        // a row to turn up. The set comparison below fails on a mark outside the row and also on
        // one that never appears.
        for (int round = 0; round < 40; ++round) {
            // Boards keep their marks between draws, so without this reset the size would not stay
            // at 3.
            score->init();
            score->玩家正确数量 = c.goodPicks;
            score->对手正确数量 = c.goodPicks;
            score->GetScore();
            const std::size_t expected = c.marks.empty() ? 0 : 3;
            ASSERT_EQ(score->pScoreBorad.size(), expected);
            ASSERT_EQ(score->nScoreBorad.size(), expected);
            seen.insert(score->pScoreBorad.begin(), score->pScoreBorad.end());
            seen.insert(score->nScoreBorad.begin(), score->nScoreBorad.end());
        }
        EXPECT_EQ(seen, c.marks);
    }
}

TEST_F(ScoreTest, EndAddsTheMarksAndATieGoesToThePlayer) {
    struct Case {
        int playerGates, npcGates, playerGood, npcGood;
        bool playerWins;
    };
    // With no good pick every mark is 1, so the boards add exactly 3 to each side.
    const Case cases[] = {{7, 7, 0, 0, true}, {6, 7, 0, 0, false}, {8, 7, 0, 0, true}};
    for (const Case& c : cases) {
        score->init();
        score->playerScore = c.playerGates;
        score->npcScore = c.npcGates;
        score->玩家正确数量 = c.playerGood;
        score->对手正确数量 = c.npcGood;
        EXPECT_EQ(score->End(), c.playerWins) << c.playerGates << " vs " << c.npcGates;
        EXPECT_EQ(score->playerScore, c.playerGates + 3);
        EXPECT_EQ(score->npcScore, c.npcGates + 3);
        EXPECT_FLOAT_EQ(score->奖牌分, 3);
    }
    // Gate totals are zero after init, so the score is the board alone: three marks of 8 or 9,
    // from 24 to 27.
    score->init();
    score->玩家正确数量 = 4;
    score->End();
    EXPECT_GE(score->playerScore, 24);
    EXPECT_LE(score->playerScore, 27);
}

// End is not idempotent. If the player draws 8, 9, 8 and then 9, 9, 8, the first call adds 25 and
// the second adds all six marks, 51, so 20 becomes 96 and 奖牌分 reaches 76.
TEST_F(ScoreTest, EndTwiceDrawsThreeMoreMarksAndAddsTheWholeBoardAgain) {
    score->playerScore = 20;
    score->npcScore = 9;
    score->玩家正确数量 = 4;
    score->对手正确数量 = 2;
    score->End();
    // These must be copies, since the second End appends to the same vectors.
    const std::vector<int> firstPlayer = score->pScoreBorad, firstNpc = score->nScoreBorad;
    score->End();
    ASSERT_EQ(score->pScoreBorad.size(), 6u);
    ASSERT_EQ(score->nScoreBorad.size(), 6u);
    EXPECT_EQ(score->playerScore, 20 + Sum(firstPlayer) + Sum(score->pScoreBorad));
    EXPECT_EQ(score->npcScore, 9 + Sum(firstNpc) + Sum(score->nScoreBorad));
    EXPECT_FLOAT_EQ(score->奖牌分, static_cast<float>(Sum(firstPlayer) + Sum(score->pScoreBorad)));
}

TEST_F(ScoreTest, GetRewardMultipliesOnlyThePlayerAndInitClearsEverything) {
    score->playerScore = 31;
    score->npcScore = 17;
    score->GetReward();
    EXPECT_EQ(score->playerScore, 310);
    EXPECT_EQ(score->npcScore, 17);

    // Fills the boards, counts and 奖牌分 so that init has something to clear.
    score->玩家正确数量 = 3;
    score->对手正确数量 = 1;
    score->End();
    score->总分 = 99;
    score->init();
    EXPECT_EQ(score->playerScore + score->npcScore + score->pScore + score->nScore, 0);
    EXPECT_TRUE(score->pScoreBorad.empty() && score->nScoreBorad.empty());
    EXPECT_EQ(score->玩家正确数量 + score->对手正确数量, 0);
    EXPECT_FLOAT_EQ(score->奖牌分 + score->总分, 0);
    EXPECT_EQ(score->pX + score->nX, 2);
}

class BoardTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Build();
    }
    std::vector<Broad*> Boards() { return scene.FindObjectsOfType<Broad>(); }
};

TEST_F(BoardTest, ShowsOneContestantsMarksForThreeSecondsOfGameTime) {
    uiManager->ShowBroad({4, 9, 8}, Broad::Contestant::Rival);
    auto boards = Boards();
    ASSERT_EQ(boards.size(), 1u);
    ASSERT_EQ(boards[0]->texts.size(), 3u);
    EXPECT_EQ(boards[0]->texts[0]->text, "4");
    EXPECT_EQ(boards[0]->texts[1]->text, "9");
    EXPECT_EQ(boards[0]->texts[2]->text, "8");

    scene.timeScale = 0;
    StepFor(5);
    EXPECT_EQ(Boards().size(), 1u) << "a frozen game keeps the board up";
    scene.timeScale = 1;
    // At 1/60 s a frame this is 174 frames, just short of 3 s; the 30 after it reach 3.4 s.
    StepFor(2.9f);
    EXPECT_EQ(Boards().size(), 1u);
    StepFor(0.5f);  // past 3 s, plus the hide animation
    EXPECT_TRUE(Boards().empty());
}

TEST_F(BoardTest, WithoutTheBoardPopupScoringGoesOn) {
    // Emptied only after SetUp has built the match, so ShowBroad finds no popup to open and must
    // log a warning instead of failing.
    engine::PopupRegistry::Clear();
    uiManager->ShowBroad({1, 1, 1}, Broad::Contestant::Rival);
    EXPECT_TRUE(Boards().empty());
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "Broad"));
}
