#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "engine/world/Figure.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/Broad.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/EndAction.hpp"
#include "game/match/EndTrigger.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Sign.hpp"
#include "game/match/Skip.hpp"
#include "game/screens/AdScreens.hpp"
#include "game/screens/ShowdownScreen.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/RecordingAnalytics.hpp"
#include "platform/Files.hpp"
#include "support/Frames.hpp"

namespace {

using testing_support::kStep;

// The game's own scene, past its loading screen, with the runner set down on the finish
// line by hand: each test chooses the good picks and run totals that decide the result.
class FinishTest : public GameSceneEnvironment {
  protected:
    void SetUp() override {
        GameSceneEnvironment::SetUp();
        engine::SoundManager::Instance().WaitUntilReady();
        engine::SoundManager::Instance().StopAll();
        ASSERT_TRUE(Build(BuildOptions()));
        Run(3.5f);  // loading done, the menu is up
        finish = scene->FindObjectOfType<EndTrigger>();
        panel = scene->FindObjectOfType<EndAction>(true);
        ASSERT_NE(finish, nullptr);
        ASSERT_NE(panel, nullptr);
        DataManager::instance->ratingLevel = 1000;  // not this level
    }

    virtual platform::Options BuildOptions() {
        platform::Options o;
        o.ads = false;  // the finish's own timeline: no ad comes between
        o.lang = lang;
        return o;
    }

    // Good picks and run totals as four gates would have left them, then the crossing.
    void Cross(int playerGood, int rivalGood, int playerRun = 10, int rivalRun = 10) {
        ScoreManager& s = *ScoreManager::instance;
        s.玩家正确数量 = playerGood;
        s.对手正确数量 = rivalGood;
        s.playerScore = playerRun;
        s.npcScore = rivalRun;
        PutRunnerOnLine();
        crossedAt = scene->GameTime();
    }
    void PutRunnerOnLine() {
        engine::Transform& runner = LevelManager::instance->Player->transform;
        runner.SetPosition(finish->transform().Position() + engine::Vec3(0, -1, 0));
        scene->Tick(kStep);
    }
    // Steps until `seconds` of game time have passed since the crossing.
    void StepTo(double seconds) {
        for (int i = 0; i < 60 * 60 && scene->GameTime() - crossedAt < seconds - 1e-4; ++i)
            scene->Tick(kStep);
    }
    double Since() const { return scene->GameTime() - crossedAt; }

    bool BoardUp() const {
        const engine::Popup* board = engine::PopupRegistry::FindOpen("Broad");
        return board && board->IsShown();
    }
    bool SkipUp() const { return scene->FindObjectOfType<Skip>() != nullptr; }
    bool PanelUp() const { return UIManager::instance->EndAction->IsShown(); }
    float GroundY(const engine::GameObject* g) const { return g->transform.Position().y; }
    float SunkY() const { return LevelManager::instance->transform().Position().y - 20.0f; }
    engine::Button& PanelButton(const char* name) {
        for (engine::Button* b : scene->FindObjectsOfType<engine::Button>(true))
            if (b->gameObject().name == name && b->gameObject().GetComponentInParent<EndAction>())
                return *b;
        throw std::runtime_error(std::string("no showdown button ") + name);
    }
    bool Tap(engine::Button& b) { return engine::UiRoot::Main()->TapButton(b); }
    // Steps until `done` holds, for at most `seconds`; false if it never did.
    template <class F>
    bool StepUntil(F done, float seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) scene->Tick(kStep);
        return done();
    }
    // Runs the panel's clock down to `left` seconds.
    void PanelDownTo(float left) {
        ASSERT_TRUE(StepUntil([&] { return panel->time <= left; }));
    }
    int Tracked(const std::string& name, const std::string& value) const {
        int n = 0;
        for (const auto& e : analytics.attribution)
            if (e.name == name) {
                for (const auto& [key, v] : e.parameters)
                    if (v == value) ++n;
            }
        return n;
    }

    RecordingAnalytics analytics;
    std::string lang;  // the game's language; empty: the system's
    EndTrigger* finish = nullptr;
    EndAction* panel = nullptr;
    double crossedAt = 0;
};

}  // namespace

// The presentation's beats at their seconds from the crossing: the run stops at once,
// the rival's board is up from 3 s, the player's from 8 s, and at 13 s the win opens the
// showdown panel.
TEST_F(FinishTest, ThePresentationKeepsItsTimesAndAWinOpensTheShowdownAt13s) {
    GameManager::instance->isMove = true;
    CameraManager::instance->isRun = true;
    Cross(4, 0);
    EXPECT_FALSE(GameManager::instance->isMove);
    EXPECT_FALSE(CameraManager::instance->isRun);
    EXPECT_TRUE(CameraManager::instance->isScore);
    EXPECT_FALSE(PlayerManager::instance->Anim()->GetBool("Walk"));
    EXPECT_FALSE(NpcController::instance->Anim()->GetBool("Walk"));
    EXPECT_EQ(ScoreManager::instance->pScoreBorad.size(), 3u) << "the marks come at the crossing";
    EXPECT_TRUE(finish->IsWin());

    engine::Animator& rival = *NpcController::instance->Anim();
    engine::Animator& player = *PlayerManager::instance->Anim();
    struct Beat {
        double at;
        bool rivalShows, playerShows, board, panelUp;
    };
    // Each beat is checked just before its time and just after it.
    const Beat beats[] = {
        {1.0, true, false, false, false},   {3.0, true, false, true, false},
        {6.0, true, true, false, false},    {7.1, false, true, false, false},
        {8.0, false, true, true, false},    {11.0, false, true, false, false},
        {12.0, false, false, false, false}, {13.0, false, false, false, true},
    };
    bool wasRival = false, wasPlayer = false, wasBoard = false, wasPanel = false;
    for (const Beat& b : beats) {
        SCOPED_TRACE(testing::Message() << "at " << b.at << " s");
        StepTo(b.at - 2 * kStep);
        EXPECT_EQ(rival.GetBool("Show"), wasRival);
        EXPECT_EQ(player.GetBool("Show"), wasPlayer);
        if (b.at != 6.0) {
            EXPECT_EQ(BoardUp(), wasBoard);  // the rival's board goes at 6 s itself
        }
        EXPECT_EQ(PanelUp(), wasPanel);
        StepTo(b.at + 2 * kStep);
        EXPECT_EQ(rival.GetBool("Show"), b.rivalShows);
        EXPECT_EQ(player.GetBool("Show"), b.playerShows);
        if (b.at != 6.0) {
            EXPECT_EQ(BoardUp(), b.board);
        }
        EXPECT_EQ(PanelUp(), b.panelUp);
        wasRival = b.rivalShows;
        wasPlayer = b.playerShows;
        wasBoard = b.board;
        wasPanel = b.panelUp;
    }
    EXPECT_TRUE(panel->canClick);
    EXPECT_FLOAT_EQ(panel->time, panel->Maxtime - static_cast<float>(Since() - 13.0))
        << "full time at opening";
}

// Each board names whose marks it shows, in the game's language: first the rival's,
// then the player's, each with that contestant's three marks.
struct BoardName {
    const char* lang;
    const char* rival;
    const char* you;
};

class BoardNameTest : public FinishTest, public testing::WithParamInterface<BoardName> {
  protected:
    BoardNameTest() { lang = GetParam().lang; }
    // The open board's name tag and its three marks.
    std::vector<std::string> Board() const {
        const engine::Popup* popup = engine::PopupRegistry::FindOpen("Broad");
        if (!popup || !popup->IsShown()) return {};
        const engine::GameObject* tag = popup->gameObject().FindChild("Panel")->FindChild("Whose");
        std::vector<std::string> read{tag->FindChild("Name")->GetComponent<engine::Text>()->text};
        for (const engine::Text* mark : popup->GetComponent<Broad>()->texts)
            read.push_back(mark->text);
        return read;
    }
    static std::vector<std::string> Named(const char* name, const std::vector<int>& marks) {
        std::vector<std::string> read{name};
        for (int m : marks) read.push_back(std::to_string(m));
        return read;
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, BoardNameTest,
                         testing::Values(BoardName{"en", "Rival", "You"},
                                         BoardName{"ar", "المنافس", "أنت"},
                                         BoardName{"ja", "ライバル", "あなた"}),
                         [](const testing::TestParamInfo<BoardName>& info) {
                             return std::string(info.param.lang);
                         });

TEST_P(BoardNameTest, EachBoardNamesWhoseMarksItShows) {
    Cross(4, 0);  // the player's marks run high, the rival's low
    const ScoreManager& s = *ScoreManager::instance;
    // Read on the very frame each board opens, before any later frame could fill it in.
    StepTo(3.0 - 2 * kStep);
    ASSERT_TRUE(StepUntil([&] { return BoardUp(); }, 1));
    EXPECT_EQ(Board(), Named(GetParam().rival, s.nScoreBorad));
    StepTo(8.0 - 2 * kStep);
    ASSERT_TRUE(StepUntil([&] { return BoardUp(); }, 1));
    EXPECT_EQ(Board(), Named(GetParam().you, s.pScoreBorad));
}

// The result is decided once, at the crossing and before any board shows; a tie goes to
// the player; the line then lies dead until the level is reset.
TEST_F(FinishTest, ATieIsAWinAndASecondCrossingDoesNothing) {
    Cross(0, 0, 7, 7);  // three marks of 1 each: 10 to 10
    EXPECT_EQ(ScoreManager::instance->playerScore, ScoreManager::instance->npcScore);
    EXPECT_TRUE(finish->IsWin());
    EXPECT_FALSE(finish->Armed());
    const auto marks = ScoreManager::instance->pScoreBorad;

    StepTo(1.0);
    LevelManager::instance->Player->transform.SetPosition({0, 0, 0});
    scene->Tick(kStep);
    PutRunnerOnLine();
    EXPECT_EQ(ScoreManager::instance->pScoreBorad, marks) << "no second draw of marks";
    StepTo(13.1);
    EXPECT_TRUE(PanelUp());
    StepTo(14.0);
    EXPECT_TRUE(PanelUp()) << "one presentation only";
}

// A loss: at 13 s the accessories go, the player's ground sinks to 20 below the director
// and the player falls while the rival dances; the defeat popup is asked for at 17 s.
TEST_F(FinishTest, ALossDropsThePlayerAndAsksForTheDefeatPopupAt17s) {
    Cross(0, 4);
    EXPECT_FALSE(finish->IsWin());
    LevelManager& director = *LevelManager::instance;
    const float rivalGround = GroundY(director.ground2);
    StepTo(13.0 - 2 * kStep);
    EXPECT_EQ(NpcController::instance->Anim()->GetInteger("Dance"), 0);
    StepTo(13.0 + 2 * kStep);
    EXPECT_FALSE(PanelUp());
    EXPECT_GE(NpcController::instance->Anim()->GetInteger("Dance"), 1);
    StepTo(13.7);
    EXPECT_FLOAT_EQ(GroundY(director.ground1), SunkY());
    EXPECT_FLOAT_EQ(GroundY(director.ground2), rivalGround);

    StepTo(17.0 - 2 * kStep);
    EXPECT_EQ(Tracked("Fight Lose", "count : 0"), 0);
    StepTo(17.0 + 2 * kStep);
    EXPECT_EQ(Tracked("Fight Lose", "count : 0"), 1) << "reported though no popup exists";
    EXPECT_EQ(Tracked("Fight Win", "count : 0"), 0);
}

// The sound after each board: the cheer from three good picks on, "yu" with two or fewer.
TEST_F(FinishTest, EachBoardSoundsByItsGoodPicks) {
    struct Case {
        int playerGood, rivalGood;
    };
    engine::SoundManager& sound = engine::SoundManager::Instance();
    auto soundFor = [](int good) { return good >= 3 ? "结算欢呼" : "yu"; };
    auto otherFor = [](int good) { return good >= 3 ? "yu" : "结算欢呼"; };
    for (const Case& c : {Case{3, 2}, Case{2, 3}, Case{4, 0}, Case{0, 4}}) {
        SCOPED_TRACE(testing::Message() << "player " << c.playerGood << ", rival " << c.rivalGood);
        LevelManager::instance->LevelTry();
        scene->Tick(kStep);
        sound.StopAll();
        Cross(c.playerGood, c.rivalGood, 10, 10);
        StepTo(3.0 + kStep);
        EXPECT_TRUE(sound.IsPlaying("General", soundFor(c.rivalGood)));
        EXPECT_FALSE(sound.IsPlaying("General", otherFor(c.rivalGood)));
        StepTo(7.9);
        sound.StopAll();
        StepTo(8.0 + kStep);
        EXPECT_TRUE(sound.IsPlaying("General", soundFor(c.playerGood)));
        EXPECT_FALSE(sound.IsPlaying("General", otherFor(c.playerGood)));
    }
}

// The panel's last 0.2 s take no tap; a tap just before them walks on. At zero the
// walk-on happens by itself. Either way the rival's ground sinks 20 below the director,
// the player's stays, and the skip popup follows 4 + 2 s later.
TEST_F(FinishTest, ShowdownDeadTimeAndTimeOut) {
    struct Case {
        float tapAt;  // seconds left; negative: no tap
        bool walksOn;
    };
    for (const Case& c :
         {Case{0.25f, true}, Case{0.2f, false}, Case{0.1f, false}, Case{-1, false}}) {
        SCOPED_TRACE(testing::Message() << "tap with " << c.tapAt << " s left");
        UIManager::instance->HideSkip();  // the last case's
        ASSERT_TRUE(StepUntil([&] { return !SkipUp(); }, 1));
        LevelManager::instance->LevelTry();
        scene->Tick(kStep);
        LevelManager& director = *LevelManager::instance;
        const float playerGround = GroundY(director.ground1);
        Cross(4, 0);
        StepTo(13.1);
        ASSERT_TRUE(PanelUp());
        if (c.tapAt > 0) {
            PanelDownTo(c.tapAt);
            EXPECT_TRUE(Tap(PanelButton("WalkOn"))) << "the button is on screen";
            EXPECT_EQ(panel->Ended(), c.walksOn);
            EXPECT_EQ(PanelUp(), !c.walksOn);
        }
        ASSERT_TRUE(StepUntil([&] { return panel->Ended(); }));
        const double end = Since();
        if (!c.walksOn) {
            EXPECT_NEAR(end, 13.0 + panel->Maxtime, 2 * kStep) << "the time-out";
        }
        ASSERT_TRUE(StepUntil([&] { return !PanelUp(); }, 1));
        EXPECT_GE(PlayerManager::instance->Anim()->GetInteger("Dance"), 1);
        StepTo(end + 0.6);
        EXPECT_FLOAT_EQ(GroundY(director.ground2), SunkY());
        EXPECT_FLOAT_EQ(GroundY(director.ground1), playerGround);
        StepTo(end + 6.0 - 2 * kStep);
        EXPECT_FALSE(SkipUp());
        StepTo(end + 6.0 + 2 * kStep);
        EXPECT_TRUE(SkipUp());
        EXPECT_FLOAT_EQ(ScoreManager::instance->总分,
                        static_cast<float>(ScoreManager::instance->playerScore));
        EXPECT_EQ(scene->FindObjectsOfType<Skip>().size(), 1u);
    }
}

// Once one ending has started the panel takes nothing more, though its buttons are
// still there while it fades out.
TEST_F(FinishTest, ThePanelTakesNoTapOnceAnEndingStarted) {
    Cross(4, 0);
    StepTo(13.1);
    panel->Click1();
    panel->Click1();
    panel->Click3();
    StepTo(13.1 + 6.2);
    EXPECT_EQ(scene->FindObjectsOfType<Skip>().size(), 1u) << "one ending, one skip popup";
    EXPECT_EQ(Tracked("Rv Button", "count : 0"), 0);
}

// Punch and kick report their button and, with no video ready, change nothing else;
// with a video that pays out, the attack plays, no ground sinks, and the skip popup
// follows 6 + 2 s later.
TEST_F(FinishTest, AttacksNeedAVideoAndThenSinkNoGround) {
    Cross(4, 0);
    StepTo(13.1);
    EXPECT_TRUE(Tap(PanelButton("Punch")));
    EXPECT_TRUE(Tap(PanelButton("Kick")));
    EXPECT_EQ(Tracked("Rv Button", "count : 0"), 2);
    EXPECT_EQ(Tracked("Show Ad Rv", "count : 0"), 0);
    EXPECT_TRUE(PanelUp());
    EXPECT_FALSE(panel->Ended());

    AdManager::IsRvFunc = [] { return true; };
    std::function<void()> pay;
    AdManager::IsInitialized = true;
    AdManager::ShowRvAction = [&pay](AdManager::Callback reward, AdManager::Callback) {
        pay = std::move(reward);
    };
    EXPECT_TRUE(Tap(PanelButton("Kick")));
    EXPECT_EQ(Tracked("Show Ad Rv", "count : 0"), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game waits behind the video";
    ASSERT_TRUE(pay);
    pay();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panel->Ended());
    const double end = Since();
    LevelManager& director = *LevelManager::instance;
    const float y1 = GroundY(director.ground1), y2 = GroundY(director.ground2);
    StepTo(end + 8.0 - 0.1);
    EXPECT_FALSE(SkipUp());
    EXPECT_FLOAT_EQ(GroundY(director.ground1), y1);
    EXPECT_FLOAT_EQ(GroundY(director.ground2), y2);
    EXPECT_FALSE(CameraManager::instance->iswin) << "the camera stays on the score view";
    StepTo(end + 8.5);
    EXPECT_TRUE(SkipUp());
}

// A video's reward that arrives after the showdown already ended (here the panel timed
// out once the clock ran again) is no second ending: no attack, one skip popup.
TEST_F(FinishTest, AVideoThatPaysAfterTheShowdownEndedChangesNothing) {
    Cross(4, 0);
    StepTo(13.1);
    AdManager::IsRvFunc = [] { return true; };
    std::function<void()> pay;
    AdManager::IsInitialized = true;
    AdManager::ShowRvAction = [&pay](AdManager::Callback reward, AdManager::Callback) {
        pay = std::move(reward);
    };
    EXPECT_TRUE(Tap(PanelButton("Punch")));
    ASSERT_TRUE(pay);
    engine::Time::SetTimeScale(1);  // the video went without paying, as far as the game knew
    ASSERT_TRUE(StepUntil([&] { return panel->Ended(); }, panel->Maxtime + 1));
    EXPECT_FALSE(PanelUp());
    const double end = Since();
    const engine::Vec3 player = LevelManager::instance->Player->transform.Position();
    pay();
    const engine::Figure& figure = *PlayerManager::instance->GetComponent<engine::Figure>();
    const engine::Figure& rival = *NpcController::instance->GetComponent<engine::Figure>();
    bool posed = false;
    while (Since() < end + 1.5) {
        scene->Tick(kStep);
        posed = posed || figure.action == engine::Figure::Action::Punch ||
                rival.action == engine::Figure::Action::Reel;
    }
    EXPECT_FALSE(posed) << "no wind-up, no blow, no rival reeling";
    EXPECT_NEAR(LevelManager::instance->Player->transform.Position().x, player.x, 1e-3f)
        << "the player never stepped up to attack";
    StepTo(end + 4 + 2 + 0.5);
    EXPECT_EQ(scene->FindObjectsOfType<Skip>().size(), 1u) << "one ending, one skip popup";
    StepTo(end + 6 + 2 + 1);
    EXPECT_EQ(scene->FindObjectsOfType<Skip>().size(), 1u) << "and no second one later";
}

// The skip popup says what it skips, and a tap anywhere on it, not only on its button,
// goes on to the victory popup, once.
TEST_F(FinishTest, TheSkipPopupIsTitledAndATapAnywhereOnItGoesOn) {
    struct Case {
        const char* where;
        float x, y;  // share of the popup's width and height
    };
    const Case cases[] = {
        {"top left", 0.1f, 0.1f},      {"over the stage", 0.5f, 0.4f},
        {"on the title", 0.5f, 0.68f}, {"beside the button", 0.1f, 0.78f},
        {"on the hint", 0.5f, 0.86f},  {"above the banner strip", 0.95f, 0.92f},
        {"the button", -1, -1},
    };
    int wins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        UIManager::instance->HideSkip();  // the last case's
        ASSERT_TRUE(StepUntil([&] { return !SkipUp(); }, 1));
        UIManager::instance->ShowSkip();
        testing_support::RunFor(*scene, 1.0f);  // the popup's entrance
        Skip* skip = scene->FindObjectOfType<Skip>();
        ASSERT_NE(skip, nullptr);
        std::vector<engine::Text*> texts;
        skip->gameObject().GetComponentsInChildren<engine::Text>(texts);
        const engine::Text* title = nullptr;
        for (engine::Text* t : texts)
            if (t->gameObject().name == "Title") title = t;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, "Skip the celebration");
        std::vector<engine::Button*> buttons;
        skip->gameObject().GetComponentsInChildren<engine::Button>(buttons);
        engine::Button* button = nullptr;
        for (engine::Button* b : buttons)
            if (b->gameObject().name == "Skip") button = b;
        ASSERT_NE(button, nullptr);
        if (c.x < 0) {
            EXPECT_TRUE(Tap(*button));
        } else {
            engine::UiRoot::CenterOf(*button);  // lays the popup out
            const engine::UiRect r =
                skip->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
            engine::UiRoot::Main()->Tap(r.x + r.w * c.x, r.y + r.h * c.y);
        }
        ++wins;
        EXPECT_EQ(Tracked("Fight Win", "count : 0"), wins) << "one tap, one victory popup";
        ASSERT_TRUE(StepUntil([&] { return !SkipUp(); }, 1)) << "the popup goes";
        // What it led to goes too, so the next tap meets only the skip popup.
        for (engine::Popup* p : scene->FindObjectsOfType<engine::Popup>()) p->Close();
        testing_support::RunFor(*scene, 1.0f);
    }
}

// On the rating level (level + 1 = rating level) a win opens the rating prompt instead
// of the skip popup.
TEST_F(FinishTest, OnTheRatingLevelAWinOpensTheRatingPrompt) {
    DataManager::instance->ratingLevel = LevelManager::instance->level + 1;
    Cross(4, 0);
    StepTo(13.1);
    panel->Click1();
    StepTo(13.1 + 8.0);
    EXPECT_NE(engine::PopupRegistry::FindOpen("Rate"), nullptr);
    EXPECT_FALSE(SkipUp());
}

// Without a rating prompt the rating level's win goes on to the skip popup, instead of
// ending the match on nothing (the autoplay bot used to wait there for ever).
TEST_F(FinishTest, OnTheRatingLevelWithoutAPromptAWinGoesOnToTheSkipPopup) {
    // A game built without the prompt: only the skip popup is left.
    engine::PopupRegistry::Clear();
    RegisterSkipPopup();
    ASSERT_FALSE(engine::PopupRegistry::Has("Rate"));
    DataManager::instance->ratingLevel = LevelManager::instance->level + 1;
    Cross(4, 0);
    StepTo(13.1);
    panel->Click1();
    StepTo(13.1 + 8.5);
    EXPECT_TRUE(SkipUp());
}

// Continue raises the level by exactly one and retry keeps it; both put the scene back
// as at a level's start: signs rebuilt, grounds up, line armed, camera on the start
// view, both models undressed on their marks with no dance, scores cleared.
TEST_F(FinishTest, ContinueAndRetryResetTheLevel) {
    LevelManager& director = *LevelManager::instance;
    const float y1 = GroundY(director.ground1), y2 = GroundY(director.ground2);
    const engine::Vec3 runnerStart = director.PlayerPosition->transform.Position();
    struct Case {
        bool win;
        int levelChange;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.win ? "continue" : "retry");
        const int level = director.level;
        Cross(c.win ? 4 : 0, c.win ? 0 : 4);
        StepTo(13.1);
        if (c.win) panel->Click1();
        StepTo(15.0);
        ASSERT_NE(GroundY(c.win ? director.ground2 : director.ground1), c.win ? y2 : y1);
        if (c.win)
            director.LevelCom();
        else
            director.LevelTry();
        scene->Tick(kStep);
        EXPECT_EQ(director.level, level + c.levelChange);
        EXPECT_EQ(scene->FindObjectsOfType<Sign>().size(), 4u);
        EXPECT_FLOAT_EQ(GroundY(director.ground1), y1);
        EXPECT_FLOAT_EQ(GroundY(director.ground2), y2);
        EXPECT_TRUE(finish->Armed());
        EXPECT_FALSE(CameraManager::instance->isScore);
        EXPECT_FALSE(CameraManager::instance->iswin);
        EXPECT_FALSE(CameraManager::instance->isFail);
        EXPECT_EQ(director.Player->transform.Position(), runnerStart);
        EXPECT_EQ(PlayerManager::instance->Anim()->GetInteger("Dance"), 0);
        EXPECT_EQ(NpcController::instance->Anim()->GetInteger("Dance"), 0);
        for (const Avatar* a : {static_cast<Avatar*>(PlayerManager::instance),
                                static_cast<Avatar*>(NpcController::instance)})
            EXPECT_EQ(a->GetComponent<engine::Figure>()->action, engine::Figure::Action::None)
                << a->Name() << " stands again";
        EXPECT_TRUE(ScoreManager::instance->pScoreBorad.empty());
        EXPECT_EQ(ScoreManager::instance->playerScore, 0);
    }
}

// With a game-over interstitial ready: after a loss the game waits behind it (time scale
// 0 from before it shows) and the defeat popup follows its close; after a win it plays
// once the reward is in, and the skip popup comes 2 s later whether or not it is closed.
TEST_F(FinishTest, TheGameOverInterstitialSitsBetweenTheEndAndItsPopup) {
    std::function<void()> close;
    float scaleWhenShown = -1;
    AdManager::IsGameOverInterstitialFunc = [] { return true; };
    AdManager::ShowInterstitialActionGameOver = [&](AdManager::Callback done) {
        scaleWhenShown = engine::Time::TimeScale();
        close = std::move(done);
    };

    Cross(0, 4);
    StepTo(17.0 + 2 * kStep);
    ASSERT_TRUE(close) << "the interstitial was asked for";
    EXPECT_EQ(scaleWhenShown, 0.0f);
    EXPECT_EQ(Tracked("Show Ad Int", "count : 0"), 1);
    EXPECT_EQ(Tracked("Fight Lose", "count : 0"), 0) << "the popup waits for the close";
    close();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Tracked("Fight Lose", "count : 0"), 1);

    close = nullptr;
    LevelManager::instance->LevelTry();
    scene->Tick(kStep);
    Cross(4, 0);
    StepTo(13.1);
    panel->Click1();
    const double end = Since();
    StepTo(end + 4.0 + 2 * kStep);
    ASSERT_TRUE(close);
    EXPECT_EQ(Tracked("Show Ad Int", "count : 0"), 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the win's interstitial leaves the time alone";
    StepTo(end + 6.0 + 2 * kStep);
    EXPECT_TRUE(SkipUp()) << "behind the interstitial still showing";
}

// The immediate end: a win goes straight to the victory popup's report, or, with an
// interstitial ready, shows the skip popup behind it and swaps it for the victory popup
// at its close; a loss reports the defeat.
TEST_F(FinishTest, TheImmediateEndRoutesByTheResultDecidedAgain) {
    ScoreManager& s = *ScoreManager::instance;
    s.玩家正确数量 = 4;
    GameManager::instance->End();
    EXPECT_EQ(Tracked("Fight Win", "count : 0"), 1);
    EXPECT_EQ(s.pScoreBorad.size(), 3u) << "End draws the marks itself";

    std::function<void()> close;
    AdManager::IsGameOverInterstitialFunc = [] { return true; };
    AdManager::ShowInterstitialActionGameOver = [&](AdManager::Callback done) {
        close = std::move(done);
    };
    GameManager::instance->End();
    ASSERT_TRUE(close);
    EXPECT_TRUE(SkipUp()) << "shown before the interstitial";
    EXPECT_EQ(Tracked("Fight Win", "count : 0"), 1);
    close();
    EXPECT_EQ(Tracked("Fight Win", "count : 0"), 2);
    ASSERT_TRUE(StepUntil([&] { return !SkipUp(); }, 1)) << "the skip popup goes";

    AdManager::IsGameOverInterstitialFunc = nullptr;
    s.init();
    s.对手正确数量 = 4;
    s.npcScore = 10;
    GameManager::instance->End();
    EXPECT_EQ(Tracked("Fight Lose", "count : 0"), 1);
}

// Keys press what a finger would: Enter walks on at the showdown (Escape there has
// nothing to decline), Space presses skip.
TEST_F(FinishTest, EnterWalksOnAndSpaceSkips) {
    auto press = [](std::int32_t key) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = key;
        engine::UiRoot::Main()->HandleEvent(e);
    };
    Cross(4, 0);
    StepTo(13.5);
    press(SDLK_ESCAPE);
    EXPECT_FALSE(panel->Ended());
    press(SDLK_RETURN);
    EXPECT_TRUE(panel->Ended());
    ASSERT_TRUE(StepUntil([&] { return SkipUp(); }, 8));
    testing_support::RunFor(*scene, 1.0f);  // the popup's entrance
    press(SDLK_SPACE);
    EXPECT_EQ(Tracked("Fight Win", "count : 0"), 1);
}

namespace {

// The finish with the house network filling every request, as a player meets it.
class ShowdownVideoTest : public FinishTest, public ::testing::WithParamInterface<const char*> {
  protected:
    platform::Options BuildOptions() override {
        nlohmann::json s = nlohmann::json::parse(
            *platform::ReadTextFile(std::filesystem::path(RD_SOURCE_ASSETS) / "settings.json"));
        s["ads"]["fillRate"] = 1;
        std::ofstream(dir.Path() / "ads.json") << s.dump();
        platform::Options o;
        o.settingsFile = (dir.Path() / "ads.json").string();
        o.lang = lang;
        return o;
    }
};

// Punch or kick through the video, which closes by itself once its reward is earned and
// pays as it goes. The player's figure winds up from the moment the video has gone
// while it steps in, and strikes on the very frame the rival is hit (1 s in for the
// punch, 0.75 s for the kick); the rival stands until then, reels and flies only from
// that frame, while the blow is held; then the player dances.
TEST_P(ShowdownVideoTest, TheAttackWindsUpThenStrikesAsTheRivalIsSentFlying) {
    const bool kick = std::string(GetParam()) == "Kick";
    const engine::Figure::Action attack =
        kick ? engine::Figure::Action::Kick : engine::Figure::Action::Punch;
    const double contact = kick ? 0.75 : 1.0;
    engine::Figure& player = *PlayerManager::instance->GetComponent<engine::Figure>();
    engine::Figure& rival = *NpcController::instance->GetComponent<engine::Figure>();
    engine::Transform& rivalAt = NpcController::instance->transform();

    Cross(4, 0);
    StepTo(13.1);
    ASSERT_TRUE(PanelUp());
    ASSERT_TRUE(AdManager::IsRvReady());
    ASSERT_TRUE(Tap(PanelButton(GetParam())));
    AdScreens* video = AdScreens::Active();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->Showing(), nullptr);
    bool early = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (video->Showing() == nullptr) return true;
            early = early || player.action != engine::Figure::Action::None;
            return false;
        },
        10));
    EXPECT_FALSE(early) << "nothing plays behind the video";

    struct Frame {
        double at;  // game seconds since the video went
        engine::Figure::Action action, rivalAction;
        bool landed;
        float rivalMoved;
    };
    std::vector<Frame> frames;
    const double start = scene->GameTime();
    const engine::Vec3 rest = rivalAt.Position();
    for (int i = 0; i < 150; ++i) {
        frames.push_back({scene->GameTime() - start, player.action, rival.action, player.landed,
                          engine::Distance(rivalAt.Position(), rest)});
        scene->Tick(kStep);
    }
    const auto at = [&](double seconds) -> const Frame& {
        for (const Frame& f : frames)
            if (f.at >= seconds - 1e-6) return f;
        return frames.back();
    };
    for (double named : {0.4, contact - 2 * kStep}) {
        SCOPED_TRACE(testing::Message() << "wound up at " << named << " s");
        EXPECT_EQ(at(named).action, attack);
        EXPECT_FALSE(at(named).landed);
        EXPECT_EQ(at(named).rivalMoved, 0.0f) << "the rival still stands";
    }
    std::size_t blow = 0;
    while (blow < frames.size() && !frames[blow].landed) ++blow;
    ASSERT_LT(blow, frames.size()) << "the blow never landed";
    EXPECT_NEAR(frames[blow].at, contact, 1.5 * kStep);
    EXPECT_EQ(frames[blow].action, attack);
    EXPECT_EQ(frames[blow].rivalAction, engine::Figure::Action::Reel);
    for (std::size_t i = 0; i < blow; ++i)
        ASSERT_EQ(frames[i].rivalMoved, 0.0f)
            << "the rival flew before the blow, at " << frames[i].at;
    EXPECT_GT(frames[blow].rivalMoved, 0.0f) << "sent off on the frame of the blow";
    const Frame& held = at(contact + 0.2);
    EXPECT_TRUE(held.landed) << "the blow is held while the rival flies";
    EXPECT_GT(held.rivalMoved, 0.5f);
    EXPECT_EQ(frames.back().action, engine::Figure::Action::None);
    EXPECT_GE(PlayerManager::instance->Anim()->GetInteger("Dance"), 1);
}

INSTANTIATE_TEST_SUITE_P(PunchAndKick, ShowdownVideoTest, ::testing::Values("Punch", "Kick"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
