// The keyboard's and the gamepads' focus over a small hand-made UI: which buttons take
// it, where each key and pad control moves it, and that a press is a finger's tap.
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/DragHandler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "support/Frames.hpp"

using namespace engine;
using testing_support::RunFor;

namespace {

struct Focus : ::testing::Test {
    Scene scene;
    GameObject& rootObj = scene.CreateObject("Canvas");
    UiRoot& root = rootObj.AddComponent<UiRoot>();
    std::map<std::string, int> clicks;
    int taps = 0;  // the root's tap hook, which every tap runs

    void SetUp() override {
        // As the game binds them: the dialog's controls for Enter, Space and Escape.
        root.AddKeyListener([this](std::int32_t key) { DialogKeys::HandleKey(root, key); });
        root.onButtonTap = [this] { ++taps; };
    }

    GameObject& Panel(const char* name, GameObject& parent, float x, float y, float w, float h) {
        auto& o = scene.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Anchored({0, 0}, w, h, x, y);
        o.AddComponent<Image>();
        return o;
    }
    Button& MakeButton(const char* name, GameObject& parent, float x, float y, float w = 200,
                       float h = 120) {
        auto& b = Panel(name, parent, x, y, w, h).AddComponent<Button>();
        const std::string key = name;
        b.AddListener([this, key] { ++clicks[key]; });
        return b;
    }
    void Key(std::int32_t key, std::uint16_t mod = 0, bool repeat = false) {
        InputEvent e{};
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        e.modifiers = mod;
        e.repeat = repeat;
        root.HandleEvent(e);
    }
    void Pad(InputEvent::Type type, std::int32_t control, float axis = 0, std::int32_t pad = 7) {
        InputEvent e{};
        e.type = type;
        e.pad = pad;
        e.control = control;
        e.axis = axis;
        root.HandleEvent(e);
    }
    void PadPress(std::int32_t button) {
        Pad(InputEvent::Type::PadButtonDown, button);
        Pad(InputEvent::Type::PadButtonUp, button);
    }
    std::string FocusName() {
        Button* b = root.Navigator().Current();
        return b ? b->gameObject().name : "(none)";
    }
    std::string RingName() {
        root.Layout();
        Button* b = root.Navigator().RingOn();
        return b ? b->gameObject().name : "(hidden)";
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (Button* b : root.Navigator().Focusable()) out.push_back(b->gameObject().name);
        return out;
    }
};

}  // namespace

// Rows from the top, each in the reading direction, as a reader meets them; a row is
// what is level with its first button, whatever small steps their tops make. Tab wraps.
TEST_F(Focus, TabRunsTheRowsInReadingOrderMirroredForRightToLeft) {
    struct Case {
        bool rtl;
        std::uint16_t mod;
        std::vector<std::string> after;  // the focus after each Tab
    };
    const Case cases[] = {
        // The first Tab shows the ring where the focus is (no primary: the first button).
        {false, 0, {"a", "b", "c", "d", "e", "f", "a"}},
        {false, KMOD_LSHIFT, {"a", "f", "e", "d", "c", "b", "a"}},
        {true, 0, {"c", "b", "a", "e", "d", "f", "c"}},
        {true, KMOD_RSHIFT, {"c", "f", "d", "e", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rtl ? "rtl" : "ltr") + (c.mod ? " shift" : ""));
        // A fresh screen each time, built out of order on purpose: the tree's order is
        // not the reading order.
        GameObject& screen = Panel("screen", rootObj, 0, 0, 1080, 1920);
        MakeButton("c", screen, 760, 300);
        MakeButton("a", screen, 120, 310);
        MakeButton("b", screen, 440, 290);
        MakeButton("e", screen, 600, 900);
        MakeButton("d", screen, 200, 900);
        MakeButton("f", screen, 400, 1500, 280, 140);
        screen.AddComponent<DialogKeys>();
        root.Navigator().rightToLeft = c.rtl;
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            Key(SDLK_TAB, c.mod);
            seen.push_back(RingName());
        }
        EXPECT_EQ(seen, c.after);
        InputEvent mouse{};
        mouse.type = InputEvent::Type::PointerMove;
        root.HandleEvent(mouse);  // hides the ring for the next case
        scene.Destroy(&screen);
        scene.Tick(1.0f / 60);
    }
}

// The arrows go to the nearest button that way on screen: those level with the focus
// before those off to a side, and nowhere when there is none that way.
TEST_F(Focus, ArrowsGoToTheNearestButtonThatWayOnScreen) {
    GameObject& screen = Panel("screen", rootObj, 0, 0, 1080, 1920);
    // A menu: a gear top left, a big play button, a column of two on the right.
    MakeButton("gear", screen, 40, 40, 140, 120);
    MakeButton("play", screen, 240, 1400, 600, 200);
    MakeButton("room", screen, 880, 700, 160, 160);
    MakeButton("wheel", screen, 880, 1000, 160, 160);
    MakeButton("left", screen, 40, 1450, 160, 120);
    screen.AddComponent<DialogKeys>().primary = screen.Children()[1]->GetComponent<Button>();

    struct Case {
        const char* from;
        std::int32_t key;
        const char* to;
    };
    const Case cases[] = {
        {"play", SDLK_UP, "wheel"},     // the nearest above, though not straight above
        {"play", SDLK_LEFT, "left"},    // level with it
        {"play", SDLK_RIGHT, "wheel"},  // nothing level: the nearest to the right
        {"play", SDLK_DOWN, "play"},    // nothing below
        {"wheel", SDLK_UP, "room"},     // straight above
        {"room", SDLK_UP, "gear"},     {"gear", SDLK_DOWN, "left"},  // straight below, far away
        {"gear", SDLK_RIGHT, "room"},  {"gear", SDLK_LEFT, "gear"},
        {"left", SDLK_RIGHT, "play"},  {"left", SDLK_UP, "gear"},  // straight above, far away
    };
    Key(SDLK_DOWN);  // shows the ring on the primary, and does not move
    EXPECT_EQ(RingName(), "play");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
        while (FocusName() != c.from) Key(SDLK_TAB);
        Key(c.key);
        EXPECT_EQ(FocusName(), c.to);
    }

    // A row: its far end is level with it, a nearer button up the way is not.
    screen.SetActive(false);
    GameObject& row = Panel("row", rootObj, 0, 0, 1080, 1920);
    Button& x = MakeButton("x", row, 100, 800);
    MakeButton("y", row, 700, 800);
    MakeButton("z", row, 330, 600);
    row.AddComponent<DialogKeys>().primary = &x;
    Key(SDLK_RIGHT);
    EXPECT_EQ(FocusName(), "y");
}

// Only the topmost screen's buttons take the focus, and only those a tap would press;
// the focus starts on the screen's primary. A screen keeps where the player left the
// focus while a popup is over it; one that went away starts afresh when it comes back.
TEST_F(Focus, OnlyTheTopmostScreensPressableButtonsTakeTheFocusFromItsPrimary) {
    GameObject& menu = Panel("menu", rootObj, 0, 0, 1080, 1920);
    MakeButton("gear", menu, 40, 40);
    Button& play = MakeButton("play", menu, 400, 1500);
    menu.AddComponent<DialogKeys>().primary = &play;
    EXPECT_EQ(FocusName(), "play");
    Key(SDLK_TAB);  // shows the ring on play
    Key(SDLK_TAB);  // and wraps round to the gear
    EXPECT_EQ(FocusName(), "gear");

    GameObject& popupObj = Panel("popup", rootObj, 100, 400, 880, 1000);
    View& popup = popupObj.AddComponent<View>();
    auto& keys = popupObj.AddComponent<DialogKeys>();
    // A tap-anywhere backdrop under the popup's controls, its middle left bare.
    MakeButton("backdrop", popupObj, -100, -400, 1080, 1700);
    Button& claim = MakeButton("claim", popupObj, 100, 700);
    keys.primary = &claim;
    MakeButton("close", popupObj, 660, 40);
    Button& off = MakeButton("off", popupObj, 100, 300);
    off.interactable = false;
    MakeButton("covered", popupObj, 500, 500);
    Panel("cover", popupObj, 450, 450, 300, 300);

    RunFor(scene, 0.5f);

    EXPECT_EQ(Names(), (std::vector<std::string>{"close", "claim"}))
        << "neither the menu below, a disabled button, a covered one nor a backdrop";
    EXPECT_EQ(FocusName(), "claim");
    Key(SDLK_UP);
    EXPECT_EQ(FocusName(), "close");
    popup.Hide();
    RunFor(scene, 0.5f);
    EXPECT_EQ(FocusName(), "gear") << "the menu keeps where the player left it";

    popup.Show();
    RunFor(scene, 0.5f);
    EXPECT_EQ(FocusName(), "claim");
    Key(SDLK_UP);
    EXPECT_EQ(FocusName(), "close");
    popup.Hide();
    RunFor(scene, 0.5f);
    popup.Show();
    RunFor(scene, 0.5f);
    EXPECT_EQ(FocusName(), "claim") << "a screen shown again starts on its primary";
}

// With the ring showing, Enter or Space taps the focused button (the tap hook runs, the
// button clicks once, a held key does not repeat); hidden, they keep pressing the
// dialog's primary as before. The mouse and fingers hide the ring; the keys' own taps
// do not.
TEST_F(Focus, EnterTapsTheRingedButtonAndTheMouseHidesTheRing) {
    GameObject& dialog = Panel("dialog", rootObj, 0, 0, 1080, 1920);
    Button& ok = MakeButton("ok", dialog, 100, 800);
    MakeButton("other", dialog, 700, 800);
    dialog.AddComponent<DialogKeys>().primary = &ok;

    Key(SDLK_RETURN);
    EXPECT_EQ(clicks["ok"], 1);
    EXPECT_EQ(RingName(), "(hidden)") << "a press alone shows no ring";
    Key(SDLK_RIGHT);
    EXPECT_EQ(RingName(), "ok") << "the first arrow shows the ring where the focus is";
    Key(SDLK_RIGHT);
    EXPECT_EQ(RingName(), "other");
    for (std::int32_t key : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER}) Key(key);
    Key(SDLK_RETURN, 0, true);
    EXPECT_EQ(clicks["other"], 3);
    EXPECT_EQ(clicks["ok"], 1);
    EXPECT_EQ(taps, 4) << "each press is a tap through the root";
    EXPECT_EQ(RingName(), "other") << "the keys' own taps keep the ring";

    for (InputEvent::Type pointer :
         {InputEvent::Type::PointerMove, InputEvent::Type::PointerDown, InputEvent::Type::Wheel}) {
        Key(SDLK_LEFT);
        ASSERT_NE(RingName(), "(hidden)");
        InputEvent e{};
        e.type = pointer;
        e.x = e.y = 10;
        root.HandleEvent(e);
        EXPECT_EQ(RingName(), "(hidden)") << static_cast<int>(pointer);
    }
    Key(SDLK_RIGHT);
    Key(SDLK_RIGHT);
    InputEvent mouse{};
    mouse.type = InputEvent::Type::PointerMove;
    root.HandleEvent(mouse);
    Key(SDLK_RETURN);
    EXPECT_EQ(clicks["ok"], 2) << "hidden, Enter is the dialog's again";
    EXPECT_EQ(clicks["other"], 3);
}

// A list's rows scrolled out of view take the focus too: the list scrolls the row into
// view, and Enter presses it there.
TEST_F(Focus, TheFocusScrollsAListToTheRowItReaches) {
    GameObject& screen = Panel("screen", rootObj, 0, 0, 1080, 1920);
    screen.AddComponent<DialogKeys>();
    GameObject& viewport = Panel("viewport", screen, 100, 400, 800, 500);
    viewport.AddComponent<RectMask>();
    auto& list = viewport.AddComponent<ScrollRect>();
    GameObject& content = scene.CreateObject("content", &viewport);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {1, 0};
    contentRect.pivot = {0.5f, 0};
    contentRect.size = {0, 0};
    content.AddComponent<VerticalStack>().spacing = 20;
    list.content = &contentRect;
    const char* rows[] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"};
    for (const char* r : rows) MakeButton(r, content, 100, 0, 600, 140);

    EXPECT_EQ(Names().size(), 8u) << "rows out of view are reachable";
    Key(SDLK_DOWN);  // shows
    for (int i = 1; i < 8; ++i) {
        Key(SDLK_DOWN);
        ASSERT_EQ(FocusName(), rows[i]);
        const UiRect& r =
            root.Navigator().Current()->gameObject().GetComponent<RectTransform>()->CanvasRect();
        EXPECT_GE(r.y, 400 - 0.5f) << rows[i];
        EXPECT_LE(r.y + r.h, 900 + 0.5f) << rows[i];
    }
    EXPECT_GT(list.Offset(), 0);
    Key(SDLK_RETURN);
    EXPECT_EQ(clicks["r7"], 1);
    for (int i = 0; i < 7; ++i) Key(SDLK_UP);
    EXPECT_EQ(FocusName(), "r0");
    EXPECT_EQ(list.Offset(), 0);

    // The wheel scrolls the row away and hides the ring; the next key brings both back.
    InputEvent wheel{};
    wheel.type = InputEvent::Type::Wheel;
    wheel.x = 500;
    wheel.y = 600;
    wheel.wheel = -3;
    root.HandleEvent(wheel);
    ASSERT_GT(list.Offset(), 0);
    ASSERT_EQ(RingName(), "(hidden)");
    Key(SDLK_DOWN);
    EXPECT_EQ(RingName(), "r0");
    EXPECT_EQ(list.Offset(), 0);
    Key(SDLK_SPACE);
    EXPECT_EQ(clicks["r0"], 1);
}

// The pad plays as the keys do: the d-pad and the left stick move (a stick once per
// push), the shoulders go through the reading order, A presses the ringed button, B is
// Escape, Start presses the screen's pause control.
TEST_F(Focus, PadButtonsAndTheLeftStickPlayAsTheKeys) {
    GameObject& screen = Panel("screen", rootObj, 0, 0, 1080, 1920);
    Button& a = MakeButton("a", screen, 100, 800);
    MakeButton("b", screen, 400, 800);
    MakeButton("c", screen, 700, 800);
    MakeButton("below", screen, 400, 1200);
    auto& keys = screen.AddComponent<DialogKeys>();
    keys.primary = &a;
    keys.decline = &MakeButton("back", screen, 40, 40);
    keys.pause = &MakeButton("pause", screen, 880, 40);

    PadPress(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks["a"], 1) << "A with no ring yet presses the primary";
    EXPECT_EQ(RingName(), "a") << "and shows the ring";
    PadPress(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(FocusName(), "b");
    PadPress(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(FocusName(), "below");
    PadPress(SDL_CONTROLLER_BUTTON_DPAD_UP);
    PadPress(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(FocusName(), "c");
    PadPress(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    PadPress(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(FocusName(), "a");
    PadPress(SDL_CONTROLLER_BUTTON_A);
    PadPress(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    PadPress(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks["a"], 2);
    EXPECT_EQ(clicks["b"], 1);
    PadPress(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(clicks["back"], 1);
    PadPress(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(clicks["pause"], 1);
    Key(SDLK_PAUSE);
    EXPECT_EQ(clicks["pause"], 2);
    EXPECT_EQ(FocusName(), "b");

    // The stick: a push moves once however far it goes; back near the middle, it may
    // move again. The larger of its two tilts says which way.
    struct Tilt {
        std::int32_t axis;
        float value;
        const char* focus;
    };
    const Tilt tilts[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, "b"},   // not far enough
        {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, "c"},   // pushed
        {SDL_CONTROLLER_AXIS_LEFTX, 1.0f, "c"},   // still the same push
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, "c"},   // not back yet
        {SDL_CONTROLLER_AXIS_LEFTX, 0.1f, "c"},   // back
        {SDL_CONTROLLER_AXIS_LEFTX, -0.9f, "b"},  // a new push
        {SDL_CONTROLLER_AXIS_LEFTY, 0.95f, "b"},  // round the rim without coming back
        {SDL_CONTROLLER_AXIS_LEFTX, 0.0f, "b"},      {SDL_CONTROLLER_AXIS_LEFTY, 0.0f, "b"},
        {SDL_CONTROLLER_AXIS_LEFTY, 0.95f, "below"}, {SDL_CONTROLLER_AXIS_LEFTY, 0.0f, "below"},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.7f, "b"},
    };
    for (const Tilt& t : tilts) {
        Pad(InputEvent::Type::PadAxis, t.axis, t.value);
        EXPECT_EQ(FocusName(), t.focus) << t.axis << " at " << t.value;
    }
}

namespace {
struct Turner final : DragHandler {
    float dx = 0, dy = 0;
    void OnDrag(float x, float y) override {
        dx += x;
        dy += y;
    }
};
}  // namespace

// The right stick drags the topmost screen's drag handler each frame by how far it is
// tilted, as a finger dragging it would; a stick at rest, or a pad pulled out, drags
// nothing.
TEST_F(Focus, TheRightStickDragsTheScreensHandlerUntilThePadGoes) {
    GameObject& room = Panel("room", rootObj, 0, 0, 1080, 1920);
    room.AddComponent<DialogKeys>();
    Turner& turner = Panel("stage", room, 100, 200, 880, 1000).AddComponent<Turner>();
    GameObject& other = Panel("hidden room", rootObj, 0, 0, 10, 10);
    Turner& elsewhere = other.AddComponent<Turner>();
    other.SetActive(false);

    Pad(InputEvent::Type::PadAxis, SDL_CONTROLLER_AXIS_RIGHTX, 0.2f);  // drift
    RunFor(scene, 0.5f);
    EXPECT_EQ(turner.dx, 0);
    Pad(InputEvent::Type::PadAxis, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    Pad(InputEvent::Type::PadAxis, SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);
    RunFor(scene, 1.0f);
    // Fully tilted, a second drags the speed's worth of canvas units.
    EXPECT_NEAR(turner.dx, FocusNavigator::kStickDragSpeed,
                FocusNavigator::kStickDragSpeed * 0.05f);
    EXPECT_NEAR(turner.dy, -FocusNavigator::kStickDragSpeed,
                FocusNavigator::kStickDragSpeed * 0.05f);
    EXPECT_EQ(elsewhere.dx, 0);
    const float held = turner.dx;
    Pad(InputEvent::Type::PadRemoved, 0);
    RunFor(scene, 0.5f);
    EXPECT_EQ(turner.dx, held) << "a pad pulled out tilted lets go";
}
