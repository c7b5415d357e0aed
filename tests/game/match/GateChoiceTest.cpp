/*
 * Plays the gate choice of a match frame by frame and checks who scores, what each model wears and
 * what the screen shows. A test calls Build first, then opens a gate directly or lets the runner
 * walk into a sign, and then mixes steps with taps on one of three options. Timing drives the
 * results: the rival picks one second after opening, and the last 0.3 s form a close window in
 * which taps are refused and worn picks are scored and locked. The tests therefore step to either
 * side of those moments. The fixture's scene objects are shared by the helpers and the checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/fx/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/match/MatchFixture.hpp"
#include "game/services/LanguageRepo.hpp"

namespace {

class GateChoiceTest : public MatchFixture {
  protected:
    bool ChoiceOpen() const { return view.choice->ActiveSelf(); }
    // Slots are read from the sign, so tests need not know which body part a gate dresses. A gate
    // index past the last sign throws from at().
    const std::string& SlotOf(std::size_t gate) const {
        return game::TitleEunm::SlotName(signs.at(gate)->部位);
    }
    // Effects already being destroyed are skipped, because they can still be listed among the
    // runner's children.
    int SparklesUnderRunner() const {
        int n = 0;
        for (const auto* child : runner->Children())
            if (child->name == "DressFx" && !child->IsDestroying()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(GateChoiceTest, NoTapScoresNothingAndPutsNoPieceOnWhileTheRivalPicksAfterOneSecond) {
    Build();
    OpenGate(0);
    EXPECT_TRUE(ChoiceOpen());
    // 0.95 s and then 0.1 s more bracket the rival's pick: nothing is worn at 0.95 s, one piece at
    // 1.05 s.
    StepFor(0.95f);
    EXPECT_EQ(ShownOfSlot(*rival, SlotOf(0)), 0);
    StepFor(0.1f);
    EXPECT_EQ(ShownOfSlot(*rival, SlotOf(0)), 1) << "the rival picks one second in";

    StepFor(game->maxTime);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(scores->playerScore, 0);
    EXPECT_EQ(scores->玩家正确数量, 0);
    EXPECT_EQ(ShownOfSlot(*player, SlotOf(0)), 0);
    // The rival's pick scores what its option was drawn with, and is a good pick exactly
    // when it is the level theme's piece.
    int worn = 0;
    // Which option the rival takes is not fixed, so the loop finds the one it wears and compares
    // the scores with that option.
    for (std::size_t k = 0; k < 3; ++k) {
        if (!Wears(*rival, Key(*signs[0], k))) continue;
        ++worn;
        EXPECT_EQ(scores->npcScore, signs[0]->Score[k]);
        EXPECT_EQ(scores->对手正确数量, signs[0]->title[k] == Theme::学生 ? 1 : 0);
    }
    // Without this count the loop could pass without checking any score.
    EXPECT_EQ(worn, 1);
}

TEST_F(GateChoiceTest, TheLastOfTwoTapsCountsAndStaysOnAtTheNextGate) {
    Build();
    // Distinct scores tell the outcomes apart: 4 means only the last tap counted, 6 only the
    // first, and 10 both.
    signs[0]->Score = {6, 1, 4};
    OpenGate(0);
    Step();
    TapOption(0);
    EXPECT_TRUE(Wears(*player, Key(*signs[0], 0)));
    Step();
    TapOption(2);
    EXPECT_FALSE(Wears(*player, Key(*signs[0], 0)));
    EXPECT_TRUE(Wears(*player, Key(*signs[0], 2)));
    EXPECT_EQ(game->CurrentScore(), 4);
    StepToClose();
    EXPECT_EQ(scores->playerScore, 4) << "the 6 tapped first no longer counts";
    EXPECT_EQ(scores->玩家正确数量, 0) << "nor does its good pick";

    StepFor(game->maxTime);
    OpenGate(1);
    Step();
    TapOption(1);
    EXPECT_TRUE(Wears(*player, Key(*signs[1], 1)));
    EXPECT_TRUE(Wears(*player, Key(*signs[0], 2))) << "locked by the close of the first gate";
}

TEST_F(GateChoiceTest, ATapAfterTheCloseDoesNothing) {
    Build();
    OpenGate(0);
    StepToClose();
    // These two checks prove the tap below lands inside the close window, with the panel still up,
    // and not after the choice has ended.
    ASSERT_LE(game->time, Game::kCloseSeconds);
    ASSERT_GT(game->time, 0);
    EXPECT_TRUE(ChoiceOpen()) << "the panel is still up for a moment";
    TapOption(ThemeOption(*signs[0]));
    StepFor(1);
    EXPECT_EQ(ShownOfSlot(*player, SlotOf(0)), 0);
    EXPECT_EQ(scores->playerScore, 0);
    EXPECT_EQ(scores->玩家正确数量, 0);
}

TEST_F(GateChoiceTest, AFrameStepPastTheCloseWindowLocksAndScoresNothing) {
    Build();
    OpenGate(0);
    Step();
    TapOption(ThemeOption(*signs[0]));
    while (game->time > Game::kCloseSeconds + 0.1f) Step();
    // The loop stops at or just under 0.4 s, so a 0.5 s tick ends near -0.1 and no frame ever sees
    // a time inside the window.
    scene.Tick(0.5f);  // from above 0.3 s straight to below 0
    EXPECT_LE(game->time, 0);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(scores->playerScore + scores->npcScore, 0);
    EXPECT_EQ(scores->玩家正确数量 + scores->对手正确数量, 0);

    // Nothing was locked, so the next gate's first dress takes the pieces off again.
    const std::string mine = Key(*signs[0], ThemeOption(*signs[0]));
    OpenGate(1);
    Step();
    TapOption(0);
    EXPECT_FALSE(Wears(*player, mine));
    // 1.1 s takes the rival past its pick at the second gate, which removes its unlocked piece
    // from the first.
    StepFor(1.1f);
    EXPECT_EQ(ShownOfSlot(*rival, SlotOf(0)), 0);
}

TEST_F(GateChoiceTest, ARivalPickAfterTheChoiceRanOutAddsNothing) {
    // A 0.9 s choice is over before the rival's pick at one second.
    Build(Theme::学生, false, 0.9f);
    OpenGate(0);
    StepFor(1.5f);
    EXPECT_EQ(ShownOfSlot(*rival, SlotOf(0)), 1) << "the pick still lands";
    EXPECT_EQ(scores->npcScore, 0);
    EXPECT_EQ(scores->对手正确数量, 0);
    EXPECT_TRUE(rival->上一次点击) << "and is not locked";
}

TEST_F(GateChoiceTest, ARivalPickInsideTheCloseWindowIsAddedByTheNextFrame) {
    // The close step repeats on every frame of the last 0.3 s; a pick landing there is
    // picked up by the next repeat.
    Build(Theme::学生, false, 1.2f);
    OpenGate(0);
    StepFor(1.0f);
    // 1.2 s less 1.0 s leaves about 0.2 s, inside the window. Clicks being off already shows that
    // the close step ran before the later frames checked below.
    ASSERT_GT(game->time, 0);
    ASSERT_FALSE(game->canClick);
    StepFor(0.5f);
    EXPECT_GE(scores->npcScore, 1);
    // Locking a pick clears this pointer, so a null here means the late pick was locked as well as
    // scored.
    EXPECT_FALSE(rival->上一次点击);
}

// The game's signs carry no tag, so of the two trigger paths only the sign's own volume
// opens the choice when the runner reaches it: one opening, one rival pick.
TEST_F(GateChoiceTest, ReachingASignOpensTheChoiceOnce) {
    Build();
    uiManager->ShowG();
    Step();
    // The runner's volume reaches the sign's in one physics step.
    runner->transform.SetPosition({0, 0, kFirstSignZ});
    Step();
    EXPECT_TRUE(ChoiceOpen());
    int sparklesAtOnce = 0;
    // 90 frames must reach beyond the rival's pick. The rise per frame is measured, since sparkles
    // from earlier frames may linger; two openings would add two in one frame.
    for (int frame = 0; frame < 90; ++frame) {
        const int before = SparklesUnderRunner();
        Step();
        sparklesAtOnce = std::max(sparklesAtOnce, SparklesUnderRunner() - before);
    }
    EXPECT_EQ(sparklesAtOnce, 1) << "the rival dresses once";
    // Fatal on purpose: the next line dereferences the rival's last pick, which is null if it
    // never dressed.
    ASSERT_EQ(ShownOfSlot(*rival, SlotOf(0)), 1);
    const std::string& worn = rival->上一次点击->name;
    for (std::size_t k = 0; k < 3; ++k) {
        if (Key(*signs[0], k) == worn) {
            EXPECT_EQ(game->CurrentNpcScore(), signs[0]->Score[k]);
        }
    }
}

TEST_F(GateChoiceTest, TheTimeBarAndTheScoreLabelsFollowTheChoice) {
    Build();
    OpenGate(0);
    Step();
    EXPECT_FLOAT_EQ(game->Line->FillAmount(), 1.0f) << "full for the first 0.3 s of a 5 s choice";
    StepFor(2);
    // The bar divides the time left by 5 - 0.3 = 4.7, so about 3 s left gives about 0.64. Above
    // 4.7 s the ratio passes 1 and the bar stays full.
    EXPECT_NEAR(game->Line->FillAmount(), game->time / 4.7f, 1e-5);
    TapOption(ThemeOption(*signs[0]));
    StepToClose();
    EXPECT_TRUE(game->PlayerPS->IsPlaying());
    EXPECT_TRUE(game->NpcPS->IsPlaying());
    EXPECT_EQ(game->PlayerScore->text, "0") << "the label catches up half a second later";
    // 0.55 s covers the label's half-second delay and also the 0.3 s left at the close, so the bar
    // is empty too.
    StepFor(0.55f);
    EXPECT_EQ(game->PlayerScore->text, std::to_string(scores->playerScore));
    EXPECT_EQ(game->NpcScore->text, std::to_string(scores->npcScore));
    EXPECT_FLOAT_EQ(game->Line->FillAmount(), 0.0f);
    StepFor(3);
    EXPECT_FALSE(game->PlayerPS->IsPlaying()) << "the effect stops after 2 s";
}

TEST_F(GateChoiceTest, TheMatchViewShowsTheLevelAndTheThemeInTheDeviceLanguage) {
    LanguageRepo::SetConfigLoader([]() -> std::optional<std::string> {
        std::string header = "Label";
        // The header needs 14 columns, Label plus c1 to c13, to match the 14 cells of the row
        // below.
        for (int i = 1; i < 14; ++i) header += "\tc" + std::to_string(i);
        return header +
               "\n学生\t学生\tStudent\tطالبة\t학생\tСтудентка\t学生\t學生\tEstudiante\t"
               "Estudante\tÉtudiante\t-\tÖğrenci\tStudentin\n";
    });
    LanguageRepo::SetSystemLanguageOverride("fr");
    Build(Theme::学生);
    scene.CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
    // Levels count from zero, so 6 is shown as 7.
    levels->level = 6;
    uiManager->ShowG();
    EXPECT_EQ(game->levelTitle->text, "Level 7");
    EXPECT_EQ(game->Title->text, "Étudiante");
    EXPECT_EQ(game->TitleIcon->sprite, art.FindSprite("icon_学生"));
    EXPECT_EQ(game->PlayerScore->text, "0");
    EXPECT_EQ(game->NpcScore->text, "0");
    // Both settings are static and would leak into later tests. The checks above use EXPECT, which
    // carries on after a failure, so this reset is still reached.
    LanguageRepo::SetConfigLoader({});
    LanguageRepo::SetSystemLanguageOverride("");
}

// The whole run: the camera reaches the run view, both models walk, the runner meets the
// four gates and a player who always taps the level's theme wins every gate.
TEST_F(GateChoiceTest, TappingTheThemeAtEveryGateMakesFourGoodPicks) {
    Build(Theme::学生);
    uiManager->ShowG();
    director->isRun = true;
    const std::string theme = game::TitleEunm::ThemeName(Theme::学生);
    int gates = 0;
    // Limits the player to one tap per gate and makes each gate count once. It is cleared whenever
    // the choice is shut or refuses clicks.
    bool tapped = false;
    // Up to the last gate's close: the finish line's marks come later.
    for (int frame = 0; frame < 60 * 40 && !(gates == 4 && !ChoiceOpen()); ++frame) {
        Step();
        if (!ChoiceOpen() || !game->canClick) {
            tapped = false;
            continue;
        }
        if (tapped) continue;
        for (std::size_t k = 0; k < 3; ++k)
            if (game->Icontitles[k] == theme) TapOption(k);
        tapped = true;
        ++gates;
    }
    EXPECT_EQ(gates, 4);
    EXPECT_EQ(scores->玩家正确数量, 4);
    // Four good picks totalling 20 to 24 average 5 to 6 points each.
    EXPECT_GE(scores->playerScore, 20);
    EXPECT_LE(scores->playerScore, 24);
    for (const Sign* sign : signs)
        EXPECT_TRUE(Wears(*player, game::TitleEunm::ItemKey(Theme::学生, sign->部位)));
    // One piece in each of the four slots shows that the rival's earlier picks stayed on through
    // the later gates.
    EXPECT_EQ(ShownOfSlot(*rival, "头部") + ShownOfSlot(*rival, "衣物") +
                  ShownOfSlot(*rival, "下装") + ShownOfSlot(*rival, "脚部"),
              4);
}
