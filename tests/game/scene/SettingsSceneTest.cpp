#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/PauseMenu.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/SettingsPopup.hpp"
#include "game/services/LanguageRepo.hpp"
#include "platform/DataPaths.hpp"
#include "support/Frames.hpp"

using namespace engine;

namespace {

// The whole game scene without a window, driven by taps and keys as a player would.
class SettingsScene : public GameSceneEnvironment {
  protected:
    void Start(const std::string& lang = "") {
        platform::Options o;
        o.lang = lang;
        ASSERT_TRUE(Build(o));
        Run(3.0f);  // past the loading screen
    }
    void TearDown() override {
        scene.reset();
        GameSceneEnvironment::TearDown();
    }
    Button* Named(const char* name) {
        for (Button* b : scene->FindObjectsOfType<Button>(true))
            if (b->gameObject().name == name && b->gameObject().ActiveInHierarchy()) return b;
        return nullptr;
    }
    void Tap(const char* name) {
        Button* b = Named(name);
        ASSERT_NE(b, nullptr) << name << " is not on screen";
        ASSERT_TRUE(UiRoot::Main()->TapButton(*b)) << name << " cannot be tapped";
        scene->Tick(testing_support::kStep);
    }
    void Key(std::int32_t key) {
        InputEvent e{};
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        UiRoot::Main()->HandleEvent(e);
        scene->Tick(testing_support::kStep);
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
    ASSERT_TRUE(Build(o));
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
    for (int i = 0; i < 60 * 240 && !GameSceneWantsExit(*scene); ++i)
        scene->Tick(testing_support::kStep);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(GameSceneWantsExit(*scene)) << "the run never ended";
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
