#include "game/scene/GameScene.hpp"

#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/CachedFind.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/Game.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/PauseMenu.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/Spin.hpp"
#include "game/meta/Victory.hpp"
#include "game/scene/AdScreens.hpp"
#include "game/scene/CrossPromotionPanel.hpp"
#include "game/scene/GameContent.hpp"
#include "game/scene/MatchScene.hpp"
#include "game/scene/MenuScreens.hpp"
#include "game/scene/MetaContent.hpp"
#include "game/scene/OutfitArt.hpp"
#include "game/scene/SettingsBuilder.hpp"
#include "game/screens/EndPopups.hpp"
#include "game/screens/LeaderboardPopups.hpp"
#include "game/screens/OfferPopup.hpp"
#include "game/screens/RatePopup.hpp"
#include "game/screens/WheelPopup.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/TrackingManager.hpp"
#include "platform/CommandLine.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/Log.hpp"

using namespace engine;

namespace {

constexpr float kChoiceSeconds = 4.7f;
constexpr float kCloseUpSeconds = 1.6f;
constexpr float kShowdownSeconds = 6.0f;

// The art is made once into the asset store; later scenes (tests, replays) reuse it, and
// a store emptied by the tests' reset (game/ProcessState.hpp) has it made again. A run
// without a display never paints a picture.
void EnsureArt(bool drawing) {
    AssetLibrary& library = AssetLibrary::Global();
    if (library.FindSprite("doll_body")) return;
    game::OutfitArt::Options art;
    art.paintChromeNow = drawing;
    game::OutfitArt::Generate(library, art);
}

// A scene object carrying one controller.
template <class T>
T& ObjectWith(Scene& scene, const char* name) {
    return scene.CreateObject(name).AddComponent<T>();
}

}  // namespace

bool BuildGameScene(Scene& scene, const GameSceneSettings& settings) {
    static const platform::Options kDefaults;
    const platform::Options& options = settings.options ? *settings.options : kDefaults;

    EnsureArt(settings.display != nullptr);
    AssetLibrary& art = AssetLibrary::Global();
    GameContent::Content content;
    DeploymentSettings deployment;
    MetaContent::Wardrobe wardrobe;
    std::string rivalNames;
    try {
        content = GameContent::Load(settings.assetsDir, art);
        wardrobe = MetaContent::Resolve(MetaContent::LoadWardrobe(settings.assetsDir), art);
        rivalNames = MetaContent::LoadNames(settings.assetsDir);
        GameContent::CheckSignOffset(content.tuning, kChoiceSeconds * RunwayWorld::kMoveSpeed);
        GameContent::CheckMidIntTriggers(content.tuning, kChoiceSeconds * RunwayWorld::kMoveSpeed,
                                         RunwayWorld::kGates);
        deployment = options.settingsFile.empty()
                         ? DeploymentSettings::Load(settings.assetsDir)
                         : DeploymentSettings::LoadFile(options.settingsFile);
        deployment.Apply();
    } catch (const std::exception& e) {
        platform::LogError(e.what());
        return false;
    }
    LanguageRepo::SetConfigPath(std::filesystem::path(settings.assetsDir) /
                                LanguageRepo::kConfigFile);
    // --lang decides a run it is given to; else the language the player chose, if any.
    const std::string chosenLanguage =
        !options.lang.empty() ? options.lang : PlayerSettings::LanguageCode();
    if (!chosenLanguage.empty()) LanguageRepo::SetSystemLanguageOverride(chosenLanguage);
    if (settings.display) {
        Screen::width = settings.display->Fit().OutputWidth();
        Screen::height = settings.display->Fit().OutputHeight();
    } else if (options.width > 0) {
        Screen::width = options.width;
        Screen::height = options.height;
    }
    AdManager::MuteHandler = [](bool mute) { SoundManager::Instance().SetMute(mute); };

    Scene::BuildScope build(scene);

    // Services and the progress store.
    ObjectWith<TrackingManager>(scene, "TrackingManager");
    ObjectWith<AdManager>(scene, "AdManager");
    ObjectWith<LanguageRepo>(scene, "LanguageRepo");
    BuildVonuManager(scene.CreateObject("VonuManager"), deployment);
    DataManager& data = ObjectWith<DataManager>(scene, "DataManager");
    ClothManager& cloth = ObjectWith<ClothManager>(scene, "ClothManager");

    // The match: runway, contestants, directors, and its screens over the menu.
    MatchSettings match;
    match.levels = content.levels;
    match.signOffset = content.tuning.SignOffset;
    for (const auto& e : content.entries)
        if (e.场景道具) match.propThemes.push_back(game::TitleEunm::ThemeName(e.LevelTitles));
    std::sort(match.propThemes.begin(), match.propThemes.end());
    match.propThemes.erase(std::unique(match.propThemes.begin(), match.propThemes.end()),
                           match.propThemes.end());
    match.midIntTriggers = content.tuning.midIntTriggers;
    match.choiceSeconds = kChoiceSeconds;
    match.closeUpSeconds = kCloseUpSeconds;
    match.showdownSeconds = kShowdownSeconds;
    MatchWorld world = BuildMatchWorld(scene, art, match);
    GameContent::Apply(content, data, cloth, *world.director);
    MetaContent::Apply(wardrobe, cloth);

    // The screens: views back to front, popups above them all.
    GameObject& canvas = scene.CreateObject("Canvas");
    UiRoot& ui = canvas.AddComponent<UiRoot>();
    ui.onButtonTap = [] { SoundManager::Instance().Play("Click"); };
    MainMenuScreen menu = BuildMainMenuScreen(canvas);
    BuildCrossPromotionPanel(menu.view->gameObject(), deployment);
    MatchScreens screens = BuildMatchScreens(canvas, world, match);
    screens.screens->MainMenu = menu.view;
    const LoadingScreen loading = BuildLoadingScreen(canvas);
    BuildPopupLayer(canvas, ui);
    SettingsScreens settingsUi =
        BuildSettingsScreens(canvas, ui, *menu.view, *screens.gameView,
                             LanguageRepo::LanguageCode(LanguageRepo::DeviceLanguage()));
    settingsUi.pauseMenu->followsWindowFocus = options.autoplay == 0;
    RegisterEndPopups();
    RegisterRankPopups(rivalNames);
    RegisterOfferPopup();
    RegisterRatePopup(deployment.storeApplicationId);
    RegisterWheelPopup();
    BuildPieceToast(canvas);
    // Full-screen ads draw above every view and popup: the canvas's last child.
    AdScreens* ads =
        BuildAds(canvas, deployment, options.ads.value_or(deployment.ads.enabled), settings.seed);

    // Play: leave the menu for the match view and start the run.
    MainMenu* mainMenu = menu.menu;
    menu.play->AddListener([mainMenu] {
        UIManager::instance->MainMenu->Hide();
        UIManager::instance->ShowG();
        mainMenu->StartGame();
    });
    menu.room->AddListener([] { UIManager::instance->ShowRoom(); });
    // Keys, all through the same taps as a finger: Enter, Space and Escape press the
    // controls named by the topmost screen (the menu's is play), 1 2 3 pick the options.
    DialogKeys* menuKeys = &menu.view->gameObject().AddComponent<DialogKeys>();
    menuKeys->primary = menu.play;
    std::array<Button*, 3> cards = screens.match.options;
    UiRoot* uiRoot = &ui;
    QuitPrompt* quit = settingsUi.quit;
    ui.AddKeyListener([uiRoot, cards, menuKeys, quit](std::int32_t key) {
        if (DialogKeys::HandleKey(*uiRoot, key)) return;
        // Escape on the menu itself asks before the game ends.
        if (key == SDLK_ESCAPE && DialogKeys::Topmost(uiRoot->gameObject()) == menuKeys) {
            quit->Ask();
            return;
        }
        Button* card = nullptr;
        if (key >= SDLK_1 && key <= SDLK_3) card = cards[static_cast<std::size_t>(key - SDLK_1)];
        if (key >= SDLK_KP_1 && key <= SDLK_KP_3)
            card = cards[static_cast<std::size_t>(key - SDLK_KP_1)];
        if (card) uiRoot->TapButton(*card);
    });

    if (settings.addTools) {
        GameSceneControls controls;
        controls.play = menu.play;
        controls.menu = menu.view;
        controls.loading = loading.view;
        controls.game = screens.match.game;
        controls.options = screens.match.options;
        controls.choice = screens.match.choice;
        controls.finish = world.finish;
        controls.showdown = screens.showdown.panel;
        controls.walkOn = screens.showdown.walkOn;
        controls.punch = screens.showdown.punch;
        controls.kick = screens.showdown.kick;
        controls.ads = ads;
        controls.roomControl = menu.room;
        controls.room = screens.room;
        controls.wheel = menu.wheel;
        controls.mainMenu = menu.menu;
        settings.addTools(scene, controls);
    }

    // Labels pick their regional fonts by the game's language.
    FrameRenderer::InstallOn(scene, settings.display,
                             chosenLanguage.empty() ? platform::SystemLanguage() : chosenLanguage);
    return true;
}

bool GameSceneWantsExit(const Scene& scene) {
    // Asked every frame by the loops that run the game.
    static CachedFind<QuitPrompt> quits;
    const auto* quit = quits.First(scene, true);
    return quit && quit->Confirmed();
}

bool GameSceneSaveProgress(Scene& scene) {
    DataManager* data = DataManager::instance;
    if (!data || &data->scene() != &scene) return false;
    // What the player saw won is theirs: a wheel prize still turning, flying or counting
    // up, and a won match not yet continued.
    MainMenu* menu = scene.FindObjectOfType<MainMenu>(true);
    if (menu) {
        for (Spin* wheel : scene.FindObjectsOfType<Spin>(true))
            if (wheel->PrizeUndelivered()) wheel->end();
        menu->PayPendingPrizes();
    }
    Victory::SettleWin();
    if (ClothManager::instance && engine::PopupRegistry::FindOpen("NewUnlocked"))
        ClothManager::instance->KeepUndecided();
    data->Save();
    return true;
}
