/*
 * Builds the match part of the scene in one pass and returns pointers to its pieces. The runway is
 * made first, because its anchors, runner and finish line are what the avatars, the directors and
 * the finish trigger are wired to. Both contestants, the strike spot and the score effects are
 * placed under the runner, so moving that one object carries them all.
 */
#include "game/scene/MatchScene.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/EndTrigger.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerContorller.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Sign.hpp"
#include "game/scene/AvatarBuilder.hpp"
#include "game/scene/GameContent.hpp"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

MatchWorld BuildMatchWorld(engine::Scene& scene, const engine::AssetLibrary& art,
                           const MatchSettings& settings) {
    engine::Scene::BuildScope build(scene);
    MatchWorld m;
    m.gameManager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    m.scores = &scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();

    // A reference into the result: the assignment below fills m.world itself, and the later lines
    // read from it.
    RunwayWorld& world = m.world;
    world = BuildRunwayWorld(scene, art, settings.signOffset, settings.propThemes,
                             settings.midIntTriggers);
    GameObject& model1 = BuildAvatar(scene, "Model1", true, world.runner, art);
    GameObject& model2 = BuildAvatar(scene, "Model2", false, world.runner, art);
    // The runner's markers give each contestant its starting place. The director receives the same
    // markers further down.
    model1.transform.localPosition = world.model1P->transform.localPosition;
    model2.transform.localPosition = world.model2P->transform.localPosition;
    // The player pointer is dereferenced a few lines below, so BuildAvatar must have put a
    // PlayerManager on the first model.
    m.player = model1.GetComponent<PlayerManager>();
    m.rival = model2.GetComponent<NpcController>();
    // The player steps next to the rival to strike.
    m.attackSpot = &scene.CreateObject("AttackPositon", world.runner);
    // A lane at x 1.5 would put the spot at 0.6. As a child of the runner it travels along with
    // both contestants.
    m.attackSpot->transform.localPosition = {RunwayWorld::kLaneX - 0.9f, 0, 0};
    m.player->AttackPositon = &m.attackSpot->transform;
    m.runner = &world.runner->AddComponent<PlayerContorller>();
    // BuildGameScene checks the sign spacing with this same constant; another speed here would
    // make that check measure the wrong walk.
    m.runner->moveSpeed = RunwayWorld::kMoveSpeed;
    m.runner->Player = &model1;
    m.runner->NPC = &model2;
    // Score sparkles ride on the runner over each head.
    const Vec3 over{0, 2.2f, 0};
    // The marker's position plus 2.2 upwards: a marker at (1, 0, 0) gives (1, 2.2, 0).
    m.playerScoreEffect =
        &BuildScoreEffect(scene, world.runner, world.model1P->transform.localPosition + over);
    m.npcScoreEffect = &BuildScoreEffect(
        scene, world.runner, world.model2P->transform.localPosition + over, Color::Hex(0xB28CFF));

    LevelManager& director = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    m.director = &director;
    director.SignStartPosition = world.signStart;
    // Has to equal the offset given to BuildRunwayWorld above, because the mid-run triggers are
    // placed in units of this gap.
    director.SignOffset = settings.signOffset;
    director.levels = settings.levels;
    // The templates call this after the function has returned, and it holds the library by
    // reference, so the library must outlive them.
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

    CameraManager& camera = world.camera->AddComponent<CameraManager>();
    m.camera = &camera;
    camera.cameraStartPosition = world.camStart;
    camera.cameraRunPosition = world.camRun;
    camera.cameraScorePosition = world.camScore;
    camera.cameraHeadPosition = world.camHead;
    camera.cameraClothPosition = world.camCloth;
    camera.cameraPanchPosition = world.camPanch;
    camera.cameraShoePosition = world.camShoe;
    camera.cameraWinPosition = world.camWin;
    camera.cameraFailPosition = world.camFail;
    camera.watchTime = settings.closeUpSeconds;
    // The camera gets the clothing anchor as its first watch target, so the pointer is set before
    // any gate is reached.
    camera.cameraWatchPositon = &world.camCloth->transform;

    // The director holds the finish component itself as coll; the trigger goes on the object that
    // carries it.
    EndTrigger& finish = world.finish->gameObject().AddComponent<EndTrigger>();
    m.finish = &finish;
    finish.Npc = &model2;
    finish.Player = &model1;
    finish.ShowPostition = world.showPosition;
    return m;
}
