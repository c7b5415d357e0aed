/*
 * Assembles the whole game scene from the content folder, and gives the running loop two hooks
 * around it: whether the player confirmed quitting, and a last save of the progress. The build
 * loads and checks content, wardrobe, names and deployment settings first, so an error there
 * returns false before any object enters the scene. Then it creates the services and stores, the
 * match world and the screens in that order, because each step is wired to pointers from the ones
 * before. The renderer is hooked up last.
 */
#include "game/scene/GameScene.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/CachedFind.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/Spin.hpp"
#include "game/meta/Victory.hpp"
#include "game/scene/GameContent.hpp"
#include "game/scene/MatchScene.hpp"
#include "game/scene/MetaContent.hpp"
#include "game/scene/OutfitArt.hpp"
#include "game/screens/CrossPromotionPanel.hpp"
#include "game/screens/Screens.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/TrackingManager.hpp"
#include "platform/CommandLine.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/Log.hpp"

using namespace engine;

namespace {

// Multiplied by RunwayWorld::kMoveSpeed this is also the walk that sign spacing and mid-run
// triggers are checked against. At a speed of 2 it would demand 9.4 between signs, so raising it
// can make a tuning file that loaded before fail.
constexpr float kChoiceSeconds = 4.7f;
constexpr float kCloseUpSeconds = 1.6f;
constexpr float kShowdownSeconds = 6.0f;

// The art is made once into the asset store; later scenes (tests, replays) reuse it, and
// a store emptied by the tests' reset (game/ProcessState.hpp) has it made again. A run
// without a display never paints a picture.
void EnsureArt(bool drawing) {
    AssetLibrary& library = AssetLibrary::Global();
    // One sprite stands for the whole set: when doll_body is there, the library counts as filled
    // and nothing is generated.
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

    // Has to run before the content is loaded, since Load and Resolve look up pictures by name in
    // this same library.
    EnsureArt(settings.display != nullptr);
    AssetLibrary& art = AssetLibrary::Global();
    GameContent::Content content;
    DeploymentSettings deployment;
    MetaContent::Wardrobe wardrobe;
    std::string rivalNames;
    // Whatever is thrown in here is logged and ends the build. The generated art stays in the
    // global library, so another attempt does not make it again.
    try {
        content = GameContent::Load(settings.assetsDir, art);
        wardrobe = MetaContent::Resolve(MetaContent::LoadWardrobe(settings.assetsDir), art);
        rivalNames = MetaContent::LoadNames(settings.assetsDir);
        GameContent::CheckSignOffset(content.tuning, kChoiceSeconds * RunwayWorld::kMoveSpeed);
        GameContent::CheckMidIntTriggers(content.tuning, kChoiceSeconds * RunwayWorld::kMoveSpeed,
                                         RunwayWorld::kGates);
        // A settings file named in the options is loaded instead of the one in the content folder.
        deployment = options.settingsFile.empty()
                         ? DeploymentSettings::Load(settings.assetsDir)
                         : DeploymentSettings::LoadFile(options.settingsFile);
        deployment.Apply();
    } catch (const std::exception& e) {
        platform::LogError(e.what());
        return false;
    }
    // The path is set before the screens are built, because popups look up label texts while they
    // are put together.
    LanguageRepo::SetConfigPath(std::filesystem::path(settings.assetsDir) /
                                LanguageRepo::kConfigFile);
    // --lang decides a run it is given to; else the language the player chose, if any.
    const std::string chosenLanguage =
        !options.lang.empty() ? options.lang : PlayerSettings::LanguageCode();
    // With neither a --lang value nor a saved choice no override is set, and the fonts at the end
    // of the build follow the system language.
    if (!chosenLanguage.empty()) LanguageRepo::SetSystemLanguageOverride(chosenLanguage);
    // The display's fitted size wins over the size in the options. Without a display, a width of 0
    // leaves Screen as it was.
    if (settings.display) {
        Screen::width = settings.display->Fit().OutputWidth();
        Screen::height = settings.display->Fit().OutputHeight();
    } else if (options.width > 0) {
        Screen::width = options.width;
        Screen::height = options.height;
    }
    // The handler is static and captures nothing, so it stays valid after this scene is gone.
    AdManager::MuteHandler = [](bool mute) { SoundManager::Instance().SetMute(mute); };

    // Held until the function returns. BuildMatchWorld opens another scope on the same scene
    // inside this one, so scopes have to nest.
    Scene::BuildScope build(scene);

    // Services and the progress store.
    ObjectWith<TrackingManager>(scene, "TrackingManager");
    ObjectWith<AdManager>(scene, "AdManager");
    ObjectWith<LanguageRepo>(scene, "LanguageRepo");
    BuildVonuManager(scene.CreateObject("VonuManager"), deployment);
    DataManager& data = ObjectWith<DataManager>(scene, "DataManager");
    ClothManager& cloth = ObjectWith<ClothManager>(scene, "ClothManager");

    // The match: runway, contestants, directors.
    MatchSettings match;
    match.levels = content.levels;
    match.signOffset = content.tuning.SignOffset;
    for (const auto& e : content.entries)
        if (e.场景道具) match.propThemes.push_back(game::TitleEunm::ThemeName(e.LevelTitles));
    // Several levels can share a theme. std::unique drops only neighbouring repeats, hence the
    // sort first: {b, a, b} becomes {a, b, b} and then {a, b}.
    std::sort(match.propThemes.begin(), match.propThemes.end());
    match.propThemes.erase(std::unique(match.propThemes.begin(), match.propThemes.end()),
                           match.propThemes.end());
    match.midIntTriggers = content.tuning.midIntTriggers;
    // Must be the value the spacing checks above were made with, or signs that passed them could
    // stand too close for the real choice time.
    match.choiceSeconds = kChoiceSeconds;
    match.closeUpSeconds = kCloseUpSeconds;
    match.showdownSeconds = kShowdownSeconds;
    MatchWorld world = BuildMatchWorld(scene, art, match);
    // The director comes out of BuildMatchWorld, so the content can be handed over only now, and
    // it is in place before the screens are built.
    GameContent::Apply(content, data, cloth, *world.director);
    MetaContent::Apply(wardrobe, cloth);

    // The screens: views back to front, popups above them all.
    ScreenSettings screenSettings;
    screenSettings.rivalNames = rivalNames;
    // A value in the options wins even when it turns ads off; the deployment setting counts only
    // when the options say nothing.
    screenSettings.ads = options.ads.value_or(deployment.ads.enabled);
    screenSettings.seed = settings.seed;
    screenSettings.pauseOnFocusLoss = options.autoplay == 0;
    const Screens screens = BuildScreens(scene, world, match, deployment, screenSettings);

    if (settings.addTools) {
        // A local passed by const reference: a tool that needs the controls after this call has to
        // copy them.
        GameSceneControls controls;
        controls.play = screens.menu.play;
        controls.menu = screens.menu.view;
        controls.loading = screens.loading.view;
        controls.game = screens.matchScreens.match.game;
        controls.options = screens.matchScreens.match.options;
        controls.choice = screens.matchScreens.match.choice;
        controls.finish = world.finish;
        controls.showdown = screens.matchScreens.showdown.panel;
        controls.walkOn = screens.matchScreens.showdown.walkOn;
        controls.punch = screens.matchScreens.showdown.punch;
        controls.kick = screens.matchScreens.showdown.kick;
        controls.ads = screens.ads;
        controls.roomControl = screens.menu.room;
        controls.room = screens.matchScreens.room;
        controls.wheel = screens.menu.wheel;
        controls.mainMenu = screens.menu.menu;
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
    // False while no quit prompt is found, so a scene without one does not ask to end.
    return quit && quit->Confirmed();
}

bool GameSceneSaveProgress(Scene& scene) {
    DataManager* data = DataManager::instance;
    // The instance is shared by the whole process, so its scene is compared to avoid saving on
    // behalf of a scene that does not own it.
    if (!data || &data->scene() != &scene) return false;
    // What the player saw won is theirs: a wheel prize still turning, flying or counting
    // up, and a won match not yet continued.
    MainMenu* menu = scene.FindObjectOfType<MainMenu>(true);
    if (menu) {
        // Wheels with an undelivered prize are ended before the menu pays what is pending, so a
        // prize released by a wheel is not left behind.
        for (Spin* wheel : scene.FindObjectsOfType<Spin>(true))
            if (wheel->PrizeUndelivered()) wheel->end();
        menu->PayPendingPrizes();
    }
    Victory::SettleWin();
    // While this popup is open its offer is unanswered, and the wardrobe has to deal with that
    // before the save.
    if (ClothManager::instance && engine::PopupRegistry::FindOpen("NewUnlocked"))
        ClothManager::instance->KeepUndecided();
    // Comes last so that everything paid or settled above is in the saved progress. The true
    // returned below does not depend on the outcome of this call.
    data->Save();
    return true;
}
