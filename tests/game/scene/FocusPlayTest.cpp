// The whole game played with the keyboard alone and with a gamepad alone. SDL's own key
// events and a virtual pad's (SDL reports it as a game controller: no hardware) are read
// by a window's display and handed to the game's UI as the app's frame loop does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/Game.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/MouseOrbitDemo.hpp"
#include "game/meta/PauseMenu.hpp"
#include "game/meta/RoomButton.hpp"
#include "game/meta/SettingsPopup.hpp"
#include "game/screens/AdScreens.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/LanguageRepo.hpp"
#include "platform/PreferenceStore.hpp"
#include "support/Frames.hpp"
#include "support/VirtualPad.hpp"

using namespace engine;

namespace {

enum class Hands { Keyboard, Pad };

std::string HandsName(const ::testing::TestParamInfo<Hands>& info) {
    return info.param == Hands::Keyboard ? "Keyboard" : "Pad";
}

class FocusPlay : public GameSceneEnvironment, public ::testing::WithParamInterface<Hands> {
  protected:
    enum class Way { Up, Down, Left, Right };

    void SetUp() override {
        GameSceneEnvironment::SetUp();
        // The dummy driver's window never has the keyboard's focus, and SDL holds back a
        // pad's events from a game in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        Display::Options o;
        o.mode = Display::Mode::Window;
        o.width = 270;
        o.height = 480;
        o.software = true;
        o.vsync = false;
        ASSERT_TRUE(input.Open(o));
        if (GetParam() == Hands::Pad) {
            ASSERT_TRUE(pad_.Attach()) << SDL_GetError();
        }
    }
    void TearDown() override {
        pad_.Detach();
        GameSceneEnvironment::TearDown();
        input.Close();
    }

    // The game as the app builds it, its input read from the window's display.
    void Start(platform::Options o = {}) {
        if (o.lang.empty()) o.lang = "en";
        ASSERT_TRUE(Build(o, 5));
        scene->inputPhase = [this] {
            for (const InputEvent& e : input.PollEvents())
                if (UiRoot* ui = UiRoot::Main()) ui->HandleEvent(e);
        };
        Run(3.0f);  // past the loading screen
        if (GetParam() == Hands::Pad) {
            ASSERT_EQ(input.PadCount(), 1u);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(testing_support::kStep);
    }
    bool WaitFor(const std::function<bool()>& what, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !what(); ++i) Frames(1);
        return what();
    }

    // The hands. A key goes down and up; a pad button is pressed and let go.
    void Key(SDL_Keycode key, Uint16 mod = 0) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.key.keysym.sym = key;
            ev.key.keysym.mod = mod;
            ev.key.windowID = SDL_GetWindowID(input.Window());
            ASSERT_EQ(SDL_PushEvent(&ev), 1);
            Frames(1);
        }
    }
    void PadButton(SDL_GameControllerButton b) {
        pad_.Button(b, true);
        Frames(1);
        pad_.Button(b, false);
        Frames(1);
    }
    void Stick(SDL_GameControllerAxis a, float value) {
        pad_.Axis(a, static_cast<Sint16>(std::lround(value * 32767)));
        Frames(1);
    }
    void Move(Way way) {
        if (GetParam() == Hands::Keyboard) {
            const SDL_Keycode keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
            Key(keys[static_cast<int>(way)]);
            return;
        }
        if (way == Way::Left || way == Way::Right) {
            // Sideways with the stick: a push and back.
            Stick(SDL_CONTROLLER_AXIS_LEFTX, way == Way::Left ? -1.0f : 1.0f);
            Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
            return;
        }
        PadButton(way == Way::Up ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    void Next() {
        if (GetParam() == Hands::Keyboard)
            Key(SDLK_TAB);
        else
            PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    }
    void Confirm() {
        if (GetParam() == Hands::Keyboard)
            Key(SDLK_RETURN);
        else
            PadButton(SDL_CONTROLLER_BUTTON_A);
    }
    void Back() {
        if (GetParam() == Hands::Keyboard)
            Key(SDLK_ESCAPE);
        else
            PadButton(SDL_CONTROLLER_BUTTON_B);
    }
    // Pauses a match: Escape, or the pause control at the top reached by the pad.
    // Pauses as the hand would: Escape on the keys; on the pad Start, or the ring taken
    // to the pause control at the top.
    void PauseMatch(bool throughTheControl) {
        if (GetParam() == Hands::Keyboard)
            Key(SDLK_ESCAPE);
        else if (throughTheControl)
            Choose("Pause");
        else
            PadButton(SDL_CONTROLLER_BUTTON_START);
    }

    // What the player sees.
    FocusNavigator& Focus() { return UiRoot::Main()->Navigator(); }
    std::string Focused() {
        Button* b = Focus().Current();
        return b ? b->gameObject().name : "";
    }
    bool CanFocus(const std::string& name) {
        for (Button* b : Focus().Focusable())
            if (b->gameObject().name == name) return true;
        return false;
    }
    static UiRect RectOf(const Button& b) {
        return b.gameObject().GetComponent<RectTransform>()->CanvasRect();
    }
    Button* FocusableNamed(const std::string& name) {
        for (Button* b : Focus().Focusable())
            if (b->gameObject().name == name) return b;
        return nullptr;
    }

    // Moves the ring to `name` as a player would: that way on screen, and on through
    // the reading order when nothing lies that way.
    void Reach(const std::string& name) {
        ASSERT_TRUE(WaitFor([&] { return CanFocus(name); }, 10)) << name << " never came up";
        if (!Focus().RingShown()) Move(Way::Down);  // shows the ring where it is
        ASSERT_TRUE(Focus().RingShown());
        for (int step = 0; step < 24 && Focused() != name; ++step) {
            const Button* at = Focus().Current();
            const Button* to = FocusableNamed(name);
            ASSERT_TRUE(at && to) << name;
            const UiRect a = RectOf(*at), b = RectOf(*to);
            const float dx = b.CenterX() - a.CenterX(), dy = b.CenterY() - a.CenterY();
            const std::string before = Focused();
            if (std::abs(dx) > std::abs(dy))
                Move(dx > 0 ? Way::Right : Way::Left);
            else
                Move(dy > 0 ? Way::Down : Way::Up);
            if (Focused() == before) Next();
        }
        ASSERT_EQ(Focused(), name);
    }
    void Choose(const std::string& name) {
        Reach(name);
        Confirm();
    }
    // The topmost screen now.
    std::string Screen() {
        DialogKeys* top = DialogKeys::Topmost(UiRoot::Main()->gameObject());
        return top ? top->gameObject().name : "";
    }
    // Sits out the full-screen ad that may come between two screens: its close control
    // shows after a countdown.
    void CloseAnyAd() {
        if (Screen() != "FullScreen") return;
        // A video pays once its countdown is over; an earlier close would ask first.
        AdScreens* ads = scene->FindObjectOfType<AdScreens>(true);
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(WaitFor(
            [&] {
                const auto* ad = ads->Showing();
                return ad && ad->closeShown &&
                       (ad->kind != platform::LocalAdNetwork::Kind::Rewarded || ad->rewarded);
            },
            40));
        Choose("Close");
        ASSERT_TRUE(WaitFor([&] { return Screen() != "FullScreen"; }, 2));
    }
    // Waits for the next screen but an ad, sitting out any ad on the way.
    void WaitForScreen(const std::string& name, float seconds = 40) {
        ASSERT_TRUE(WaitFor([&] { return Screen() == name || Screen() == "FullScreen"; }, seconds))
            << "still on " << Screen();
        CloseAnyAd();
        ASSERT_TRUE(WaitFor([&] { return Screen() == name; }, seconds)) << "still on " << Screen();
    }

    Display input;

  private:
    testing_support::VirtualPad pad_;
};

}  // namespace

// A whole match: Play from the menu, the best card at each of the four gates (the focus
// goes over the cards from side to side), two pauses and resumes on the way (Escape for
// the keys; Start, then the pause control at the top, for the pad), walk on at
// the showdown, skip, claim, continue, and the menu is back.
TEST_P(FocusPlay, AWholeMatchIsPlayedWithOneHand) {
    Start();
    EXPECT_EQ(Focused(), "Play") << "the focus starts on the menu's primary";
    Choose("Play");
    Game* game = scene->FindObjectOfType<Game>(true);
    ASSERT_NE(game, nullptr);
    auto* pause = scene->FindObjectOfType<PauseMenu>(true);
    for (int gate = 0; gate < 4; ++gate) {
        SCOPED_TRACE("gate " + std::to_string(gate + 1));
        ASSERT_TRUE(WaitFor([&] { return game->canClick && CanFocus("Option1"); }, 12));
        if (gate == 1 || gate == 2) {
            PauseMatch(gate == 2);
            ASSERT_TRUE(pause->IsPaused());
            const float left = game->time;
            Frames(60);
            EXPECT_EQ(game->time, left) << "the gate's clock holds while paused";
            EXPECT_EQ(Focused(), "Resume");
            Confirm();
            ASSERT_FALSE(pause->IsPaused());
        }
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (game->Score.at(k) > game->Score.at(best)) best = k;
        Choose("Option" + std::to_string(best + 1));
        ASSERT_TRUE(WaitFor([&] { return !game->canClick; }, 12));
    }
    ASSERT_TRUE(WaitFor([&] { return Screen() == "EndAction"; }, 30)) << Screen();
    Choose("WalkOn");
    ASSERT_TRUE(WaitFor([&] { return Screen() == "FullScreen" || Screen() == "Skip"; }, 30))
        << Screen();
    CloseAnyAd();
    ASSERT_TRUE(WaitFor([&] { return Screen() == "Skip"; }, 5)) << Screen();
    Choose("Skip");
    ASSERT_TRUE(WaitFor([&] { return Screen() == "Victory"; }, 5)) << Screen();
    Choose("claim");
    ASSERT_TRUE(WaitFor([&] { return Screen() == "Rank"; }, 5)) << Screen();
    Choose("continue");
    ASSERT_TRUE(WaitFor([&] { return Screen() == "MainMenu"; }, 10)) << Screen();
    EXPECT_EQ(LevelManager::instance->level, 1) << "the match was won";
}

// A lost match (the defeat popup), then the special offer taken for a video, the lucky
// wheel spun for one, and the fitting room with the piece the offer gave: every control
// on the way pressed by the one hand, the mannequin turned by the pad's right stick.
TEST_P(FocusPlay, TheOfferTheWheelAndTheFittingRoomArePlayedWithOneHand) {
    // The offer's turn has come at the next visit to the menu.
    platform::PreferenceStore::Global().SetInt("sc", 5);
    Start();
    Choose("Play");
    // The gates go by unanswered: the rival wins.
    WaitForScreen("Defeat", 90);
    ASSERT_TRUE(AdManager::IsRvReady()) << "the offer needs a video";
    Choose("try again");
    WaitForScreen("so");
    DataManager& data = *DataManager::instance;
    const std::size_t pieces = data.部件.size();
    Choose("claim");
    WaitForScreen("MainMenu");
    EXPECT_EQ(data.部件.size(), pieces + 1) << "the offer's piece is in the wardrobe";

    ASSERT_TRUE(WaitFor([] { return AdManager::IsRvReady(); }, 60)) << "a video for the wheel";
    const float diamonds = data.钻石;
    Choose("wheel");
    WaitForScreen("Spin");
    Choose("roll");
    WaitForScreen("MainMenu", 60);
    EXPECT_TRUE(WaitFor([&] { return data.钻石 > diamonds || data.部件.size() > pieces + 1; }, 20))
        << "the wheel paid its prize";

    Choose("room");
    WaitForScreen("Room");
    std::string row;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (Button* b : Focus().Focusable())
                if (b->GetComponent<RoomButton>()) row = b->gameObject().name;
            return !row.empty();
        },
        5))
        << "a theme row for the offer's piece";
    Choose(row);
    auto* orbit = scene->FindObjectOfType<MouseOrbitDemo>(true);
    ASSERT_NE(orbit, nullptr);
    Frames(5);
    if (GetParam() == Hands::Pad) {
        const float facing = orbit->X();
        Stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
        Frames(30);
        Stick(SDL_CONTROLLER_AXIS_RIGHTX, 0);
        const float turned = orbit->X();
        EXPECT_GT(turned - facing, 30) << "the right stick goes round the mannequin";
        Frames(30);
        EXPECT_EQ(orbit->X(), turned) << "and stops with the stick";
    }
    Back();
    WaitForScreen("MainMenu");
}

// The settings: both sound switches and a language, then closed, by the one hand.
TEST_P(FocusPlay, TheSettingsArePlayedWithOneHand) {
    Start();
    Choose("Settings gear");
    WaitForScreen("Settings");
    auto* settings = scene->FindObjectOfType<SettingsPopup>(true);
    Choose("Music");
    EXPECT_FALSE(SoundManager::Instance().MusicOn());
    Choose("Effects");
    EXPECT_FALSE(SoundManager::Instance().EffectsOn());
    Choose("ja");
    EXPECT_EQ(settings->Marked(), "ja");
    Choose("de");
    EXPECT_EQ(settings->Marked(), "de");
    Back();
    WaitForScreen("MainMenu");
    EXPECT_FALSE(settings->gameObject().ActiveSelf());
    EXPECT_EQ(Focused(), "Settings gear") << "the menu keeps where the focus was";
}

INSTANTIATE_TEST_SUITE_P(OneHand, FocusPlay, ::testing::Values(Hands::Keyboard, Hands::Pad),
                         HandsName);

namespace {

// The focus ring on the real screens, drawn off screen at half the canvas (one pixel =
// two canvas units), in the language of the test. With RD_FOCUS_SHOTS set to a folder,
// each picture is saved there as a PNG for a person to look at.
class FocusPictures : public GameSceneEnvironment,
                      public ::testing::WithParamInterface<const char*> {
  protected:
    static constexpr int kW = 540, kH = 960;

    void Key(std::int32_t key) {
        InputEvent e{};
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        UiRoot::Main()->HandleEvent(e);
        scene->Tick(testing_support::kStep);
    }
    std::string Focused() {
        Button* b = UiRoot::Main()->Navigator().Current();
        return b ? b->gameObject().name : "";
    }
    void TabTo(const std::string& name) {
        for (int i = 0; i < 30 && Focused() != name; ++i) Key(SDLK_TAB);
        ASSERT_EQ(Focused(), name);
    }
    bool WaitFor(const std::function<bool()>& what, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !what(); ++i)
            scene->Tick(testing_support::kStep);
        return what();
    }
    // Draws a frame; the share of the band round the focused button (just outside it,
    // where the ring goes) that shows the ring's bright colour, and the share of the
    // ring's dark colour there.
    std::pair<float, float> Ring(const std::string& what) {
        const auto px = DrawFrame();
        if (const char* folder = std::getenv("RD_FOCUS_SHOTS")) {
            EXPECT_TRUE(
                display.SavePng(std::string(folder) + "/" + what + "-" + GetParam() + ".png"));
        }
        Button* b = UiRoot::Main()->Navigator().RingOn();
        if (!b) return {0, 0};
        const UiRect r = b->GetComponent<RectTransform>()->CanvasRect();
        int band = 0, bright = 0, dark = 0;
        auto near = [](std::uint32_t p, Color c) {
            return std::abs(static_cast<int>((p >> 16) & 255) - c.r) < 40 &&
                   std::abs(static_cast<int>((p >> 8) & 255) - c.g) < 40 &&
                   std::abs(static_cast<int>(p & 255) - c.b) < 40;
        };
        // The straight runs of the ring above and below the button.
        for (float x = r.x + 40; x < r.x + r.w - 40; x += 2)
            for (float y : {r.y - 18, r.y + r.h + 18}) {
                const int px0 = static_cast<int>(x / 2), py0 = static_cast<int>(y / 2);
                if (px0 < 0 || py0 < 0 || px0 >= kW || py0 >= kH) continue;
                const std::uint32_t p = px[static_cast<std::size_t>(py0) * kW + px0];
                ++band;
                bright += near(p, UiRenderer::kFocusBright);
            }
        for (float x = r.x + 40; x < r.x + r.w - 40; x += 2)
            for (float y : {r.y - 27, r.y - 9, r.y + r.h + 9, r.y + r.h + 27}) {
                const int px0 = static_cast<int>(x / 2), py0 = static_cast<int>(y / 2);
                if (px0 < 0 || py0 < 0 || px0 >= kW || py0 >= kH) continue;
                dark += near(px[static_cast<std::size_t>(py0) * kW + px0], UiRenderer::kFocusDark);
            }
        return {band ? static_cast<float>(bright) / band : 0,
                band ? static_cast<float>(dark) / (2 * band) : 0};
    }
    void ExpectRing(const std::string& what, const std::string& on) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WaitFor([&] { return Focused() == on; }, 5)) << Focused();
        Run(0.5f);  // the popup's own animation settles
        const auto [bright, dark] = Ring(what);
        EXPECT_GT(bright, 0.9f) << "the bright band round " << on;
        EXPECT_GT(dark, 0.9f) << "the dark bands round " << on;
    }
};

}  // namespace

// Menu, wheel, settings, a gate, the pause screen and the victory popup, each with the
// ring round the focused button, whole, in its own colours.
TEST_P(FocusPictures, TheRingShowsRoundTheFocusOnEveryScreen) {
    ASSERT_TRUE(OpenDisplay(kW, kH));
    platform::Options o;
    o.lang = GetParam();
    ASSERT_TRUE(Build(o, 5));
    HoldRender();
    Run(3.0f);
    ASSERT_TRUE(WaitFor([] { return AdManager::IsRvReady(); }, 30)) << "a video for the wheel";
    Key(SDLK_TAB);  // shows the ring
    ExpectRing("menu", "Play");
    EXPECT_EQ(UiRoot::Main()->Navigator().rightToLeft, std::string(GetParam()) == "ar")
        << "Tab reads the way the language does";
    TabTo("wheel");
    Key(SDLK_RETURN);
    ExpectRing("wheel", "roll");
    Key(SDLK_ESCAPE);
    Run(0.5f);
    TabTo("Settings gear");
    Key(SDLK_RETURN);
    Run(0.5f);
    TabTo("ja");
    ExpectRing("settings", "ja");
    Key(SDLK_ESCAPE);
    Run(0.5f);
    TabTo("Play");
    Key(SDLK_RETURN);
    Game* game = scene->FindObjectOfType<Game>(true);
    for (int gate = 0; gate < 4; ++gate) {
        ASSERT_TRUE(WaitFor([&] { return game->canClick; }, 12));
        if (gate == 1) {
            Key(SDLK_ESCAPE);
            ExpectRing("pause", "Resume");
            Key(SDLK_ESCAPE);
        }
        // The focus starts on the card the reader meets first: the right one in Arabic.
        if (gate == 0) {
            EXPECT_EQ(Focused(), std::string(GetParam()) == "ar" ? "Option3" : "Option1");
        }
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (game->Score.at(k) > game->Score.at(best)) best = k;
        TabTo("Option" + std::to_string(best + 1));
        if (gate == 0) ExpectRing("gate", "Option" + std::to_string(best + 1));
        Key(SDLK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !game->canClick; }, 12));
    }
    ASSERT_TRUE(WaitFor([&] { return Focused() == "WalkOn"; }, 40));
    Key(SDLK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Focused() == "Skip" || Focused() == "Close"; }, 40));
    if (Focused() == "Close") Key(SDLK_RETURN);  // the ad between the two
    ASSERT_TRUE(WaitFor([&] { return Focused() == "Skip"; }, 40));
    Key(SDLK_RETURN);
    ExpectRing("victory", "claim");
}

INSTANTIATE_TEST_SUITE_P(Languages, FocusPictures, ::testing::Values("en", "ar", "ja"),
                         [](const auto& info) { return std::string(info.param); });
