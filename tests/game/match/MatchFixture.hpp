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
#include "game/scene/MatchUiBuilder.hpp"

// A whole match scene as the game authors it, small enough to step frame by frame: the
// runner with both avatars, the camera director and its anchors, a one-level director
// with real gate signs, the score keeper, and the match view with its choice panel.
// The runway runs toward -z: the runner starts at z = 0, the gates stand at
// z = -10, -34, -58, -82.
class MatchFixture : public GameTestEnvironment {
  protected:
    using Theme = game::TitleEunm::衣服主题;
    using Slot = game::TitleEunm::服装部位;

    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kFirstSignZ = -10.0f;
    static constexpr float kSignOffset = 24.0f;

    void SetUp() override {
        GameTestEnvironment::SetUp();
        AddTestArt(art);
        scene.MakeCurrent();
        RegisterBroadPopup();
    }
    void TearDown() override {
        engine::PopupRegistry::Clear();
        GameTestEnvironment::TearDown();
    }

    // Builds the scene and runs its first frame (the level director spawns the signs).
    void Build(Theme theme = Theme::学生, bool fullOutfit = false, float maxTime = 5.0f) {
        {
            engine::Scene::BuildScope build(scene);
            auto& canvas = scene.CreateObject("Canvas");
            ui = &canvas.AddComponent<engine::UiRoot>();
            auto& gameViewObject = scene.CreateObject("GameView", &canvas);
            gameViewObject.AddComponent<engine::RectTransform>().Stretch();
            gameView = &gameViewObject.AddComponent<engine::View>();
            uiManager = &scene.CreateObject("UIManager").AddComponent<UIManager>();
            gameManager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            scores = &scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();

            runner = &scene.CreateObject("Runner");
            runner->tag = "Player";
            auto& body = runner->AddComponent<engine::BoxCollider>();
            body.center = {0, 1, 0};
            body.size = {3, 2, 0.6f};
            runnerControl = &runner->AddComponent<PlayerContorller>();
            runnerControl->moveSpeed = 4;

            auto& model1 = BuildAvatar(scene, "Model1", true, runner, art);
            model1.transform.localPosition = {-0.8f, 0, 0};
            auto& model2 = BuildAvatar(scene, "Model2", false, runner, art);
            model2.transform.localPosition = {0.8f, 0, 0};
            player = model1.GetComponent<PlayerManager>();
            rival = model2.GetComponent<NpcController>();
            attackSpot = &scene.CreateObject("AttackPositon", runner);
            attackSpot->transform.localPosition = {0.15f, 0, 0};
            player->AttackPositon = &attackSpot->transform;
            auto& playerFx = BuildScoreEffect(scene, runner, {-0.8f, 2.1f, 0});
            auto& npcFx = BuildScoreEffect(scene, runner, {0.8f, 2.1f, 0});

            auto& cameraObject = scene.CreateObject("Main Camera");
            camera = &cameraObject.AddComponent<engine::Camera>();
            director = &cameraObject.AddComponent<CameraManager>();
            director->watchTime = 1.5f;
            director->cameraStartPosition = &Anchor("start", nullptr, {0, 3, -6}, {0, 1, 0});
            director->cameraRunPosition = &Anchor("run", runner, {0, 2.6f, 5.5f}, {0, 1, -4});
            director->cameraHeadPosition =
                &Anchor("head", runner, {-0.8f, 1.7f, 1.6f}, {-0.8f, 1.5f, 0});
            director->cameraClothPosition =
                &Anchor("cloth", runner, {-0.8f, 1.2f, 2}, {-0.8f, 1.1f, 0});
            director->cameraPanchPosition =
                &Anchor("panch", runner, {-0.8f, 0.8f, 2}, {-0.8f, 0.6f, 0});
            director->cameraShoePosition =
                &Anchor("shoe", runner, {-0.8f, 0.6f, 1.6f}, {-0.8f, 0.1f, 0});
            director->cameraScorePosition =
                &Anchor("score", nullptr, {0, 1.7f, -105}, {0, 1, -100});
            director->cameraWinPosition =
                &Anchor("win", nullptr, {-0.8f, 1.4f, -103}, {-0.8f, 1, -100});
            director->cameraFailPosition =
                &Anchor("fail", nullptr, {-0.8f, 2.4f, -104}, {-0.8f, -0.6f, -100});
            cameraObject.transform.SetPosition(director->cameraStartPosition->transform.Position());
            cameraObject.transform.SetRotation(director->cameraStartPosition->transform.Rotation());

            auto& levelObject = scene.CreateObject("LevelManager");
            levels = &levelObject.AddComponent<LevelManager>();
            signStart = &scene.CreateObject("SignStartPosition");
            signStart->transform.SetPosition({0, 0, kFirstSignZ});
            levels->SignStartPosition = signStart;
            levels->SignOffset = kSignOffset;
            game::Level record;
            record.LevelTitles = theme;
            record.整装 = fullOutfit;
            record.LevelIcons = art.FindSprite("icon_" + game::TitleEunm::ThemeName(theme));
            levels->levels.push_back(record);
            const GameContent::SignLook look = [](engine::GameObject& root, Sign&) {
                root.tag = "Sign";
                auto& trigger = root.AddComponent<engine::BoxCollider>();
                trigger.isTrigger = true;
                trigger.center = {0, 2, 0};
                trigger.size = {8, 4, 1};
            };
            levels->Signs = GameContent::SignTemplates(false, art, look);
            levels->SignsNoPanch = GameContent::SignTemplates(true, art, look);
            levels->Player = runner;
            levels->Model1 = &model1;
            levels->Model2 = &model2;

            view = BuildMatchView(gameViewObject, &playerFx, &npcFx, maxTime);
            uiManager->Game = gameView;
            uiManager->Choice = view.choice;
            gameViewObject.SetActive(false);
        }
        game = view.game;
        Step();
        signs = scene.FindObjectsOfType<Sign>();
        ASSERT_EQ(signs.size(), 4u);
    }

    engine::GameObject& Anchor(const char* name, engine::GameObject* parent, engine::Vec3 at,
                               engine::Vec3 lookAt) {
        auto& anchor = scene.CreateObject(name, parent);
        anchor.transform.SetPosition(at);
        anchor.transform.LookAt(lookAt);
        return anchor;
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
    static std::size_t ThemeOption(const Sign& sign) {
        for (std::size_t k = 0; k < 3; ++k)
            if (sign.Score.at(k) > 4) return k;
        return 3;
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
    MatchView view;
    Game* game = nullptr;
    std::vector<Sign*> signs;
};
