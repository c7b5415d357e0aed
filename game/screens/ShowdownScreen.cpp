/*
 * Builds the showdown panel on a view the caller supplies and registers the skip popup. The
 * panel's buttons pass their taps to the EndAction on the view's root, which also holds the timer
 * bar and the time limit. The popup is separate: its template captures nothing from the panel and
 * makes a Skip controller when it is spawned.
 */
#include "game/screens/ShowdownScreen.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/match/EndAction.hpp"
#include "game/match/Skip.hpp"
#include "game/screens/AdScreens.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"
#include "game/services/RtlLayout.hpp"

using engine::Color;
using engine::GameObject;
using uibuild::Badge;
using uibuild::Box;
using uibuild::Label;
using uibuild::Panel;

namespace {

const Color kPanel(60, 24, 92, 210);
const Color kWalk = Color::Hex(0x3CC98A);
const Color kAttack = Color::Hex(0xFF5FA2);
const Color kBarBack(40, 16, 60, 180);
const Color kBarFill = Color::Hex(0xFFD23F);
const Color kDim(20, 8, 32, 150);

}  // namespace

EndActionPanel BuildEndActionPanel(engine::View& view, float maxTime) {
    GameObject& root = view.gameObject();
    engine::Scene::BuildScope build(root.scene());
    EndActionPanel s;
    EndAction& panel = root.AddComponent<EndAction>();
    s.panel = &panel;
    panel.Maxtime = maxTime;

    // Clear of the banner strip along the bottom.
    GameObject& box = Box(root, "Panel", 40, 1110, 1000, 620);
    Panel(box, kPanel, 44);  // catches taps that miss the buttons
    Label(Box(box, "Title", 0, 30, 1000, 110), "", 68, labels::kShowdown);

    GameObject& bar = Box(box, "Line", 60, 160, 880, 44);
    Panel(bar, kBarBack, 22, false).raycastTarget = false;
    auto& fill = Panel(Box(bar, "Fill", 0, 0, 880, 44), kBarFill, 22, false);
    // The bar is cut by its fill amount, so its box keeps the full 880 width while time runs down.
    fill.fillMethod = engine::Image::Fill::Horizontal;
    fill.raycastTarget = false;
    // Two members differ only in case: `line` is the moving fill, `Line` the whole bar object with
    // its back.
    panel.line = &fill;
    panel.Line = &bar;

    // Three buttons of 300 with gaps of 20 and margins of 30: the last one ends at 970 of 1000.
    s.walkOn = &uibuild::Button(box, "WalkOn", 30, 260, 300, 280, kWalk, "", labels::kWalkOn, 52);
    s.punch = &uibuild::Button(box, "Punch", 350, 260, 300, 280, kAttack, "", labels::kPunch, 52);
    s.kick = &uibuild::Button(box, "Kick", 670, 260, 300, 280, kAttack, "", labels::kKick, 52);
    // Long captions shrink to fit with a margin to the button's rim.
    for (engine::Button* b : {s.walkOn, s.punch, s.kick})
        b->gameObject().Child(0).GetComponent<engine::RectTransform>()->size = {-36, 0};
    // Arabic reads the free ending first, from the right.
    auto& rtl = box.AddComponent<RtlLayout>();
    for (engine::Button* b : {s.walkOn, s.punch, s.kick})
        rtl.mirrored.push_back(b->GetComponent<engine::RectTransform>());
    rtl.filled = {&fill};  // and its time runs out towards the right
    Badge(s.walkOn->gameObject(), labels::kFree);
    Badge(s.punch->gameObject(), labels::kVideo);
    Badge(s.kick->gameObject(), labels::kVideo);
    // The controller is handed the two video buttons; the free one just calls it.
    panel.c2 = s.punch;
    panel.c3 = s.kick;
    s.walkOn->AddListener([&panel] { panel.Click1(); });
    s.punch->AddListener([&panel] { panel.Click2(); });
    s.kick->AddListener([&panel] { panel.Click3(); });
    // Enter and Space go to the free ending, so a stray key press does not pick one that needs a
    // video.
    root.AddComponent<engine::DialogKeys>().primary = s.walkOn;
    RegisterSkipPopup();
    return s;
}

void RegisterSkipPopup() {
    // This stores a template under the name "Skip". The function inside runs for a popup when it
    // is spawned, with that popup's new root.
    engine::PopupRegistry::Register(
        "Skip",
        engine::Template{
            "Skip", [](GameObject& root) {
                // Marks the root as a popup, the component through which one is closed.
                root.AddComponent<engine::Popup>();
                root.AddComponent<engine::RectTransform>().Stretch();
                Panel(root, kDim, 0, false);  // covers the stage
                auto& skip = root.AddComponent<Skip>();
                // A tap anywhere above the banner (whose taps are its own) goes on, as the hint
                // says.
                GameObject& backdrop =
                    Box(root, "Backdrop", 0, 0, 1080, 1920 - AdScreens::kBannerHeight);
                // Fully transparent, but still there to be hit: without an image the backdrop's
                // button would have no area to tap.
                Panel(backdrop, Color(0, 0, 0, 0), 0, false);
                // Created before the skip button, so that button lies on top and takes its own
                // taps. Both lead to the same Click.
                backdrop.AddComponent<engine::Button>().AddListener([&skip] { skip.Click(); });
                Label(Box(root, "Title", 60, 1250, 960, 130), "", 72, labels::kSkipTitle);
                engine::Button& button = uibuild::Button(root, "Skip", 290, 1420, 500, 170, kAttack,
                                                         "", labels::kSkip, 72);
                button.AddListener([&skip] { skip.Click(); });
                Label(Box(root, "Hint", 90, 1620, 900, 80), "", 44, labels::kTapToContinue);
                root.AddComponent<engine::DialogKeys>().primary = &button;
            }});
}
