/*
 * Assembles the game's screens on one canvas, where the order of the build calls is the drawing
 * order, later ones on top. It also passes results between them: the menu's view goes to the
 * settings and the screen switcher, the match's game to the finish trigger, and the quit screen to
 * the menu's keys. A screen therefore has to be built before the ones that take something from it.
 * Popups are registered as templates and take no place in that order.
 */
#include "game/screens/Screens.hpp"

#include <vector>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/EndTrigger.hpp"
#include "game/meta/PauseMenu.hpp"
#include "game/scene/MatchScene.hpp"
#include "game/screens/AdScreens.hpp"
#include "game/screens/BuildOnFirstShow.hpp"
#include "game/screens/CrossPromotionPanel.hpp"
#include "game/screens/EndPopups.hpp"
#include "game/screens/LeaderboardPopups.hpp"
#include "game/screens/OfferPopup.hpp"
#include "game/screens/RatePopup.hpp"
#include "game/screens/RoomScreen.hpp"
#include "game/screens/WheelPopup.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/RtlLayout.hpp"

using engine::GameObject;

MatchScreens BuildMatchScreens(GameObject& canvas, MatchWorld& world,
                               const MatchSettings& settings) {
    engine::Scene::BuildScope build(canvas.scene());
    MatchScreens s;
    s.gameView = BuildEmptyView(canvas, "Game");
    s.match = BuildMatchView(s.gameView->gameObject(), world.playerScoreEffect,
                             world.npcScoreEffect, settings.choiceSeconds);
    // The room and the showdown come after the game view, so they cover it when shown.
    s.room = BuildRoomScreen(canvas).view;
    s.endAction = BuildEmptyView(canvas, "EndAction");
    s.showdown = BuildEndActionPanel(*s.endAction, settings.showdownSeconds);
    // The finish trigger belongs to the world, which exists before the views, so it gets its game
    // here, once BuildMatchView has made it.
    world.finish->game = s.match.game;

    // The switcher sits on an object of its own outside the canvas. Its MainMenu is not set here,
    // since the menu is the caller's: BuildScreens fills it in.
    s.screens = &canvas.scene().CreateObject("UIManager").AddComponent<UIManager>();
    s.screens->Game = s.gameView;
    s.screens->Room = s.room;
    s.screens->EndAction = s.endAction;
    s.screens->Choice = s.match.choice;
    return s;
}

void BuildPopupLayer(GameObject& canvas, engine::UiRoot& ui) {
    // Stretched over the whole canvas. What is built after this layer, such as the settings and
    // pause screens, draws above an open popup.
    GameObject& popups = canvas.scene().CreateObject("Popups", &canvas);
    popups.AddComponent<engine::RectTransform>().Stretch();
    ui.SetPopupLayer(&popups);
}

Screens BuildScreens(engine::Scene& scene, MatchWorld& world, const MatchSettings& match,
                     const DeploymentSettings& deployment, const ScreenSettings& settings) {
    engine::Scene::BuildScope build(scene);
    Screens s;
    GameObject& canvas = scene.CreateObject("Canvas");
    engine::UiRoot& ui = canvas.AddComponent<engine::UiRoot>();
    ui.onButtonTap = [] { engine::SoundManager::Instance().Play("Click"); };
    // Tab reads the way the language does, known once the language table is up.
    canvas.AddComponent<BuildOnFirstShow>().build = [&ui](GameObject&) {
        ui.Navigator().rightToLeft = RtlLayout::RightToLeft();
    };
    // The menu goes first: it lies under the other views, and the promotion panel, the settings
    // gear and the switcher need its view.
    s.menu = BuildMainMenuScreen(canvas);
    BuildCrossPromotionPanel(s.menu.view->gameObject(), deployment);
    s.matchScreens = BuildMatchScreens(canvas, world, match);
    s.matchScreens.screens->MainMenu = s.menu.view;
    s.loading = BuildLoadingScreen(canvas);
    BuildPopupLayer(canvas, ui);
    s.settings = BuildSettingsScreen(canvas, *s.menu.view,
                                     LanguageRepo::LanguageCode(LanguageRepo::DeviceLanguage()));
    s.pause = BuildPauseScreens(canvas, ui, *s.matchScreens.gameView);
    s.pause.pauseMenu->followsWindowFocus = settings.pauseOnFocusLoss;
    // These calls take no canvas and can stand in any order among themselves. The skip popup is
    // not listed because BuildEndActionPanel registers it.
    RegisterEndPopups();
    RegisterRankPopups(settings.rivalNames);
    RegisterOfferPopup();
    RegisterRatePopup(deployment.storeApplicationId);
    RegisterWheelPopup();
    BuildPieceToast(canvas);
    // Full-screen ads draw above every view and popup: the canvas's last child.
    s.ads = BuildAds(canvas, deployment, settings.ads, settings.seed);

    // Keys, all through the same taps as a finger: Enter, Space and Escape press the
    // controls named by the topmost screen (the menu's is play); each screen's own keys
    // take what those leave.
    const std::vector<uibuild::ScreenKeys> keys = {WireMainMenu(s.menu, *s.pause.quit),
                                                   MatchKeys(s.matchScreens.match)};
    // The listener outlives this call, so it holds the root as a pointer and its own copy of the
    // key handlers.
    engine::UiRoot* root = &ui;
    ui.AddKeyListener([root, keys](std::int32_t key) {
        // The first taker ends the search: the dialog keys, then the menu's handler, then the
        // match's. A key therefore acts at most once.
        if (engine::DialogKeys::HandleKey(*root, key)) return;
        for (const uibuild::ScreenKeys& own : keys)
            if (own(*root, key)) return;
    });
    return s;
}
