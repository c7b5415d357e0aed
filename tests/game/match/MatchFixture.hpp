#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "engine/world/Camera.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/TestArt.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/Game.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerContorller.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Sign.hpp"
#include "game/scene/AvatarBuilder.hpp"
#include "game/scene/GameContent.hpp"
#include "game/scene/MatchScene.hpp"
#include "game/scene/RunwayWorld.hpp"
#include "game/screens/Screens.hpp"

// The match scene as the game builds it (the same builders), small enough to step frame
// by frame: one level of the chosen theme, the stand-in art, and no menu. The runway
// runs toward -z; the first gate stands at RunwayWorld::kFirstSignZ, the others
// kSignOffset further each.
class MatchFixture : public GameTestEnvironment {
  protected:
    using Theme = game::TitleEunm::衣服主题;
    using Slot = game::TitleEunm::服装部位;

    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kFirstSignZ = RunwayWorld::kFirstSignZ;
    static constexpr float kSignOffset = 24.0f;

    void SetUp() override {
        GameTestEnvironment::SetUp();
        AddTestArt(art);
        scene.MakeCurrent();
    }

    // Builds the scene and runs its first frame (the level director spawns the signs).
    void Build(Theme theme = Theme::学生, bool fullOutfit = false, float maxTime = 5.0f) {
        levelTheme = theme;
        {
            engine::Scene::BuildScope build(scene);
            MatchSettings settings;
            game::Level record;
            record.LevelTitles = theme;
            record.整装 = fullOutfit;
            record.LevelIcons = art.FindSprite("icon_" + game::TitleEunm::ThemeName(theme));
            settings.levels.push_back(record);
            settings.signOffset = kSignOffset;
            settings.choiceSeconds = maxTime;
            settings.closeUpSeconds = 1.5f;
            world = BuildMatchWorld(scene, art, settings);
            auto& canvas = scene.CreateObject("Canvas");
            ui = &canvas.AddComponent<engine::UiRoot>();
            screens = BuildMatchScreens(canvas, world, settings);
            BuildPopupLayer(canvas, *ui);
        }
        gameView = screens.gameView;
        uiManager = screens.screens;
        gameManager = world.gameManager;
        scores = world.scores;
        runner = world.world.runner;
        runnerControl = world.runner;
        player = world.player;
        rival = world.rival;
        attackSpot = world.attackSpot;
        camera = world.world.camera->GetComponent<engine::Camera>();
        director = world.camera;
        levels = world.director;
        signStart = world.world.signStart;
        view = screens.match;
        game = view.game;
        Step();
        signs = scene.FindObjectsOfType<Sign>();
        ASSERT_EQ(signs.size(), 4u);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kStep);
    }
    void StepFor(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    // A finger on the middle of the button, as the player would tap it.
    void Tap(const engine::Button& button) {
        ui->Layout();
        const engine::UiPoint at = engine::UiRoot::CenterOf(button);
        ui->Tap(at.x, at.y);
    }
    void TapOption(std::size_t k) { Tap(*view.options.at(k)); }

    // Shows the match view (as the play button does) and opens gate `index` through the
    // sign's own operation.
    void OpenGate(std::size_t index) {
        if (!gameView->IsShown()) uiManager->ShowG();
        signs.at(index)->SetChoice();
    }

    static std::string Key(const Sign& sign, std::size_t option) {
        return game::TitleEunm::ItemKey(sign.title.at(option), sign.部位);
    }
    // The option of the level's theme at that gate.
    std::size_t ThemeOption(const Sign& sign) const {
        for (std::size_t k = 0; k < 3; ++k)
            if (sign.title.at(k) == levelTheme) return k;
        return 3;
    }
    // Steps until the close step has run for the open gate.
    void StepToClose() {
        for (int i = 0; i < 2000 && game->canClick; ++i) Step();
    }
    bool Wears(const Avatar& avatar, const std::string& key) const {
        return avatar.服装.at(key)->ActiveSelf();
    }
    // Shown pieces of one slot.
    static int ShownOfSlot(const Avatar& avatar, const std::string& slot) {
        int n = 0;
        for (const auto& [key, piece] : avatar.服装)
            if (piece->ActiveSelf() && game::TitleEunm::SplitItemKey(key).at(1) == slot) ++n;
        return n;
    }

    engine::AssetLibrary art;
    Theme levelTheme = Theme::学生;
    engine::Scene scene;
    engine::UiRoot* ui = nullptr;
    engine::View* gameView = nullptr;
    UIManager* uiManager = nullptr;
    GameManager* gameManager = nullptr;
    ScoreManager* scores = nullptr;
    engine::GameObject* runner = nullptr;
    PlayerContorller* runnerControl = nullptr;
    PlayerManager* player = nullptr;
    NpcController* rival = nullptr;
    engine::GameObject* attackSpot = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* director = nullptr;
    LevelManager* levels = nullptr;
    engine::GameObject* signStart = nullptr;
    MatchWorld world;
    MatchScreens screens;
    MatchView view;
    Game* game = nullptr;
    std::vector<Sign*> signs;
};
