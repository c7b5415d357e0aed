/*
 * Checks the prize wheel from the tap that starts it to the payout on the menu, inside the running
 * game scene. A roll settles its outcome at once: stop angle, picture, diamond amount and the
 * stored count of rolls without a piece. Frames then turn the wheel to that angle, the popup
 * closes, and the menu's getSpin flies the prize in and pays it. The amount travels between the
 * two in GameManager's spinReward, the count from one opening to the next in the preference store.
 * Tests enter where it suits them: Roll(draw) skips the video and the random draw, getSpin skips
 * the wheel, and Tap goes the whole way.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/Spin.hpp"
#include "platform/Log.hpp"
#include "support/Frames.hpp"

using namespace engine;

namespace {

// The wheel as the menu opens it, in the real game scene.
class SpinTest : public MetaScene {
  protected:
    // One test installs a mute handler that holds a reference to its own local variable. That
    // variable is gone by now, so the handler is dropped before the base class tears the scene
    // down and can no longer be called.
    void TearDown() override {
        AdManager::MuteHandler = nullptr;
        MetaScene::TearDown();
    }
    // Writes the stored count before the menu opens the wheel, because the wheel takes its roll
    // count from the store on opening. A test that needs the count carried over from the previous
    // opening must call Menu().Spin() itself, since this overwrites it.
    Spin& OpenWheel(int storedRolls = 0) {
        platform::PreferenceStore::Global().SetInt(Spin::kRollKey, storedRolls);
        Menu().Spin();
        Run(0.5f);  // shown
        Spin* wheel = Find<Spin>();
        EXPECT_NE(wheel, nullptr);
        return *wheel;
    }
    // Closes through the popup itself and not its close control, which is hidden while the wheel
    // turns. That lets a test drop a wheel in mid-turn and open a fresh one for its next case.
    void CloseWheel() {
        if (Popup* p = Showing("Spin")) p->Close();
        Run(0.5f);
    }
    MainMenu& Menu() const { return *scene->FindObjectOfType<MainMenu>(true); }
    int StoredRolls() const { return platform::PreferenceStore::Global().GetInt(Spin::kRollKey); }
    void Frame() { scene->Tick(testing_support::kStep); }
    // Frames until the wheel stops; false when it still turns after a minute.
    bool TurnUntilStopped(Spin& wheel) {
        for (int i = 0; i < 3600 && wheel.isRoll; ++i) Frame();
        return !wheel.isRoll;
    }
};

}  // namespace

// Every bound of the prize table and the draw on either side of it.
TEST_F(SpinTest, EachDrawPaysItsRowOfThePrizeTable) {
    struct Case {
        int draw;
        int diamonds;  // 0: the outfit piece
        float angle;
        std::size_t picture;
    };
    const Case cases[] = {
        {1, 0, 300, 0},    {2, 0, 300, 0},    {4, 0, 300, 0},    {5, 0, 300, 0},
        {6, 800, 240, 1},  {7, 800, 240, 1},  {19, 800, 240, 1}, {20, 800, 240, 1},
        {21, 500, 180, 2}, {22, 500, 180, 2}, {39, 500, 180, 2}, {40, 500, 180, 2},
        {41, 300, 120, 3}, {42, 300, 120, 3}, {59, 300, 120, 3}, {60, 300, 120, 3},
        {61, 200, 60, 4},  {62, 200, 60, 4},  {79, 200, 60, 4},  {80, 200, 60, 4},
        {81, 100, 0, 5},   {82, 100, 0, 5},   {99, 100, 0, 5},   {100, 100, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        // No row pays 7, so finding 7 afterwards proves that a piece did not write the amount.
        GameManager::instance->spinReward = 7;
        Spin& wheel = OpenWheel(0);
        // The outcome is complete when Roll returns, so the checks below need no frames. With a
        // stored count of 0 the roll is never a forced one, and the draw alone picks the row: 20
        // still pays 800, 21 already pays 500.
        wheel.Roll(c.draw);
        EXPECT_EQ(wheel.result, c.angle);
        EXPECT_EQ(wheel.isCloth, c.diamonds == 0);
        EXPECT_EQ(wheel.Diamonds(), c.diamonds);
        ASSERT_EQ(wheel.sprites.size(), 6u);
        EXPECT_EQ(wheel.resultS, wheel.sprites[c.picture]);
        EXPECT_EQ(wheel.resultS->name, "wheel_prize_" + std::to_string(c.picture));
        EXPECT_NE(wheel.resultS, nullptr);
        // A piece leaves the last diamond prize alone and starts the count again.
        EXPECT_EQ(GameManager::instance->spinReward, c.diamonds == 0 ? 7.0f : c.diamonds);
        EXPECT_EQ(StoredRolls(), c.diamonds == 0 ? 0 : 1);
        EXPECT_TRUE(wheel.isRoll);
        CloseWheel();
    }
}

// The count runs 0, 1, 2 and back to 0: 90 pays diamonds, 50 pays diamonds, the second 50 is
// turned into the piece, and 100 is a first roll again. The wheel is opened without OpenWheel,
// which would reset the count before each step.
TEST_F(SpinTest, TheThirdRollWithoutAPieceIsForcedToBeOne) {
    // Two rolls of diamonds, counted across openings; the third pays the piece whatever
    // it draws.
    const struct {
        int draw;
        // The digit the caption must contain before the roll: three minus the rolls already
        // counted.
        std::string rollsLeft;
        bool piece;
        int stored;
    } steps[] = {
        {90, "3", false, 1}, {50, "2", false, 2}, {50, "1", true, 0}, {100, "3", false, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE("draw " + std::to_string(s.draw));
        Menu().Spin();
        Run(0.5f);
        Spin& wheel = *Find<Spin>();
        EXPECT_NE(wheel.timesText->text.find(s.rollsLeft), std::string::npos)
            << wheel.timesText->text;
        wheel.Roll(s.draw);
        EXPECT_EQ(wheel.isCloth, s.piece);
        if (s.piece) {
            EXPECT_EQ(wheel.result, 300);
            EXPECT_EQ(wheel.resultS, wheel.sprites[0]);
        }
        EXPECT_EQ(StoredRolls(), s.stored);
        CloseWheel();
    }
}

// Only 0, 1 and 2 can be stored by play, because the third roll without a piece is forced and puts
// the count back to 0. Other values must neither force a piece nor be counted on from, and the
// warning has to be logged.
TEST_F(SpinTest, AStoredRollCountOutsideZeroToTwoReadsAsZero) {
    for (int stored : {-1, 3, 99, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(stored);
        // Emptied for each value, so the warning found below belongs to this opening and not to an
        // earlier one.
        log.clear();
        Spin& wheel = OpenWheel(stored);
        EXPECT_EQ(wheel.rollCount, 0);
        EXPECT_NE(wheel.timesText->text.find('3'), std::string::npos) << wheel.timesText->text;
        EXPECT_TRUE(Logged(platform::LogLevel::Warning, "roll"));
        wheel.Roll(50);  // diamonds: a first roll, not a forced one
        EXPECT_FALSE(wheel.isCloth);
        EXPECT_EQ(StoredRolls(), 1);
        CloseWheel();
    }
}

// Follows the turn frame by frame. Two things must hold together for a stop: the angle lies within
// one degree of the row's angle, and the wheel has slowed down enough. Either one alone must leave
// it turning.
TEST_F(SpinTest, TheWheelStopsInsideTheOneDegreeWindowOnlyOnceItHasSlowed) {
    // A draw of each row of the prize table and the angle that row stops at.
    const struct {
        int draw;
        float angle;
    } rows[] = {{5, 300}, {20, 240}, {40, 180}, {60, 120}, {80, 60}, {100, 0}};
    for (const auto& [draw, result] : rows) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        Spin& wheel = OpenWheel(0);
        wheel.Roll(draw);
        // One flag records that the angle jumped back past 360, the other that the wheel went
        // through the window without stopping. The second proves that the angle by itself does not
        // end the turn.
        bool wrapped = false, passedWindowFast = false;
        float last = wheel.rSpeed;
        while (wheel.isRoll) {
            // Turns an endless wheel into a failure instead of a hung test. The frame count
            // belongs to the scene, so it adds up over all six rows.
            ASSERT_LT(scene->FrameCount(), 100000) << "the wheel never stops";
            // Taken before the frame, so that a stop can be compared with the value one frame
            // earlier: it must already have been less than one slowdown step above 1.
            const float r = wheel.r;
            Frame();
            EXPECT_GE(wheel.rSpeed, 0.0f);
            EXPECT_LT(wheel.rSpeed, 360.0f);
            EXPECT_NEAR(wheel.spin->transform.LocalEulerAngles().z, wheel.rSpeed, 0.01f);
            if (wheel.rSpeed < last) wrapped = true;
            last = wheel.rSpeed;
            // For the row at 0 the window would be -1 to 1, but the angle stays within 0 up to
            // 360. Only 0 to 1 can match, so 359.5 does not count as a stop, and the wheel has to
            // wrap first.
            const bool inWindow = wheel.rSpeed >= result - 1 && wheel.rSpeed <= result + 1;
            if (inWindow && wheel.isRoll) passedWindowFast = true;
            if (!wheel.isRoll) {
                EXPECT_TRUE(inWindow) << wheel.rSpeed;
                EXPECT_LE(wheel.r, 1.0f);
                EXPECT_LT(r, 1.0f + Spin::kSlowdown + 1e-4f) << "it stopped while fast";
            }
        }
        EXPECT_TRUE(passedWindowFast) << "at full speed it turns through the window";
        EXPECT_GT(wheel.r, 1.0f - Spin::kSlowdown - 1e-4f) << "the slowing ends just below 1";
        if (result == 0) {
            EXPECT_TRUE(wrapped);
            EXPECT_LE(wheel.rSpeed, 1.0f) << "0 is reached from above, after the wrap";
        }
        CloseWheel();
    }
}

// Calls the menu's payout directly, with no wheel involved. The two amounts are the smallest and
// the largest diamond prize, which take 10 and 80 frames to count up.
TEST_F(SpinTest, ADiamondPrizeCountsUpTenAFrameOneSecondAfterItsFlightStarts) {
    for (int reward : {100, 800}) {
        SCOPED_TRACE(reward);
        const float before = Data().钻石;
        GameManager::instance->spinReward = static_cast<float>(reward);
        MainMenu& menu = Menu();
        GameObject* from = scene->Find("title", true);
        ASSERT_NE(from, nullptr);
        menu.getSpin(nullptr, from, false);
        std::vector<float> perFrame;
        // One second of flight, one frame for every ten diamonds, and 30 frames more, so that a
        // count running past the prize would show. For 800 that makes 60 + 80 + 30 = 170 frames.
        for (int i = 0; i < 60 + reward / 10 + 30; ++i) {
            Frame();
            perFrame.push_back(Data().钻石 - before);
        }
        // Nothing for the first second, then +10 a frame until the prize is in.
        std::size_t first = 0;
        while (first < perFrame.size() && perFrame[first] == 0) ++first;
        EXPECT_NEAR(static_cast<float>(first), 60.0f, 1.0f);
        for (int k = 0; k < reward / 10; ++k)
            ASSERT_EQ(perFrame.at(first + static_cast<std::size_t>(k)), 10.0f * (k + 1));
        EXPECT_EQ(perFrame.back(), static_cast<float>(reward));
        EXPECT_EQ(menu.钻石->text, FloatText(before + static_cast<float>(reward)));
    }
}

// The first prize is 1.2 s old when the menu is hidden, so it is about 0.2 s into its count-up,
// while the 300 diamonds and the piece are only 0.6 s into their flight. Hiding the menu must
// settle all three, each exactly once.
TEST_F(SpinTest, LeavingTheMenuDuringTheCountUpPaysTheRestAtOnce) {
    // Two prizes on their way at once, one counting up and one still flying.
    const float before = Data().钻石;
    const std::size_t pieces = Data().部件.size();
    GameObject* from = scene->Find("title", true);
    GameManager::instance->spinReward = 500;
    Menu().getSpin(nullptr, from, false);
    Run(0.6f);
    // Changing the amount while the first prize is in the air also checks that each flight keeps
    // the amount it started with. If the first one read it on landing, the total would be 600 and
    // not 800.
    GameManager::instance->spinReward = 300;
    Menu().getSpin(nullptr, from, false);
    Menu().getSpin(nullptr, from, true);
    testing_support::RunFor(*scene, 0.6f);  // a few frames into the first count-up
    EXPECT_GT(Data().钻石, before);
    EXPECT_LT(Data().钻石, before + 500);
    EXPECT_TRUE(Menu().PrizeOnItsWay());
    UIManager::instance->MainMenu->Hide();
    Run(1.0f);
    EXPECT_EQ(Data().钻石, before + 800);
    EXPECT_EQ(Data().部件.size(), pieces + 1);
    EXPECT_FALSE(Menu().PrizeOnItsWay());
}

TEST_F(SpinTest, AnOutfitPrizeRecordsAnUntouchedPieceMarksItAndSaves) {
    const std::size_t had = Data().部件.size();
    Menu().getSpin(nullptr, scene->Find("title", true), true);
    // The two waits, 0.9 s and then 1.2 s in all, lie on either side of the one-second flight: the
    // piece is recorded on landing, not at the start.
    Run(0.9f);
    EXPECT_EQ(Data().部件.size(), had);
    Run(0.3f);
    ASSERT_EQ(Data().部件.size(), had + 1);
    EXPECT_TRUE(Menu().green->ActiveSelf());
    const std::string piece = Data().部件.back();
    Open();  // what a new start reads back
    ASSERT_EQ(Data().部件.size(), had + 1);
    EXPECT_EQ(Data().部件.back(), piece);
}

// With every progress at 100 there is no piece to give, so a roll that should pay one falls back
// to the 800 row, angle included. It still counts as the piece for the roll count, which goes from
// 2 back to 0.
TEST_F(SpinTest, WithNoUntouchedPieceTheOutfitPrizePaysTheTopDiamondsInstead) {
    for (float& p : Cloth().解锁进度) p = 100;
    for (int draw : {3, 50}) {  // drawn, and forced as the third roll
        SCOPED_TRACE(draw);
        log.clear();
        // Two rolls already stored make this the forced one. Draw 3 lies in the piece's row
        // anyway, while 50 would pay 300 diamonds without the forcing.
        Spin& wheel = OpenWheel(2);
        wheel.Roll(draw);
        EXPECT_FALSE(wheel.isCloth);
        EXPECT_EQ(wheel.Diamonds(), 800);
        EXPECT_EQ(wheel.result, 240) << "it stops on the sector it pays";
        EXPECT_EQ(GameManager::instance->spinReward, 800);
        EXPECT_EQ(StoredRolls(), 0);
        EXPECT_TRUE(Logged(platform::LogLevel::Warning, "800 diamonds instead"));
        CloseWheel();
    }
}

// Runs the same tap twice, first with an ad that reports it is not ready and then with one that
// grants its reward. Both must leave the sound on and report the same two events, but only the
// reward may start the wheel.
TEST_F(SpinTest, TheRollTapPlaysAVideoAndAVideoThatNeverPlaysGivesTheSoundBack) {
    bool muted = false;
    AdManager::MuteHandler = [&muted](bool m) { muted = m; };
    Data().LevelStart = 4;
    for (bool plays : {false, true}) {
        SCOPED_TRACE(plays ? "the video plays" : "no video");
        analytics.attribution.clear();
        AdManager::IsInitialized = true;
        AdManager::IsRvFunc = [] { return true; };
        // Answers within the call itself, with exactly one of the two callbacks, so the result of
        // the tap is settled after a short run.
        AdManager::ShowRvAction = [plays](AdManager::Callback reward,
                                          AdManager::Callback notReady) {
            if (plays && reward) reward();
            if (!plays && notReady) notReady();
        };
        Spin& wheel = OpenWheel(0);
        ASSERT_TRUE(wheel.roll->interactable);
        ASSERT_TRUE(Tap(wheel.roll));
        Run(0.1f);
        EXPECT_FALSE(muted);
        EXPECT_EQ(wheel.isRoll, plays);
        EXPECT_EQ(wheel.roll->gameObject().ActiveSelf(), !plays) << "one roll per opening";
        EXPECT_EQ(wheel.closeButton->ActiveSelf(), !plays) << "no closing while it turns";
        ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Rv Button", "Show Ad Rv"}));
        EXPECT_EQ(analytics.attribution[0].parameters.at("Rv Button"), "count : 4,type:spin");
        EXPECT_EQ(analytics.attribution[1].parameters.at("Show Ad Rv"), "count : 4,type:spin");
        if (plays) {
            ASSERT_TRUE(TurnUntilStopped(wheel));
        }
        CloseWheel();
    }
}

TEST_F(SpinTest, WithoutAReadyVideoTheRollControlCannotBePressed) {
    AdManager::IsRvFunc = [] { return false; };
    Spin& wheel = OpenWheel(0);
    EXPECT_FALSE(wheel.roll->interactable);
    // The tap may miss the control or land without effect. What is ruled out is a tap that starts
    // the wheel.
    EXPECT_FALSE(Tap(wheel.roll) && wheel.isRoll);
    EXPECT_FALSE(wheel.isRoll);
}

// A video that loads while the wheel is up makes the roll usable; one that goes again
// takes it back.
TEST_F(SpinTest, TheRollFollowsTheVideosReadinessWhileTheWheelIsUp) {
    // Captured by reference below, so changing it alters the answer under a wheel that is already
    // open. The sequence ends on true, which leaves the control usable for the final tap.
    bool ready = false;
    AdManager::IsInitialized = true;
    AdManager::IsRvFunc = [&ready] { return ready; };
    AdManager::ShowRvAction = [](AdManager::Callback reward, AdManager::Callback) {
        if (reward) reward();
    };
    Spin& wheel = OpenWheel(0);
    for (bool loaded : {false, true, false, true}) {
        ready = loaded;
        Run(0.1f);
        EXPECT_EQ(wheel.roll->interactable, loaded) << (loaded ? "loaded" : "gone");
    }
    ASSERT_TRUE(Tap(wheel.roll));
    EXPECT_TRUE(wheel.isRoll);
}

TEST_F(SpinTest, ARollPlaysOutToThePrizeOnTheMenuAndTheClosedPopupSaves) {
    VideoReady();
    const float before = Data().钻石;
    // One roll is already stored, so this is the second and cannot be forced. Diamonds bring the
    // count to 2, a piece brings it to 0.
    Spin& wheel = OpenWheel(1);
    // Becomes empty once the popup is destroyed, which the plain reference cannot show. For the
    // same reason the prize is read from the wheel before the run that closes it.
    Ref<Spin> copy(&wheel);
    // Makes the draw repeatable. The checks hold for whichever row it lands on, since they use the
    // prize read back from the wheel.
    engine::Random::Seed(7);
    ASSERT_TRUE(Tap(wheel.roll));
    ASSERT_TRUE(TurnUntilStopped(wheel));
    const bool piece = wheel.isCloth;
    const int diamonds = wheel.Diamonds();
    const std::size_t pieces = Data().部件.size();
    Run(1.5f);
    EXPECT_FALSE(copy) << "the popup closed 1 s after the stop";
    EXPECT_EQ(Showing("Spin"), nullptr);
    // Leaves room for the one-second flight and the longest count-up, 80 frames for 800 diamonds.
    Run(2.5f);
    EXPECT_EQ(Data().钻石, before + static_cast<float>(diamonds));
    EXPECT_EQ(Data().部件.size(), pieces + (piece ? 1 : 0));
    // The popup's closing wrote the roll's count to disk.
    platform::PreferenceStore onDisk(platform::PrefsPath());
    EXPECT_EQ(onDisk.GetInt(Spin::kRollKey), piece ? 0 : 2);
}

// Each roll pays the row its own draw falls in, and over many rolls every row is paid as
// often as its share of 1..100 says. A bound one draw off moves a row by a whole point,
// twice the spread allowed here, which is four standard deviations of this many rolls.
TEST_F(SpinTest, ManySeededRollsPayTheTablesChancesAndNeverGoThreeWithoutAPiece) {
    struct Row {
        int lastDraw;
        int diamonds;  // 0: the outfit piece
        float angle;
        double chance;
    };
    // Each chance is the width of the row in draws: 6 to 20 is 15 of 100, so 0.15. Rows are in
    // rising order of their last draw, which the search below depends on.
    const Row rows[] = {{5, 0, 300, 0.05},    {20, 800, 240, 0.15}, {40, 500, 180, 0.20},
                        {60, 300, 120, 0.20}, {80, 200, 60, 0.20},  {100, 100, 0, 0.20}};
    Spin& wheel = OpenWheel(0);
    constexpr int kRolls = 160000;
    std::array<int, 6> paid{};
    int free = 0, withoutPiece = 0, lowest = 101, highest = 0;
    for (int i = 0; i < kRolls; ++i) {
        const bool forced = withoutPiece == 2;
        // Looks ahead at the draw the wheel is about to make: the generator's state is saved, one
        // number is taken from 1 to 100 (the upper bound is exclusive), and the state is put back.
        // It works only while Roll takes the same range as its first random number.
        const Random::State state = Random::Save();
        const int draw = Random::Range(1, 101);
        Random::Restore(state);
        lowest = std::min(lowest, draw);
        highest = std::max(highest, draw);
        GameManager::instance->spinReward = 0;
        // Called directly again and again on one open wheel, without frames in between. The limit
        // of one roll per opening comes from hiding the control, not from Roll.
        wheel.Roll();
        withoutPiece = wheel.isCloth ? 0 : withoutPiece + 1;
        ASSERT_LT(withoutPiece, 3) << "roll " << i;
        ASSERT_EQ(wheel.rollCount, StoredRolls());
        // A forced roll pays the piece whatever was drawn. Counting it would push the piece's
        // share above its 5 percent, so only free rolls enter the statistics.
        if (forced) {
            ASSERT_TRUE(wheel.isCloth) << "roll " << i;
            continue;
        }
        ++free;
        std::size_t row = 0;
        while (draw > rows[row].lastDraw) ++row;
        ASSERT_EQ(wheel.isCloth, rows[row].diamonds == 0) << "draw " << draw;
        ASSERT_EQ(wheel.result, rows[row].angle) << "draw " << draw;
        if (!wheel.isCloth) {
            ASSERT_EQ(GameManager::instance->spinReward, static_cast<float>(rows[row].diamonds))
                << "draw " << draw;
        }
        // Finds the row a second time, now from the stop angle, which is different for each row.
        // The shares are therefore counted from what the wheel paid and not from the draw.
        std::size_t paidRow = 0;
        while (paidRow < 6 && rows[paidRow].angle != wheel.result) ++paidRow;
        ASSERT_LT(paidRow, 6u);
        ++paid[paidRow];
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 100);
    for (std::size_t row = 0; row < 6; ++row)
        EXPECT_NEAR(paid[row] / static_cast<double>(free), rows[row].chance, 0.005)
            << "row " << row;
}

TEST_F(SpinTest, ThePrizeAndItsSparkleFlyToTheirPlaceOnTheMenuInOneSecond) {
    MainMenu& menu = Menu();
    for (bool piece : {false, true}) {
        SCOPED_TRACE(piece ? "outfit piece" : "diamonds");
        GameObject* from = scene->Find("title", true);
        GameObject& target = (piece ? menu.shellP : menu.moneyP)->gameObject();
        const Sprite* picture = AssetLibrary::Global().FindSprite("wheel_prize_0");
        menu.getSpin(picture, from, piece);
        // Lays the canvas out before reading, so the rectangle reflects where the object has moved
        // to by this frame.
        auto centre = [](GameObject& o) {
            UiRoot::Main()->Layout();
            const UiRect& r = o.GetComponent<RectTransform>()->CanvasRect();
            return UiPoint{r.CenterX(), r.CenterY()};
        };
        std::vector<GameObject*> flying;
        for (GameObject* child : menu.gameObject().Children())
            if (child->name == "prize" || child->name == "spinVFX") flying.push_back(child);
        ASSERT_EQ(flying.size(), 2u) << "the picture and its sparkle";
        const UiPoint start = centre(*from), end = centre(target);
        for (GameObject* o : flying) {
            EXPECT_NEAR(centre(*o).x, start.x, 1.0f);
            EXPECT_NEAR(centre(*o).y, start.y, 1.0f);
        }
        GameObject* prize = flying[0]->name == "prize" ? flying[0] : flying[1];
        ASSERT_NE(prize->GetComponent<Image>(), nullptr);
        EXPECT_EQ(prize->GetComponent<Image>()->sprite, picture);
        EXPECT_EQ(prize->transform.localScale.x, 2.0f);
        // These go empty when the objects are destroyed on landing. The raw pointers in flying
        // must not be used after that.
        std::vector<Ref<GameObject>> refs(flying.begin(), flying.end());
        // Just short of the full second, so both objects still exist and are within 4 units of
        // their target.
        testing_support::RunFor(*scene, 0.98f);
        for (Ref<GameObject>& o : refs) {
            ASSERT_TRUE(o);
            EXPECT_NEAR(centre(*o.Get()).x, end.x, 4.0f);
            EXPECT_NEAR(centre(*o.Get()).y, end.y, 4.0f);
        }
        Run(0.1f);
        for (Ref<GameObject>& o : refs) EXPECT_FALSE(o) << "gone once it lands";
        Run(2.0f);
    }
}

TEST_F(SpinTest, TheMenusWheelControlOpensTheWheelAndEscapeClosesIt) {
    Button* control = nullptr;
    for (Button* b : scene->FindObjectsOfType<Button>())
        if (b->gameObject().name == "wheel") control = b;
    Run(2.5f);  // the loading screen gives way to the menu
    ASSERT_TRUE(Tap(control));
    Run(0.5f);
    ASSERT_NE(Showing("Spin"), nullptr);
    EXPECT_TRUE(DialogKeys::HandleKey(*UiRoot::Main(), SDLK_ESCAPE));
    Run(0.5f);
    EXPECT_EQ(Showing("Spin"), nullptr);
}
