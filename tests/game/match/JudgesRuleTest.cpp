#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "game/match/MatchFixture.hpp"

// The judges' rule through the real gate panel: a pick that scores more than 4 (5 or 6,
// only the level theme's piece) is a good pick; the board's three marks per contestant
// come from the number of good picks (0: 1; 1: 2 or 3; 2: 4 or 5; 3: 6 or 7; 4: 8 or 9)
// and are added to the gate total.
namespace {

class JudgesRuleTest : public MatchFixture {
  protected:
    // Plays one gate with every option scoring `score`, so that whatever the rival picks
    // scores the same; the player taps option `tap` (none when `tap` is 3).
    void PlayGate(std::size_t gate, int score, std::size_t tap) {
        signs.at(gate)->Score = {score, score, score};
        OpenGate(gate);
        Step();
        if (tap < 3) TapOption(tap);
        StepToClose();
        StepFor(0.5f);  // the panel goes
    }
    // Plays the four gates, the player's pick scoring `picks[g]` at gate g.
    void PlayRun(const std::array<int, 4>& picks) {
        for (std::size_t g = 0; g < 4; ++g) PlayGate(g, picks[g], g % 3);
    }
    static int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }
};

// The marks the board may hold for a number of good picks.
const std::set<int>& MarksFor(int goodPicks) {
    static const std::array<std::set<int>, 5> kMarks = {std::set<int>{1}, std::set<int>{2, 3},
                                                        std::set<int>{4, 5}, std::set<int>{6, 7},
                                                        std::set<int>{8, 9}};
    return kMarks.at(static_cast<std::size_t>(goodPicks));
}

}  // namespace

// Every score a pick can have, at each of the four gates, for both contestants: with the
// player tapping (both pick the score), and with the player letting every gate pass (the
// player scores 0, the rival still picks the score).
struct PickCase {
    int score;
    bool good;
    bool tapped;
};

class EveryPickScoreTest : public JudgesRuleTest, public testing::WithParamInterface<PickCase> {};

TEST_P(EveryPickScoreTest, APickIsGoodExactlyWhenItScoresFiveOrSixAtEveryGate) {
    const PickCase& c = GetParam();
    const int mine = c.tapped ? c.score : 0;
    const bool myGood = c.tapped && c.good;
    Build();
    for (std::size_t gate = 0; gate < 4; ++gate) {
        SCOPED_TRACE("gate " + std::to_string(gate));
        PlayGate(gate, c.score, c.tapped ? gate % 3 : 3);
        const int gates = static_cast<int>(gate) + 1;
        EXPECT_EQ(scores->playerScore, mine * gates);
        EXPECT_EQ(scores->玩家正确数量, myGood ? gates : 0);
        EXPECT_EQ(scores->npcScore, c.score * gates) << "the rival's pick";
        EXPECT_EQ(scores->对手正确数量, c.good ? gates : 0);
    }
    // Four good picks or none: the board's marks are 8 or 9 each, or exactly 1 each.
    scores->End();
    ASSERT_EQ(scores->pScoreBorad.size(), 3u);
    ASSERT_EQ(scores->nScoreBorad.size(), 3u);
    for (int mark : scores->pScoreBorad) EXPECT_TRUE(MarksFor(myGood ? 4 : 0).count(mark)) << mark;
    for (int mark : scores->nScoreBorad) EXPECT_TRUE(MarksFor(c.good ? 4 : 0).count(mark)) << mark;
    EXPECT_EQ(scores->playerScore, 4 * mine + Sum(scores->pScoreBorad));
    EXPECT_EQ(scores->npcScore, 4 * c.score + Sum(scores->nScoreBorad));
    EXPECT_FLOAT_EQ(scores->奖牌分, static_cast<float>(Sum(scores->pScoreBorad)));
}

const PickCase kPickCases[] = {{1, false, true},  {2, false, true},  {3, false, true},
                               {4, false, true},  {5, true, true},   {6, true, true},
                               {1, false, false}, {2, false, false}, {3, false, false},
                               {4, false, false}, {5, true, false},  {6, true, false}};

INSTANTIATE_TEST_SUITE_P(PickScores, EveryPickScoreTest, testing::ValuesIn(kPickCases),
                         [](const testing::TestParamInfo<PickCase>& info) {
                             return "Score" + std::to_string(info.param.score) +
                                    (info.param.tapped ? "BothPick" : "OnlyTheRivalPicks");
                         });

// Whole runs of mixed picks: the count of good picks picks the row of marks, and the
// final total is the four gate scores plus the three marks.
struct RunCase {
    std::array<int, 4> picks;
    int goodPicks;
};

class WholeRunTest : public JudgesRuleTest, public testing::WithParamInterface<RunCase> {};

TEST_P(WholeRunTest, TheBoardsMarksComeFromTheGoodPicksOfTheWholeRun) {
    const RunCase& c = GetParam();
    Build();
    PlayRun(c.picks);
    const int gateTotal = c.picks[0] + c.picks[1] + c.picks[2] + c.picks[3];
    ASSERT_EQ(scores->playerScore, gateTotal);
    EXPECT_EQ(scores->玩家正确数量, c.goodPicks);
    scores->End();
    ASSERT_EQ(scores->pScoreBorad.size(), 3u);
    for (int mark : scores->pScoreBorad)
        EXPECT_TRUE(MarksFor(c.goodPicks).count(mark)) << "mark " << mark;
    EXPECT_EQ(scores->playerScore, gateTotal + Sum(scores->pScoreBorad));
    EXPECT_FLOAT_EQ(scores->奖牌分, static_cast<float>(Sum(scores->pScoreBorad)));
}

INSTANTIATE_TEST_SUITE_P(Runs, WholeRunTest,
                         testing::Values(RunCase{{4, 4, 4, 4}, 0}, RunCase{{3, 4, 1, 2}, 0},
                                         RunCase{{5, 4, 3, 4}, 1}, RunCase{{4, 6, 2, 4}, 1},
                                         RunCase{{6, 4, 5, 3}, 2}, RunCase{{4, 5, 6, 4}, 2},
                                         RunCase{{5, 6, 4, 6}, 3}, RunCase{{4, 5, 5, 5}, 3},
                                         RunCase{{6, 5, 6, 5}, 4}, RunCase{{5, 5, 5, 5}, 4}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             std::string name = "Picks";
                             for (int p : info.param.picks) name += std::to_string(p);
                             return name;
                         });
