#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devtools/AutoplayRun.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/PauseMenu.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/SettingsPopup.hpp"
#include "game/screens/ScreenScene.hpp"
#include "game/services/LanguageRepo.hpp"
#include "platform/DataPaths.hpp"
#include "support/Frames.hpp"

using namespace engine;

namespace {

class SettingsScene : public ScreenScene {
  protected:
    void TearDown() override {
        scene.reset();
        GameSceneEnvironment::TearDown();
    }
    // A new start: the preferences as the file holds them, the scene built afresh.
    void Restart(const std::string& lang = "") {
        scene.reset();
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
        SoundManager::Instance().SetMusicOn(true);
        SoundManager::Instance().SetEffectsOn(true);
        LanguageRepo::SetSystemLanguageOverride("");
        Start(lang);
    }
    float RunnerZ() { return scene->Find("Runner")->transform.Position().z; }
};

}  // namespace

// Switches and language chosen from the menu's gear hold after a restart; an ad's unmute
// leaves the music the player switched off silent; --lang still decides its own run.
TEST_F(SettingsScene, ChoicesFromTheGearSurviveARestartAndTheAdsMute) {
    Start();
    Tap("Settings gear");
    auto* settings = scene->FindObjectOfType<SettingsPopup>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->gameObject().ActiveSelf());
    EXPECT_EQ(settings->Marked(), "en");
    Tap("Music");
    EXPECT_FALSE(SoundManager::Instance().MusicOn());
    EXPECT_TRUE(SoundManager::Instance().EffectsOn());
    SoundManager::Instance().SetMute(true);  // a full-screen ad comes and goes
    SoundManager::Instance().SetMute(false);
    EXPECT_FALSE(SoundManager::Instance().MusicOn());
    Tap("ja");
    EXPECT_EQ(settings->Marked(), "ja");
    Tap("Close");
    EXPECT_FALSE(settings->gameObject().ActiveSelf());

    Restart();
    EXPECT_FALSE(SoundManager::Instance().MusicOn()) << "the music switch was not kept";
    EXPECT_TRUE(SoundManager::Instance().EffectsOn());
    EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::Japanese);

    Restart("fr");
    EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::French) << "--lang wins for a run";
    EXPECT_EQ(PlayerSettings::LanguageCode(), "ja") << "and leaves the choice as it was";
}

// Escape pauses a match with a pause of its own: the time scale set back to 1 (as an ad
// or a hit-stop does) does not end it, nothing moves, the sounds hold; resume goes on.
TEST_F(SettingsScene, EscapePausesTheMatchUntilResumeWhateverTheTimeScale) {
    Start();
    Tap("Play");
    testing_support::RunFor(*scene, 3.0f);
    const float walking = RunnerZ();
    testing_support::RunFor(*scene, 0.5f);
    ASSERT_NE(RunnerZ(), walking) << "the runner should be walking";

    Key(SDLK_ESCAPE);
    auto* pause = scene->FindObjectOfType<PauseMenu>(true);
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_TRUE(SoundManager::Instance().IsPaused());
    const float held = RunnerZ();
    Time::SetTimeScale(1);
    testing_support::RunFor(*scene, 2.0f);
    EXPECT_EQ(RunnerZ(), held);
    EXPECT_TRUE(pause->IsPaused());

    Tap("Effects");  // the sound switches work while paused
    EXPECT_FALSE(SoundManager::Instance().EffectsOn());
    Key(SDLK_ESCAPE);  // Escape again resumes
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(SoundManager::Instance().IsPaused());
    testing_support::RunFor(*scene, 0.5f);
    EXPECT_NE(RunnerZ(), held);

    // The window losing focus pauses too; on the menu it does not.
    InputEvent lost{};
    lost.type = InputEvent::Type::FocusLost;
    UiRoot::Main()->HandleEvent(lost);
    EXPECT_TRUE(pause->IsPaused());
    Tap("Resume");
    EXPECT_FALSE(pause->IsPaused());
}

// Switching to another window pauses a running match: the window's own event, read by
// the display as the frame loop reads it. Coming back leaves the pause up until the
// player resumes; other window events change nothing.
TEST_F(SettingsScene, TheWindowLosingFocusPausesTheMatchUntilResumed) {
    ASSERT_TRUE(OpenDisplay(270, 480, Display::Mode::Window));  // the suite's dummy driver
    Start();
    auto* pause = scene->FindObjectOfType<PauseMenu>(true);
    ASSERT_NE(pause, nullptr);
    auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = static_cast<Uint8>(id);
        ev.window.windowID = SDL_GetWindowID(display.Window());
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
        for (const InputEvent& e : display.PollEvents()) UiRoot::Main()->HandleEvent(e);
        scene->Tick(testing_support::kStep);
    };
    display.PollEvents();  // the window's own arrival
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(pause->IsPaused()) << "no match to pause on the menu";

    Tap("Play");
    Run(3.0f);
    const struct {
        SDL_WindowEventID event;
        bool pauses;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_SHOWN, false},
        {SDL_WINDOWEVENT_EXPOSED, false},      {SDL_WINDOWEVENT_ENTER, false},
        {SDL_WINDOWEVENT_LEAVE, false},        {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_MINIMIZED, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        const float before = RunnerZ();
        windowEvent(c.event);
        EXPECT_EQ(pause->IsPaused(), c.pauses);
        Run(1.0f);
        if (!c.pauses) {
            EXPECT_NE(RunnerZ(), before) << "the match goes on";
            continue;
        }
        const float held = RunnerZ();
        EXPECT_TRUE(SoundManager::Instance().IsPaused());
        // Back in the window: still paused, nothing moves, until Resume.
        windowEvent(SDL_WINDOWEVENT_RESTORED);
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        Run(1.0f);
        EXPECT_TRUE(pause->IsPaused());
        EXPECT_EQ(RunnerZ(), held);
        Tap("Resume");
        EXPECT_FALSE(pause->IsPaused());
        Run(0.5f);
        EXPECT_NE(RunnerZ(), held) << "walking again";
    }
}

// A bot's match in a window plays on when another window takes the focus (the same
// window events that pause a player's match, above): nobody would resume it, and the
// run would never end.
TEST_F(SettingsScene, ABotsMatchInAWindowPlaysOnWhenTheFocusGoes) {
    ASSERT_TRUE(OpenDisplay(270, 480, Display::Mode::Window));  // the suite's dummy driver
    platform::Options o;
    o.autoplay = 1;
    o.ads = false;
    ASSERT_TRUE(BuildWith(BuildGameSceneWithBot, o));
    auto* pause = scene->FindObjectOfType<PauseMenu>(true);
    ASSERT_NE(pause, nullptr);
    display.PollEvents();  // the window's own arrival
    // On until the bot's match is under way.
    float start = RunnerZ();
    int frame = 0;
    for (; frame < 60 * 30 && !(pause->match->IsShown() && RunnerZ() != start); ++frame) {
        if (!pause->match->IsShown()) start = RunnerZ();
        scene->Tick(testing_support::kStep);
    }
    ASSERT_TRUE(pause->match->IsShown()) << "the bot never started its match";
    for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = static_cast<Uint8>(id);
        ev.window.windowID = SDL_GetWindowID(display.Window());
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
        const std::vector<InputEvent> events = display.PollEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, InputEvent::Type::FocusLost);
        UiRoot::Main()->HandleEvent(events[0]);
        const float before = RunnerZ();
        Run(1.0f);
        EXPECT_FALSE(pause->IsPaused());
        EXPECT_NE(RunnerZ(), before) << "the match goes on";
    }
    testing::internal::CaptureStdout();  // the bot's line
    for (int i = 0; i < 60 * 240 && !AutoplayFinished(*scene); ++i)
        scene->Tick(testing_support::kStep);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(AutoplayFinished(*scene)) << "the run never ended";
    EXPECT_NE(out.find("\"result\""), std::string::npos) << "the match's line";
}

// Escape on the menu asks first. No key ends the game from the question: Enter, the
// keypad's Enter, Space and Escape all keep it, and only the quit button quits.
TEST_F(SettingsScene, EscapeOnTheMenuAsksAndOnlyTheQuitButtonQuits) {
    Start();
    auto* quit = scene->FindObjectOfType<QuitPrompt>(true);
    ASSERT_NE(quit, nullptr);
    InputEvent lost{};
    lost.type = InputEvent::Type::FocusLost;
    UiRoot::Main()->HandleEvent(lost);
    EXPECT_FALSE(scene->FindObjectOfType<PauseMenu>(true)->IsPaused()) << "no match to pause";
    for (std::int32_t key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_ESCAPE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        Key(SDLK_ESCAPE);
        ASSERT_TRUE(quit->Asking());
        Key(key);
        EXPECT_FALSE(quit->Asking()) << "back to the menu";
        EXPECT_FALSE(GameSceneWantsExit(*scene));
        EXPECT_TRUE(scene->FindObjectOfType<MainMenu>(true)->gameObject().ActiveInHierarchy());
    }
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(quit->Asking());
    Tap("Quit");
    EXPECT_TRUE(GameSceneWantsExit(*scene));
}

namespace {

// The settings drawn off screen at half the canvas (one pixel = two canvas units), in the
// language of the test. With RD_SETTINGS_SHOTS set to a folder, each picture is saved
// there as a PNG for a person to look at.
class SettingsPictures : public SettingsScene, public ::testing::WithParamInterface<const char*> {
  protected:
    static constexpr int kW = 540, kH = 960;
    void Shot(const std::string& what) {
        const char* folder = std::getenv("RD_SETTINGS_SHOTS");
        if (!folder) return;
        EXPECT_TRUE(display.SavePng(std::string(folder) + "/" + what + "-" + GetParam() + ".png"));
    }
    // What a switch shows: the mean x (canvas units) of the white knob's pixels inside the
    // switch, and how many of its pixels are lit green.
    struct Look {
        float knobX = -1;
        int green = 0;
        std::vector<std::uint32_t> pixels;
    };
    static Look Read(const std::vector<std::uint32_t>& px, const UiRect& r) {
        Look look;
        double sum = 0;
        int white = 0;
        for (int y = static_cast<int>(r.y / 2); y < static_cast<int>((r.y + r.h) / 2); ++y)
            for (int x = static_cast<int>(r.x / 2); x < static_cast<int>((r.x + r.w) / 2); ++x) {
                const std::uint32_t p = px[static_cast<std::size_t>(y) * kW + x];
                const int R = (p >> 16) & 255, G = (p >> 8) & 255, B = p & 255;
                look.pixels.push_back(p);
                if (R > 235 && G > 235 && B > 235) {
                    sum += x * 2 + 1;
                    ++white;
                }
                if (G > 150 && G > R + 60 && G > B + 30) ++look.green;
            }
        if (white > 0) look.knobX = static_cast<float>(sum / white);
        return look;
    }
};

}  // namespace

// The sound switches are drawn switches: the knob at the end of the reading direction
// while on (the right, and in Arabic the left) and at the start while off, the track lit
// green while on only. The word beside it stays.
TEST_P(SettingsPictures, EachSwitchShowsItsStateWithItsKnobAndItsColour) {
    ASSERT_TRUE(OpenDisplay(kW, kH));
    Start(GetParam());
    HoldRender();
    const bool rtl = std::string(GetParam()) == "ar";
    Tap("Settings gear");
    Run(0.5f);
    Tap("Music");  // off; the effects stay on
    Run(0.2f);
    const auto px = DrawFrame();
    Shot("settings");
    auto read = [&](const char* row) {
        for (RectTransform* r : scene->FindObjectsOfType<RectTransform>(true))
            if (r->gameObject().name == "Switch" && r->gameObject().Parent()->name == row &&
                r->gameObject().ActiveInHierarchy())
                return std::make_pair(r->CanvasRect(), Read(px, r->CanvasRect()));
        ADD_FAILURE() << "no switch in " << row;
        return std::make_pair(UiRect{}, Look{});
    };
    const auto [effectsBox, on] = read("Effects");
    const auto [musicBox, off] = read("Music");
    ASSERT_GT(effectsBox.w, 0);
    EXPECT_EQ(on.knobX > effectsBox.CenterX(), !rtl) << "on: the knob at " << on.knobX;
    EXPECT_EQ(off.knobX > musicBox.CenterX(), rtl) << "off: the knob at " << off.knobX;
    EXPECT_GT(on.green, 100) << "a lit track";
    EXPECT_EQ(off.green, 0) << "a dark one";
    EXPECT_NE(on.pixels, off.pixels);
    // The switch sits on the row's far side from the caption: right, or in Arabic left.
    Button* effects = Named("Effects");
    ASSERT_NE(effects, nullptr);
    const UiRect row = effects->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_EQ(effectsBox.CenterX() > row.CenterX(), !rtl);
    for (Text* t : scene->FindObjectsOfType<Text>(true))
        if (t->gameObject().name == "State" && t->gameObject().ActiveInHierarchy()) {
            EXPECT_FALSE(t->text.empty()) << "the word beside the switch";
        }

    // Switched back, the music's switch looks as the effects' does.
    Tap("Music");
    Run(0.2f);
    const auto again = DrawFrame();
    const Look back = Read(again, musicBox);
    EXPECT_EQ(back.knobX > musicBox.CenterX(), !rtl);
    EXPECT_GT(back.green, 100);

    Tap("Close");
    Run(0.5f);
    Key(SDLK_ESCAPE);
    Run(0.2f);
    DrawFrame();
    Shot("quit");
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsPictures, ::testing::Values("en", "ar", "ja"),
                         [](const auto& info) { return std::string(info.param); });
