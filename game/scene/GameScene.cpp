#include "game/scene/GameScene.hpp"

#include <SDL_keycode.h>

#include <array>
#include <filesystem>
#include <set>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/EndTrigger.hpp"
#include "game/match/Game.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/PlayerContorller.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/scene/AutoplayBot.hpp"
#include "game/scene/AvatarBuilder.hpp"
#include "game/scene/CrossPromotionPanel.hpp"
#include "game/scene/DeploymentSettings.hpp"
#include "game/scene/GameContent.hpp"
#include "game/scene/MatchUiBuilder.hpp"
#include "game/scene/MenuScreens.hpp"
#include "game/scene/OutfitArt.hpp"
#include "game/scene/RunwayWorld.hpp"
#include "game/scene/ShowdownScreens.hpp"
#include "game/scene/StateDump.hpp"
#include "game/services/AdManager.hpp"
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

// The art is drawn once per process; later scenes (tests, replays) reuse it.
void EnsureArt() {
    static bool drawn = false;
    if (drawn) return;
    game::OutfitArt::Generate(AssetLibrary::Global());
    drawn = true;
}

template <class T>
T& Singleton(Scene& scene, const char* name) {
    return scene.CreateObject(name).AddComponent<T>();
}

}  // namespace

bool BuildGameScene(Scene& scene, const GameSceneSettings& settings) {
    static const platform::Options kDefaults;
    const platform::Options& options = settings.options ? *settings.options : kDefaults;

    EnsureArt();
    AssetLibrary& art = AssetLibrary::Global();
    GameContent::Content content;
    DeploymentSettings deployment;
    try {
        content = GameContent::Load(settings.assetsDir, art);
        GameContent::CheckSignOffset(content.tuning, kChoiceSeconds * RunwayWorld::kMoveSpeed);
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
    if (!options.lang.empty()) LanguageRepo::SetSystemLanguageOverride(options.lang);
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
    Singleton<TrackingManager>(scene, "TrackingManager");
    Singleton<AdManager>(scene, "AdManager");
    Singleton<LanguageRepo>(scene, "LanguageRepo");
    BuildVonuManager(scene.CreateObject("VonuManager"), deployment);
    DataManager& data = Singleton<DataManager>(scene, "DataManager");
    ClothManager& cloth = Singleton<ClothManager>(scene, "ClothManager");
    Singleton<GameManager>(scene, "GameManager");
    Singleton<ScoreManager>(scene, "ScoreManager");

    // The runway and the two contestants riding on the runner.
    std::set<std::string> propThemes;
    const GameContent::Tuning& tuning = content.tuning;
    for (const auto& e : content.entries)
        if (e.场景道具) propThemes.insert(game::TitleEunm::ThemeName(e.LevelTitles));
    RunwayWorld world =
        BuildRunwayWorld(scene, art, tuning.SignOffset, {propThemes.begin(), propThemes.end()},
                         tuning.midIntTriggers);
    GameObject& model1 = BuildAvatar(scene, "Model1", true, world.runner, art);
    GameObject& model2 = BuildAvatar(scene, "Model2", false, world.runner, art);
    model1.transform.localPosition = world.model1P->transform.localPosition;
    model2.transform.localPosition = world.model2P->transform.localPosition;
    // The player steps next to the rival to strike.
    GameObject& attack = scene.CreateObject("AttackPositon", world.runner);
    attack.transform.localPosition = {RunwayWorld::kLaneX - 0.9f, 0, 0};
    model1.GetComponent<PlayerManager>()->AttackPositon = &attack.transform;
    auto& runner = world.runner->AddComponent<PlayerContorller>();
    runner.moveSpeed = RunwayWorld::kMoveSpeed;
    runner.Player = &model1;
    runner.NPC = &model2;

    LevelManager& director = Singleton<LevelManager>(scene, "LevelManager");
    director.SignStartPosition = world.signStart;
    auto look = [&art](GameObject& root, Sign& sign) { DressSign(root, sign, art); };
    director.Signs = GameContent::SignTemplates(false, art, look);
    director.SignsNoPanch = GameContent::SignTemplates(true, art, look);
    director.ground1 = world.ground1;
    director.ground2 = world.ground2;
    director.Player = world.runner;
    director.PlayerPosition = world.runnerStart;
    director.Model1 = &model1;
    director.Model2 = &model2;
    director.Model1P = world.model1P;
    director.Model2P = world.model2P;
    director.coll = world.finish;
    director.场景道具 = world.props;
    director.Land1 = world.land1;
    director.Land2 = world.land2;
    GameContent::Apply(content, data, cloth, director);

    CameraManager& camera = world.camera->AddComponent<CameraManager>();
    camera.cameraStartPosition = world.camStart;
    camera.cameraRunPosition = world.camRun;
    camera.cameraScorePosition = world.camScore;
    camera.cameraHeadPosition = world.camHead;
    camera.cameraClothPosition = world.camCloth;
    camera.cameraPanchPosition = world.camPanch;
    camera.cameraShoePosition = world.camShoe;
    camera.cameraWinPosition = world.camWin;
    camera.cameraFailPosition = world.camFail;
    camera.watchTime = kCloseUpSeconds;
    camera.cameraWatchPositon = &world.camCloth->transform;

    // The screens: views back to front, popups above them all.
    GameObject& canvas = scene.CreateObject("Canvas");
    UiRoot& ui = canvas.AddComponent<UiRoot>();
    ui.onButtonTap = [] { SoundManager::Instance().Play("Click"); };
    MainMenuScreen menu = BuildMainMenuScreen(canvas);
    BuildCrossPromotionPanel(menu.view->gameObject(), deployment);
    View* gameView = BuildEmptyView(canvas, "Game");
    // Score sparkles ride on the runner over each head (an avatar's own children from the
    // fifth on are its outfit pieces).
    Vec3 over{0, 2.2f, 0};
    ParticleSystem& playerFx =
        BuildScoreEffect(scene, world.runner, world.model1P->transform.localPosition + over);
    ParticleSystem& npcFx = BuildScoreEffect(
        scene, world.runner, world.model2P->transform.localPosition + over, Color::Hex(0xB28CFF));
    MatchView match = BuildMatchView(gameView->gameObject(), &playerFx, &npcFx, kChoiceSeconds);
    View* room = BuildEmptyView(canvas, "Room");
    View* endAction = BuildEmptyView(canvas, "EndAction");
    BuildLoadingScreen(canvas);
    GameObject& popups = scene.CreateObject("Popups", &canvas);
    popups.AddComponent<RectTransform>().Stretch();
    ui.SetPopupLayer(&popups);
    RegisterBroadPopup();
    RegisterSkipPopup();
    EndActionPanel showdown = BuildEndActionPanel(*endAction, kShowdownSeconds);

    UIManager& screens = Singleton<UIManager>(scene, "UIManager");
    screens.MainMenu = menu.view;
    screens.Game = gameView;
    screens.Room = room;
    screens.EndAction = endAction;
    screens.Choice = match.choice;

    // Play: leave the menu for the match view and start the run.
    MainMenu* mainMenu = menu.menu;
    menu.play->AddListener([mainMenu] {
        UIManager::instance->MainMenu->Hide();
        UIManager::instance->ShowG();
        mainMenu->StartGame();
    });
    // Keys, all through the same taps as a finger: Enter, Space and Escape press the
    // controls named by the topmost screen (the menu's is play), 1 2 3 pick the options.
    menu.view->gameObject().AddComponent<DialogKeys>().primary = menu.play;
    std::array<Button*, 3> cards = match.options;
    UiRoot* uiRoot = &ui;
    ui.AddKeyListener([uiRoot, cards](std::int32_t key) {
        if (DialogKeys::HandleKey(*uiRoot, key)) return;
        Button* card = nullptr;
        if (key >= SDLK_1 && key <= SDLK_3) card = cards[static_cast<std::size_t>(key - SDLK_1)];
        if (key >= SDLK_KP_1 && key <= SDLK_KP_3)
            card = cards[static_cast<std::size_t>(key - SDLK_KP_1)];
        if (card) uiRoot->TapButton(*card);
    });

    auto& finish = world.finish->gameObject().AddComponent<EndTrigger>();
    finish.Npc = &model2;
    finish.Player = &model1;
    finish.ShowPostition = world.showPosition;
    finish.game = match.game;

    if (options.autoplay > 0) {
        auto& bot = scene.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
        bot.matches = options.autoplay;
        bot.kind = options.bot;
        bot.seed = settings.seed;
        bot.play = menu.play;
        bot.menu = menu.view;
        bot.game = match.game;
        bot.options = match.options;
        bot.choice = match.choice;
        bot.finish = &finish;
        bot.showdown = showdown.panel;
        bot.walkOn = showdown.walkOn;
        bot.punch = showdown.punch;
        bot.kick = showdown.kick;
    }

    // Labels pick their regional fonts by the game's language.
    FrameRenderer::InstallOn(scene, settings.display,
                             options.lang.empty() ? platform::SystemLanguage() : options.lang);
    // Only a window has a listener; headless and screenshot runs open no audio device.
    if (settings.display && settings.display->GetMode() == Display::Mode::Window)
        SoundManager::Instance().OpenOutput();
    return true;
}

bool GameSceneWantsExit(const Scene& scene) {
    const AutoplayBot* bot = AutoplayBot::Active();
    if (!bot || &bot->scene() != &scene || !bot->Done()) return false;
    // The last match ends for good only when its road is back at the menu: that is
    // where the game saves it.
    const UIManager* screens = UIManager::instance;
    return !screens || !screens->MainMenu || screens->MainMenu->IsShown();
}

bool GameSceneShutdown(Scene& scene, const platform::Options& options) {
    return options.dumpState.empty() || WriteStateDump(scene, options.dumpState);
}
