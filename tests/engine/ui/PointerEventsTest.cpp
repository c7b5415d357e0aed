// SDL's own mouse and finger events, pushed into SDL's queue, read by the window's
// display and handed to a real button, as the game's frame loop does: a tap is a press
// and a release over the same button, and nothing less.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRoot.hpp"

using namespace engine;

namespace {

// A window of 270 x 480 points (the suite's dummy video driver), four canvas units a
// point, with one button over the canvas rectangle (240, 800) to (840, 1100).
struct PointerEvents : ::testing::Test {
    static constexpr float kW = 270, kH = 480;

    Display display;
    Scene scene;
    UiRoot* root = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        Display::Options o;
        o.mode = Display::Mode::Window;
        o.width = static_cast<int>(kW);
        o.height = static_cast<int>(kH);
        o.software = true;
        o.vsync = false;
        ASSERT_TRUE(display.Open(o));
        display.PollEvents();  // the window's own arrival
        scene.MakeCurrent();
        GameObject& canvas = scene.CreateObject("Canvas");
        root = &canvas.AddComponent<UiRoot>();
        GameObject& b = scene.CreateObject("Play", &canvas);
        b.AddComponent<RectTransform>().Anchored({0, 0}, 600, 300, 240, 800);
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
    }

    // Window points of a canvas point.
    static float PointX(float canvasX) { return canvasX / 4; }
    static float PointY(float canvasY) { return canvasY / 4; }

    enum class Act { MouseDown, MouseUp, MouseMove, FingerDown, FingerUp, FingerMove };
    struct Step {
        Act act;
        float x, y;  // canvas units
        std::uint8_t button = SDL_BUTTON_LEFT;
        SDL_FingerID finger = 1;
        std::uint32_t mouse = 0;  // the mouse's id: SDL_TOUCH_MOUSEID for touch-made ones
    };

    void Push(const Step& s) {
        SDL_Event ev{};
        const Uint32 window = SDL_GetWindowID(display.Window());
        switch (s.act) {
            case Act::MouseDown:
            case Act::MouseUp:
                ev.type = s.act == Act::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                ev.button.windowID = window;
                ev.button.which = s.mouse;
                ev.button.button = s.button;
                ev.button.state = s.act == Act::MouseDown ? SDL_PRESSED : SDL_RELEASED;
                ev.button.clicks = 1;
                ev.button.x = static_cast<Sint32>(PointX(s.x));
                ev.button.y = static_cast<Sint32>(PointY(s.y));
                break;
            case Act::MouseMove:
                ev.type = SDL_MOUSEMOTION;
                ev.motion.windowID = window;
                ev.motion.which = s.mouse;
                ev.motion.state = SDL_BUTTON_LMASK;
                ev.motion.x = static_cast<Sint32>(PointX(s.x));
                ev.motion.y = static_cast<Sint32>(PointY(s.y));
                break;
            case Act::FingerDown:
            case Act::FingerUp:
            case Act::FingerMove:
                ev.type = s.act == Act::FingerDown ? SDL_FINGERDOWN
                          : s.act == Act::FingerUp ? SDL_FINGERUP
                                                   : SDL_FINGERMOTION;
                ev.tfinger.touchId = 1;
                ev.tfinger.fingerId = s.finger;
                ev.tfinger.x = s.x / 1080;  // touch is in fractions of the window
                ev.tfinger.y = s.y / 1920;
                ev.tfinger.pressure = 1;
                ev.tfinger.windowID = window;
                break;
        }
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    // The frame loop's part: what the display reads goes to the UI.
    void Deliver() {
        for (const InputEvent& e : display.PollEvents()) root->HandleEvent(e);
    }
};

constexpr float kInX = 540, kInY = 950;   // the button's middle
constexpr float kOutX = 540, kOutY = 300;  // well above it

}  // namespace

TEST_F(PointerEvents, AButtonClicksOnceForAPressAndReleaseOverIt) {
    using A = Act;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int clicks;
        bool heldAfter;  // the button shows pressed at the end
    };
    const Case cases[] = {
        {"mouse press and release", {{A::MouseDown, kInX, kInY}, {A::MouseUp, kInX, kInY}}, 1,
         false},
        {"mouse press alone", {{A::MouseDown, kInX, kInY}}, 0, true},
        {"mouse release alone", {{A::MouseUp, kInX, kInY}}, 0, false},
        {"mouse released outside",
         {{A::MouseDown, kInX, kInY}, {A::MouseMove, kOutX, kOutY}, {A::MouseUp, kOutX, kOutY}},
         0,
         false},
        {"mouse pressed outside, released over it",
         {{A::MouseDown, kOutX, kOutY}, {A::MouseMove, kInX, kInY}, {A::MouseUp, kInX, kInY}},
         0,
         false},
        {"mouse wanders off and back",
         {{A::MouseDown, kInX, kInY},
          {A::MouseMove, kOutX, kOutY},
          {A::MouseMove, kInX + 100, kInY},
          {A::MouseUp, kInX + 100, kInY}},
         1,
         false},
        {"right button",
         {{A::MouseDown, kInX, kInY, SDL_BUTTON_RIGHT}, {A::MouseUp, kInX, kInY, SDL_BUTTON_RIGHT}},
         0,
         false},
        {"two clicks",
         {{A::MouseDown, kInX, kInY},
          {A::MouseUp, kInX, kInY},
          {A::MouseDown, kInX - 200, kInY + 100},
          {A::MouseUp, kInX - 200, kInY + 100}},
         2,
         false},
        {"a touch's copy as a mouse",
         {{A::MouseDown, kInX, kInY, SDL_BUTTON_LEFT, 1, SDL_TOUCH_MOUSEID},
          {A::MouseUp, kInX, kInY, SDL_BUTTON_LEFT, 1, SDL_TOUCH_MOUSEID}},
         0,
         false},
        {"finger down and up", {{A::FingerDown, kInX, kInY}, {A::FingerUp, kInX, kInY}}, 1, false},
        {"finger down alone", {{A::FingerDown, kInX, kInY}}, 0, true},
        {"finger up alone", {{A::FingerUp, kInX, kInY}}, 0, false},
        {"finger slides off",
         {{A::FingerDown, kInX, kInY}, {A::FingerMove, kOutX, kOutY}, {A::FingerUp, kOutX, kOutY}},
         0,
         false},
        // The first finger down is the pointer: a second one lifting ends nothing.
        {"second finger",
         {{A::FingerDown, kInX, kInY, 0, 1},
          {A::FingerDown, kOutX, kOutY, 0, 2},
          {A::FingerUp, kOutX, kOutY, 0, 2}},
         0,
         true},
        {"second finger, then the first lifts",
         {{A::FingerDown, kInX, kInY, 0, 1},
          {A::FingerDown, kOutX, kOutY, 0, 2},
          {A::FingerUp, kOutX, kOutY, 0, 2},
          {A::FingerUp, kInX, kInY, 0, 1}},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        // Each step as its own frame, as events spread over frames arrive.
        for (const Step& s : c.steps) {
            Push(s);
            Deliver();
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(button->IsPressed(), c.heldAfter);
        // Let go of whatever is still held, away from the button, for the next case.
        Push({A::MouseUp, kOutX, kOutY});
        Push({A::FingerUp, kOutX, kOutY, 0, 1});
        Deliver();
        ASSERT_FALSE(button->IsPressed());
    }
}

// The same taps all in one frame's queue: the order of press and release is kept.
TEST_F(PointerEvents, PressAndReleaseInOneFrameClickOnce) {
    Push({Act::MouseDown, kInX, kInY});
    Push({Act::MouseUp, kInX, kInY});
    Push({Act::FingerDown, kInX, kInY});
    Push({Act::FingerUp, kInX, kInY});
    Deliver();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button->IsPressed());
}
