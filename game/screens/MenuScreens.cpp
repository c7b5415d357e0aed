/*
 * Builds the loading view and the main menu as object trees under the canvas and returns structs
 * of pointers into them, through which later code drives them. The build functions create the
 * objects and fill in the fields of Loading and MainMenu. The wheel's listener needs only the menu
 * component and is added during the build, while play and room get theirs in WireMainMenu, because
 * they reach other screens through UIManager::instance. WireMainMenu therefore runs after
 * BuildMainMenuScreen, on the struct it returned.
 */
#include "game/screens/MenuScreens.hpp"

#include <SDL_keycode.h>

#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/meta/Loading.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/NotchFit.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/screens/WheelPopup.hpp"
#include "game/services/Labels.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;
using namespace uibuild;

namespace {
const Color kPill(60, 24, 92, 190);

View& FullView(GameObject& canvas, const char* name) {
    GameObject& o = Fill(canvas, name);
    return o.AddComponent<View>();
}

}  // namespace

LoadingScreen BuildLoadingScreen(GameObject& canvas) {
    LoadingScreen s;
    View& view = FullView(canvas, "Loading");
    GameObject& root = view.gameObject();
    auto& back = root.AddComponent<Image>();  // covers the menu and catches taps
    back.color = Color::Hex(0xFFC4E2);

    GameObject& badge = Box(root, "trophy", 390, 520, 300, 300);
    badge.AddComponent<Image>().sprite = Picture("ui_trophy");
    badge.GetComponent<Image>()->preserveAspect = true;
    GameObject& title = Box(root, "title", 90, 860, 900, 200);
    Label(title, "Runway Duel", 120, labels::kGameTitle);

    // Bar, percentage and caption share x 140 and width 800, which leaves 140 on either side of
    // the 1080 canvas. Downwards the caption ends at 1470, the bar runs from 1480 to 1544 and the
    // percentage starts at 1560.
    GameObject& barObj = Box(root, "bar", 140, 1480, 800, 64);
    auto& bar = barObj.AddComponent<ProgressBar>();
    bar.fillColor = kBrandPink;
    root.AddComponent<RtlLayout>().bars = {&bar};  // fills from the right in Arabic
    GameObject& count = Box(root, "count", 140, 1560, 800, 90);
    // Passed without a label key, unlike the title and the caption: its text is a number.
    auto& countText = Label(count, "0%", 64);
    GameObject& caption = Box(root, "caption", 140, 1380, 800, 90);
    Label(caption, "Loading...", 56, labels::kLoading);

    s.view = &view;
    s.loading = &root.AddComponent<Loading>();
    s.loading->progressBar = &bar;
    s.loading->count = &countText;
    return s;
}

MainMenuScreen BuildMainMenuScreen(GameObject& canvas) {
    MainMenuScreen s;
    View& view = FullView(canvas, "MainMenu");
    GameObject& root = view.gameObject();
    MainMenu& menu = root.AddComponent<MainMenu>();

    // The top bar moves below a notch on tall screens.
    GameObject& top = Box(root, "top bar", 0, 40, 1080, 150);
    top.AddComponent<NotchFit>().bias = 60;
    GameObject& levelPill = Box(top, "level pill", 40, 10, 340, 120);
    Panel(levelPill, kPill, 60, false);
    GameObject& levelText = Fill(levelPill, "level");
    menu.level = &Label(levelText, "Level 1", 60);

    // The pills keep the same margin at both edges, 40 to 380 and 660 to 1040 out of 1080, so the
    // bar stays balanced when they change sides.
    GameObject& gemPill = Box(top, "diamond pill", 660, 10, 380, 120);
    Panel(gemPill, kPill, 60, false);
    GameObject& gem = Box(gemPill, "diamond", 14, 10, 100, 100);
    auto& gemImage = gem.AddComponent<Image>();
    gemImage.sprite = Picture("ui_diamond");
    gemImage.preserveAspect = true;
    menu.moneyP = &gem.transform;  // the wheel's diamonds fly here
    GameObject& gemText = Box(gemPill, "amount", 120, 0, 240, 120);
    menu.钻石 = &Label(gemText, "0", 60);
    // Arabic reads the bar from the right: the level first, then the diamonds, each
    // with its icon leading.
    top.AddComponent<RtlLayout>().mirrored = {levelPill.GetComponent<RectTransform>(),
                                              gemPill.GetComponent<RectTransform>()};
    // The pill needs a layout of its own, since the bar's layout lists the two pills but not what
    // is inside them.
    gemPill.AddComponent<RtlLayout>().mirrored = {gem.GetComponent<RectTransform>(),
                                                  gemText.GetComponent<RectTransform>()};

    GameObject& title = Box(root, "title", 60, 230, 960, 200);
    Label(title, "Runway Duel", 130, labels::kGameTitle);

    // The fitting room's entry on the menu's right side; pieces won on the menu fly to
    // it, and its marker (top-right corner) shows while some theme has a new piece.
    // Both captions on the right take two lines where a language needs them (a label
    // wraps before it shrinks).
    GameObject& roomObj = Box(root, "room", 870, 740, 170, 190);
    Panel(roomObj, Color::Hex(0x8B5CF6), 56);
    s.room = &roomObj.AddComponent<engine::Button>();
    auto& roomIcon = Box(roomObj, "icon", 40, 6, 90, 90).AddComponent<Image>();
    roomIcon.sprite = Picture("icon_婚礼");
    roomIcon.preserveAspect = true;
    roomIcon.raycastTarget = false;
    // The caption is wider than its 170 button and overhangs it by 25 on each side: it spans 845
    // to 1065, still within the 1080 canvas.
    Label(Box(roomObj, "caption", -25, 94, 220, 92), "Fitting Room", 30, labels::kFittingRoom);
    menu.shellP = &roomObj.transform;
    // A child of the root, placed in canvas units over the button's top-right corner at (1040,
    // 740). It overlaps the button, so its picture must not be a raycast target, or it would take
    // taps meant for the room.
    GameObject& green = Box(root, "green", 990, 710, 70, 70);
    auto& greenImage = green.AddComponent<Image>();
    greenImage.sprite = Picture("ui_star");
    greenImage.raycastTarget = false;
    menu.green = &green;

    // The lucky wheel, on the right below the top bar.
    GameObject& wheelObj = Box(root, "wheel", 870, 450, 170, 170);
    auto& wheelFace = wheelObj.AddComponent<Image>();
    wheelFace.sprite = Picture("wheel_disc");
    wheelFace.preserveAspect = true;
    s.wheel = &wheelObj.AddComponent<engine::Button>();
    // Captures the component, which lives on the view, and not `s`, a local that is gone once this
    // function returns.
    s.wheel->AddListener([&menu] { menu.Spin(); });
    // Overlaps the bottom 10 units of the disc: it starts at 450 + 160 = 610 and ends at 706, just
    // above the new-piece marker at 710.
    GameObject& wheelCaption = Box(wheelObj, "caption", -25, 160, 220, 96);
    Panel(wheelCaption, kPill, 30, false).raycastTarget = false;
    Label(wheelCaption, "Lucky Wheel", 30, labels::kLuckyWheel);
    menu.spinVFX = WheelSparkle();

    s.play =
        &uibuild::Button(root, "Play", 190, 1540, 700, 210, kBrandPink, "Play", labels::kPlay, 96);
    s.view = &view;
    s.menu = &menu;
    return s;
}

// Copies the pointers it needs out of `menu`, so that struct may go away after the call. The
// objects behind them, and `quit`, must live as long as the listeners and the returned key
// handler.
ScreenKeys WireMainMenu(const MainMenuScreen& menu, QuitPrompt& quit) {
    MainMenu* mainMenu = menu.menu;
    menu.play->AddListener([mainMenu] {
        // The instance is looked up at each press, so it has to exist by then and not yet at
        // wiring time. The match view is brought up before StartGame runs.
        UIManager::instance->MainMenu->Hide();
        UIManager::instance->ShowG();
        mainMenu->StartGame();
    });
    menu.room->AddListener([] { UIManager::instance->ShowRoom(); });
    DialogKeys* menuKeys = &menu.view->gameObject().AddComponent<DialogKeys>();
    menuKeys->primary = menu.play;
    QuitPrompt* prompt = &quit;
    return [menuKeys, prompt](UiRoot& ui, std::int32_t key) {
        // Escape is taken only while the menu's own DialogKeys is the topmost one. With another
        // dialog's keys above it the handler returns false and leaves the key to others, so the
        // quit question is not asked from underneath.
        if (key != SDLK_ESCAPE || DialogKeys::Topmost(ui.gameObject()) != menuKeys) return false;
        prompt->Ask();
        return true;
    };
}

// The view starts switched off, so whoever fills it in also has to activate it.
View* BuildEmptyView(GameObject& canvas, const char* name) {
    View& view = FullView(canvas, name);
    view.gameObject().SetActive(false);
    return &view;
}
