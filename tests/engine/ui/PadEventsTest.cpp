// SDL's own controller and finger events, read by the window's display and handed to a
// small UI as the game's frame loop does. The pads are SDL's virtual ones, which SDL
// reports as game controllers: no hardware needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/DragHandler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRoot.hpp"
#include "support/VirtualPad.hpp"

using namespace engine;

namespace {

using testing_support::VirtualPad;

struct Turner final : DragHandler {
    float dx = 0, dy = 0;
    void OnDrag(float x, float y) override {
        dx += x;
        dy += y;
    }
};

// A window of 270 x 480 points (the suite's dummy video driver), four canvas units a
// point, with a row of three buttons and a stage that turns under a drag.
struct PadEvents : ::testing::Test {
    Display display;
    Scene scene;
    UiRoot* root = nullptr;
    std::map<std::string, int> clicks;
    Turner* stage = nullptr;
    std::vector<InputEvent> seen;

    void SetUp() override {
        // The dummy driver's window never has the keyboard's focus, and SDL holds back a
        // pad's events from a game in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        scene.MakeCurrent();
        GameObject& canvas = scene.CreateObject("Canvas");
        root = &canvas.AddComponent<UiRoot>();
        root->AddKeyListener([this](std::int32_t key) { DialogKeys::HandleKey(*root, key); });
        auto& keys = canvas.AddComponent<DialogKeys>();
        keys.primary = &Make("left", 100, 1400);
        Make("middle", 420, 1400);
        keys.decline = &Make("right", 740, 1400);
        GameObject& s = scene.CreateObject("Stage", &canvas);
        s.AddComponent<RectTransform>().Anchored({0, 0}, 800, 1000, 140, 200);
        s.AddComponent<Image>();
        stage = &s.AddComponent<Turner>();
    }
    void TearDown() override {
        display.Close();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    void Open() {
        Display::Options o;
        o.mode = Display::Mode::Window;
        o.width = 270;
        o.height = 480;
        o.software = true;
        o.vsync = false;
        ASSERT_TRUE(display.Open(o));
    }
    engine::Button& Make(const char* name, float x, float y) {
        GameObject& o = scene.CreateObject(name, &root->gameObject());
        o.AddComponent<RectTransform>().Anchored({0, 0}, 240, 140, x, y);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<engine::Button>();
        const std::string key = name;
        b.AddListener([this, key] { ++clicks[key]; });
        return b;
    }
    // The frame loop's part: what the display reads goes to the UI, then a step.
    void Frame() {
        for (const InputEvent& e : display.PollEvents()) {
            seen.push_back(e);
            root->HandleEvent(e);
        }
        scene.Tick(1.0f / 60);
    }
    void Press(VirtualPad& pad, SDL_GameControllerButton b) {
        pad.Button(b, true);
        Frame();
        pad.Button(b, false);
        Frame();
    }
    int Count(InputEvent::Type type) const {
        int n = 0;
        for (const InputEvent& e : seen) n += e.type == type;
        return n;
    }
    std::string Focus() {
        Button* b = root->Navigator().Current();
        return b ? b->gameObject().name : "(none)";
    }
};

}  // namespace

// A pad there before the window opens, and others plugged in and pulled out while the
// game runs, are all heard: A presses (the primary first, then the ringed button), the
// d-pad and the left stick move the ring, B is Escape; a pad pulled out is closed.
TEST_F(PadEvents, PadsPluggedInAtAnyTimeMoveAndPressTheFocus) {
    VirtualPad first;
    ASSERT_TRUE(first.Attach()) << SDL_GetError();
    Open();
    Frame();
    EXPECT_EQ(Count(InputEvent::Type::PadAdded), 1);
    EXPECT_EQ(display.PadCount(), 1u);

    Press(first, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks["left"], 1) << "A before any ring presses the primary";
    Press(first, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focus(), "middle");
    Press(first, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks["middle"], 1);
    first.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frame();
    EXPECT_EQ(Focus(), "left");
    first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frame();

    first.Detach();
    Frame();
    EXPECT_EQ(Count(InputEvent::Type::PadRemoved), 1);
    EXPECT_EQ(display.PadCount(), 0u);

    VirtualPad second;
    ASSERT_TRUE(second.Attach()) << SDL_GetError();
    Frame();
    EXPECT_EQ(Count(InputEvent::Type::PadAdded), 2);
    Press(second, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(clicks["right"], 1) << "B presses the decline control, as Escape";
    Press(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Press(second, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks["middle"], 2);
    EXPECT_EQ(clicks["left"], 1);
    second.Detach();
    Frame();
}

// The sticks arrive as -1 to 1, right and down positive; the right one turns the stage
// as a drag would, and stops when its pad is pulled out, tilted or not.
TEST_F(PadEvents, TheRightStickTurnsTheStageUntilItsPadIsPulledOut) {
    Open();
    VirtualPad pad;
    ASSERT_TRUE(pad.Attach()) << SDL_GetError();
    Frame();
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    Frame();
    std::map<int, float> last;
    for (const InputEvent& e : seen)
        if (e.type == InputEvent::Type::PadAxis) last[e.control] = e.axis;
    EXPECT_EQ(last[SDL_CONTROLLER_AXIS_RIGHTX], 1.0f);
    EXPECT_EQ(last[SDL_CONTROLLER_AXIS_RIGHTY], -1.0f);
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_NEAR(stage->dx, FocusNavigator::kStickDragSpeed,
                FocusNavigator::kStickDragSpeed * 0.05f);
    EXPECT_NEAR(stage->dy, -FocusNavigator::kStickDragSpeed,
                FocusNavigator::kStickDragSpeed * 0.05f);
    pad.Detach();
    Frame();
    const float held = stage->dx;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(stage->dx, held);
}

// A finger on the screen is the pointer: a tap presses what is under it and hides the
// keys' ring, and a drag on the stage turns it by the finger's travel.
TEST_F(PadEvents, AFingerTapsAndDragsAndHidesTheRing) {
    Open();
    Frame();
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = 3;
        ev.tfinger.x = x / 1080;
        ev.tfinger.y = y / 1920;
        ev.tfinger.pressure = 1;
        ev.tfinger.windowID = SDL_GetWindowID(display.Window());
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
        Frame();
    };
    InputEvent tab{};
    tab.type = InputEvent::Type::KeyDown;
    tab.key = SDLK_TAB;
    root->HandleEvent(tab);
    root->Layout();
    ASSERT_NE(root->Navigator().RingOn(), nullptr);
    finger(SDL_FINGERDOWN, 540, 1470);
    finger(SDL_FINGERUP, 540, 1470);
    EXPECT_EQ(clicks["middle"], 1);
    root->Layout();
    EXPECT_EQ(root->Navigator().RingOn(), nullptr);

    finger(SDL_FINGERDOWN, 500, 600);
    finger(SDL_FINGERMOTION, 600, 640);
    finger(SDL_FINGERMOTION, 700, 600);
    finger(SDL_FINGERUP, 700, 600);
    EXPECT_NEAR(stage->dx, 200, 1);
    EXPECT_NEAR(stage->dy, 0, 1);
}
