/*
 * Drives the canvas UI through UiRoot with made-up taps, pointer moves, typed text and keys, and
 * checks which control answers. The fixture holds one Scene with a canvas object; tests hang
 * panels and buttons below it, and a later sibling lies over an earlier one. Button presses are
 * counted through int pointers held by the listeners, so results are read from plain locals. Where
 * showing, hiding or closing takes time, RunFor steps the scene before the result is checked.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "support/Frames.hpp"

using namespace engine;
using testing_support::RunFor;

namespace {

struct UiFixture : ::testing::Test {
    // Members are initialised in declaration order: the canvas object needs the scene, and the
    // UiRoot needs that object, so these three lines must keep their order.
    Scene scene;
    GameObject& rootObj = scene.CreateObject("Canvas");
    UiRoot& root = rootObj.AddComponent<UiRoot>();

    // x and y count from the parent's top-left corner, because the anchor is {0, 0}; a panel at
    // (100, 400) holding a child at (300, 700) puts that child at (400, 1100) on the canvas.
    GameObject& Panel(const char* name, GameObject& parent, float x, float y, float w, float h) {
        auto& o = scene.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Anchored({0, 0}, w, h, x, y);
        o.AddComponent<Image>();
        return o;
    }
    // The listener keeps the raw pointer, so the caller's counter must outlive every press sent to
    // this button.
    Button& MakeButton(const char* name, GameObject& parent, float x, float y, int* clicks) {
        auto& o = Panel(name, parent, x, y, 200, 120);
        auto& b = o.AddComponent<Button>();
        b.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // The registry is static and would otherwise carry a template registered by one test into the
    // next.
    void TearDown() override { PopupRegistry::Clear(); }
};

}  // namespace

TEST_F(UiFixture, TapGoesToTopmostInteractableButton) {
    int under = 0, over = 0;
    // Buttons are 200 x 120, so this one covers x 100 to 300 and y 100 to 220, and the next x 150
    // to 350 and y 150 to 270. (200, 200) lies in both, (110, 110) in this one only.
    MakeButton("under", rootObj, 100, 100, &under);
    Button& top = MakeButton("over", rootObj, 150, 150, &over);
    root.Tap(200, 200);  // both overlap here; the later sibling is on top
    root.Tap(110, 110);  // only the first
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    top.interactable = false;
    root.Tap(200, 200);
    EXPECT_EQ(under, 1) << "a disabled button still covers what is below it";
    EXPECT_EQ(over, 1);

    // A panel drawn over everything (a popup's backdrop) blocks taps below.
    Panel("blocker", rootObj, 0, 0, 1080, 1920);
    // The same point pressed the lower button earlier, so an unchanged count shows that the panel
    // took the tap.
    root.Tap(110, 110);
    EXPECT_EQ(under, 1);
}

TEST_F(UiFixture, TapOnChildGraphicPressesParentButtonAndReleaseMustStayOnIt) {
    int clicks = 0;
    Button& b = MakeButton("card", rootObj, 0, 0, &clicks);
    // The icon has no Button of its own and covers (30, 30), so the press has to find its way up
    // to the card.
    auto& label = Panel("icon", b.gameObject(), 10, 10, 50, 50);
    (void)label;
    root.Tap(30, 30);
    EXPECT_EQ(clicks, 1);

    InputEvent down{};
    down.type = InputEvent::Type::PointerDown;
    down.x = down.y = 30;
    root.HandleEvent(down);
    EXPECT_TRUE(b.IsPressed());
    // The copy keeps y at 30, so only the sideways slide takes the release outside the 200 wide
    // card.
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    up.x = 900;  // slid off before letting go
    root.HandleEvent(up);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.IsPressed());
}

// The pointer lights up only the button a tap would press there: the topmost, and not
// one that is covered or disabled.
TEST_F(UiFixture, HoverFollowsThePointerToTheButtonATapWouldPress) {
    int clicks = 0;
    Button& under = MakeButton("under", rootObj, 100, 100, &clicks);
    Button& over = MakeButton("over", rootObj, 150, 150, &clicks);
    auto move = [&](float x, float y) {
        InputEvent e{};
        e.type = InputEvent::Type::PointerMove;
        e.x = x;
        e.y = y;
        root.HandleEvent(e);
    };
    // Rows run in order on the same two buttons, so each also checks that the previous highlight
    // was cleared; the last returns to the first point after leaving both.
    struct Case {
        float x, y;
        bool under, over;
    } cases[] = {
        {110, 110, true, false},
        {200, 200, false, true},  // both overlap: the later sibling is on top
        {900, 900, false, false},
        {110, 110, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        move(c.x, c.y);
        EXPECT_EQ(under.IsHovered(), c.under);
        EXPECT_EQ(over.IsHovered(), c.over);
    }
    over.interactable = false;
    // The lower button is still lit from the last row, so this move has to switch it off as well.
    move(200, 200);
    EXPECT_FALSE(over.IsHovered());
    EXPECT_FALSE(under.IsHovered()) << "a covered button lights up through the cover";
    EXPECT_EQ(clicks, 0) << "hovering is not tapping";
}

TEST_F(UiFixture, ScaleAndAnchorsPlaceChildren) {
    auto& panel = scene.CreateObject("panel", &rootObj);
    panel.AddComponent<RectTransform>().Centered(400, 200);
    panel.transform.localScale = {0.5f, 0.5f, 1};
    auto& corner = scene.CreateObject("corner", &panel);
    auto& rt = corner.AddComponent<RectTransform>();
    rt.Anchored({1, 1}, 40, 40);  // bottom-right corner of the panel
    corner.AddComponent<Image>();
    // No frame runs in this test, so the layout is worked out by hand before the rectangle is
    // read.
    root.Layout();
    const UiRect& r = rt.CanvasRect();
    // Panel is 200 x 100 on screen around the centre (540, 960).
    EXPECT_FLOAT_EQ(r.x + r.w, 640);
    // Half of the scaled height below the centre: 960 + 50 = 1010, as 540 + 100 = 640 across. The
    // child inherits the scale too, so its 40 becomes 20.
    EXPECT_FLOAT_EQ(r.y + r.h, 1010);
    EXPECT_FLOAT_EQ(r.w, 20);
}

TEST(ImageFill, ClampsToUnitRange) {
    Scene scene;
    auto& img = scene.CreateObject("bar").AddComponent<Image>();
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}}) {
        img.SetFillAmount(in);
        EXPECT_EQ(img.FillAmount(), out);
    }
}

TEST_F(UiFixture, NamedPopupsSpawnFreshCopiesAndUnknownNamesGiveNothing) {
    struct Counter : Component {
        int value = 0;
    };
    // Inside the builder, root is the new copy's own object and hides the fixture's UiRoot of the
    // same name.
    PopupRegistry::Register("Broad", Template{"", [](GameObject& root) {
                                                  root.AddComponent<Counter>();
                                                  root.AddComponent<Image>();
                                              }});
    std::vector<std::string> warnings;
    auto previous = platform::SetLogSink(
        [&](platform::LogLevel, std::string_view m) { warnings.emplace_back(m); });
    EXPECT_EQ(PopupRegistry::Get("Nope"), nullptr);
    // Put back before the ASSERT below, which may leave the test early; the temporary sink refers
    // to the local warnings vector and must not outlive it.
    platform::SetLogSink(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Nope"), std::string::npos);

    Popup* a = PopupRegistry::Get("Broad");
    ASSERT_NE(a, nullptr);
    // Changes the first copy only; a second copy sharing its state would show 5 instead of 0.
    a->GetComponent<Counter>()->value = 5;
    Popup* b = PopupRegistry::Get("Broad");
    EXPECT_NE(a, b);
    EXPECT_EQ(b->GetComponent<Counter>()->value, 0) << "each copy starts from the template";
    // Get is given no parent, yet the copy has to end up directly below the canvas object.
    EXPECT_EQ(&a->gameObject().Parent()->transform, &rootObj.transform);

    a->Show();
    scene.timeScale = 0;  // popups animate on real time
    RunFor(scene, 0.5f);
    EXPECT_FLOAT_EQ(a->GetComponent<CanvasGroup>()->alpha, 1.0f);
    // The Ref turns false once the object is gone, whereas the plain pointer a must not be used
    // after the frames that follow Close.
    Ref<GameObject> ref(a->gameObject());
    a->Close();
    RunFor(scene, 0.5f);
    EXPECT_FALSE(ref) << "closing removes the copy";
}

TEST_F(UiFixture, ViewShowHideAndShowWhenShown) {
    auto& menu = scene.CreateObject("MainMenu", &rootObj);
    menu.AddComponent<RectTransform>().Stretch();
    auto& view = menu.AddComponent<View>();
    view.Show();
    RunFor(scene, 0.5f);
    EXPECT_TRUE(view.IsShown());
    view.Show();  // already shown: stays shown, no replay
    EXPECT_FALSE(view.IsAnimating());
    view.Hide();
    // Hiding counts at once, before any frame has run; the object itself is checked for being
    // inactive only after half a second.
    EXPECT_FALSE(view.IsShown());
    RunFor(scene, 0.5f);
    EXPECT_FALSE(menu.ActiveSelf());
    view.Show();
    EXPECT_TRUE(menu.ActiveSelf());
}

TEST_F(UiFixture, TextFieldTakesTypingAfterTap) {
    auto& o = Panel("name", rootObj, 0, 0, 600, 140);
    auto& field = o.AddComponent<InputField>();
    field.characterLimit = 4;
    std::vector<std::string> changes;
    field.AddChangeListener([&](const std::string& s) { changes.push_back(s); });
    // The tap gives the field the focus, which the typed text below relies on to reach it.
    root.Tap(10, 10);
    EXPECT_TRUE(field.IsFocused());
    InputEvent typed{};
    typed.type = InputEvent::Type::TextInput;
    typed.text = "Zoë 名字";
    root.HandleEvent(typed);
    // Four characters are kept out of six. They take five bytes in UTF-8, so a limit of four bytes
    // would have lost the space.
    EXPECT_EQ(field.Text(), "Zoë ") << "the limit counts characters, not bytes";
    InputEvent back{};
    back.type = InputEvent::Type::KeyDown;
    back.key = SDLK_BACKSPACE;
    root.HandleEvent(back);
    // The first backspace removed the space; this one must remove both bytes of the ë together.
    root.HandleEvent(back);
    EXPECT_EQ(field.Text(), "Zo");
    // One change for the whole typed string, however many characters it held, and one for each
    // backspace.
    EXPECT_EQ(changes.size(), 3u);
}

// Two dialogs stacked: the keys go to the one on top; once it hides they fall to the
// one below.
TEST_F(UiFixture, DialogKeysPressTheTopmostShownDialogsControls) {
    int menuPlay = 0, claim = 0, close = 0;
    GameObject& menu = Panel("menu", rootObj, 0, 0, 1080, 1920);
    menu.AddComponent<DialogKeys>().primary = &MakeButton("play", menu, 400, 1500, &menuPlay);
    GameObject& popupObj = Panel("popup", rootObj, 100, 400, 880, 1000);
    View& popup = popupObj.AddComponent<View>();
    auto& keys = popupObj.AddComponent<DialogKeys>();
    keys.primary = &MakeButton("claim", popupObj, 300, 700, &claim);
    keys.decline = &MakeButton("close", popupObj, 700, 50, &close);
    RunFor(scene, 0.5f);

    struct Case {
        std::int32_t key;
        int claim, close;
    };
    // The expected counts are running totals, since the counters are not reset between rows: three
    // keys press the primary control, then Escape the decline one.
    for (const Case& c : {Case{SDLK_RETURN, 1, 0}, Case{SDLK_SPACE, 2, 0},
                          Case{SDLK_KP_ENTER, 3, 0}, Case{SDLK_ESCAPE, 3, 1}}) {
        EXPECT_TRUE(DialogKeys::HandleKey(root, c.key)) << c.key;
        EXPECT_EQ(claim, c.claim) << c.key;
        EXPECT_EQ(close, c.close) << c.key;
    }
    EXPECT_FALSE(DialogKeys::HandleKey(root, SDLK_a));
    EXPECT_EQ(menuPlay, 0) << "the menu lies under the popup";

    // No frame is run between hiding and the next key, so the handover to the menu has to be
    // immediate.
    popup.Hide();  // from its first hiding frame the popup takes neither keys nor taps
    EXPECT_TRUE(DialogKeys::HandleKey(root, SDLK_RETURN));
    EXPECT_EQ(menuPlay, 1);
    EXPECT_FALSE(DialogKeys::HandleKey(root, SDLK_ESCAPE)) << "the menu has no decline control";
    EXPECT_EQ(claim, 3);
}

// The key presses a control like a finger: one covered by another panel, or not
// pressable, stays unpressed, and the dialog still keeps the keys from those below.
TEST_F(UiFixture, DialogKeysNeverPressACoveredOrDisabledControl) {
    int below = 0, claim = 0;
    GameObject& lower = Panel("lower", rootObj, 0, 0, 1080, 1920);
    lower.AddComponent<DialogKeys>().primary = &MakeButton("below", lower, 400, 1500, &below);
    GameObject& dialog = Panel("dialog", rootObj, 100, 400, 880, 1000);
    Button& button = MakeButton("claim", dialog, 300, 700, &claim);
    dialog.AddComponent<DialogKeys>().primary = &button;
    // Within the dialog it spans x 250 to 650 and y 650 to 950, which encloses the whole button at
    // x 300 to 500 and y 700 to 820.
    Panel("cover", dialog, 250, 650, 400, 300);  // drawn over the claim button

    // False means that nothing was pressed, not that the key was passed on: the count for the
    // lower dialog must stay 0 too.
    EXPECT_FALSE(DialogKeys::HandleKey(root, SDLK_RETURN));
    // The cover was the last child added, so it is the one at the back of the list. The tick gives
    // its removal a frame to take effect, leaving the disabled flag as the only obstacle for the
    // next key.
    scene.Destroy(dialog.Children().back());
    scene.Tick(1.0f / 60);
    button.interactable = false;
    EXPECT_FALSE(DialogKeys::HandleKey(root, SDLK_RETURN));
    EXPECT_EQ(claim, 0);
    EXPECT_EQ(below, 0);
    button.interactable = true;
    EXPECT_TRUE(DialogKeys::HandleKey(root, SDLK_RETURN));
    EXPECT_EQ(claim, 1);
}
