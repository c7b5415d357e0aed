#include "game/scene/RunwayWorld.hpp"

#include "engine/core/Assets.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/match/Sign.hpp"
#include "game/scene/CopyOnShow.hpp"
#include "game/scene/DollGameSetPiece.hpp"
#include "game/scene/SignBoards.hpp"
#include "game/scene/WorldBuild.hpp"
#include "game/services/MidInt.hpp"

using namespace engine;
using worldbuild::Mesh;

namespace {

constexpr float kRunwayWidth = 7.0f;
constexpr float kRunwayThickness = 0.6f;

GameObject& Anchor(Scene& scene, const char* name, GameObject* parent, Vec3 at, Vec3 lookAt) {
    auto& o = scene.CreateObject(name, parent);
    o.transform.localPosition = at;
    o.transform.localRotation = Quat::LookRotation(lookAt - at);
    return o;
}

// A row of small lamps along both edges of a runway piece: the lit catwalk.
void Lamps(Scene& scene, GameObject& land, float length, const Material* lamp) {
    for (float z = -length * 0.5f + 1.5f; z < length * 0.5f; z += 4.0f)
        for (float side : {-1.0f, 1.0f}) {
            Mesh(scene, "lamp", &land, MeshRenderer::Shape::Box,
                 {side * (kRunwayWidth * 0.5f - 0.25f), kRunwayThickness * 0.5f + 0.12f, z},
                 {0.22f, 0.22f, 0.22f}, lamp);
        }
}

}  // namespace

void DressSign(GameObject& root, Sign& sign, const AssetLibrary& art) {
    Scene& scene = root.scene();
    // Left untagged: the sign's own volume opens the choice when the runner (tagged
    // "Player") walks in, and the runner's path for "Sign" colliders stays quiet, so a
    // gate opens once.
    const Material* frame = art.FindMaterial("ground_marble");
    const Material* banner = art.FindMaterial("ground_red");
    for (float side : {-1.0f, 1.0f})
        Mesh(scene, "pillar", &root, MeshRenderer::Shape::Box, {side * 3.7f, 1.9f, 0},
             {0.45f, 3.8f, 0.45f}, frame, Color::Hex(0xFFE1F0));
    GameObject& crossbar = Mesh(scene, "banner", &root, MeshRenderer::Shape::Box, {0, 4.0f, 0},
                                {7.9f, 0.5f, 0.4f}, banner, Color::Hex(0xFF7AB8));
    auto& boards = root.AddComponent<SignBoards>();
    boards.crossbar = &crossbar;
    boards.sign = &sign;
    const Sprite* backdrop = art.FindSprite("piece_backdrop");
    for (int i = 0; i < 3; ++i) {
        float x = (static_cast<float>(i) - 1.0f) * 2.3f;
        // Boards read left to right from the approaching camera, which looks along -z,
        // so option 0 stands at +x.
        auto& back = Mesh(scene, "backdrop", &root, MeshRenderer::Shape::Board, {-x, 1.55f, 0.02f},
                          {1.9f, 1.9f, 0.1f}, nullptr);
        back.GetComponent<MeshRenderer>()->sprite = backdrop;
        boards.panels[static_cast<std::size_t>(2 * i)] = &back;
        auto& icon = Mesh(scene, "option", &root, MeshRenderer::Shape::Board, {-x, 1.7f, 0.06f},
                          {1.6f, 1.6f, 0.1f}, nullptr);
        auto* mesh = icon.GetComponent<MeshRenderer>();
        mesh->order = 1;
        boards.boards[static_cast<std::size_t>(i)] = mesh;
        boards.panels[static_cast<std::size_t>(2 * i + 1)] = &icon;
    }
    auto& trigger = root.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0, 2, 0};
    trigger.size = {kRunwayWidth, 4, 1};
}

RunwayWorld BuildRunwayWorld(Scene& scene, const AssetLibrary& art, float signOffset,
                             const std::vector<std::string>& propThemes,
                             const std::vector<float>& midTriggerGaps) {
    RunwayWorld w;
    const float lastSignZ = RunwayWorld::kFirstSignZ - (RunwayWorld::kGates - 1) * signOffset;
    // The last choice (about 4.7 s at walking pace) must close before the finish.
    const float finishZ = lastSignZ - signOffset - 4.0f;
    const float runwayEndZ = finishZ + 2.0f;
    const float runwayStartZ = RunwayWorld::kRunnerStartZ + 6.0f;
    const float midZ = (runwayStartZ + runwayEndZ) * 0.5f;
    const Material* lamp = art.FindMaterial("ground_snow");

    // Water under everything, then the two runway pieces and the end platforms.
    Mesh(scene, "Pool", nullptr, MeshRenderer::Shape::Water, {0, -1.4f, midZ - 10},
         {60, 0, runwayStartZ - runwayEndZ + 80}, nullptr);
    const float len1 = runwayStartZ - midZ, len2 = midZ - runwayEndZ;
    w.land1 = &Mesh(scene, "Land1", nullptr, MeshRenderer::Shape::Slab,
                    {0, -kRunwayThickness * 0.5f, (runwayStartZ + midZ) * 0.5f},
                    {kRunwayWidth, kRunwayThickness, len1}, nullptr);
    w.land2 = &Mesh(scene, "Land2", nullptr, MeshRenderer::Shape::Slab,
                    {0, -kRunwayThickness * 0.5f, (midZ + runwayEndZ) * 0.5f},
                    {kRunwayWidth, kRunwayThickness, len2}, nullptr);
    Lamps(scene, *w.land1, len1, lamp);
    Lamps(scene, *w.land2, len2, lamp);

    const float platformLen = 14.0f, platformZ = runwayEndZ - platformLen * 0.5f - 0.3f;
    const Material* platform = art.FindMaterial("ground_marble");
    w.ground1 = &Mesh(scene, "ground1", nullptr, MeshRenderer::Shape::Slab,
                      {-RunwayWorld::kLaneX - 0.55f, -kRunwayThickness * 0.5f, platformZ},
                      {3.2f, kRunwayThickness, platformLen}, platform, Color::Hex(0xFFD6EC));
    w.ground2 = &Mesh(scene, "ground2", nullptr, MeshRenderer::Shape::Slab,
                      {RunwayWorld::kLaneX + 0.55f, -kRunwayThickness * 0.5f, platformZ},
                      {3.2f, kRunwayThickness, platformLen}, platform, Color::Hex(0xE2D4FF));

    w.signStart = &scene.CreateObject("SignStartPosition");
    w.signStart->transform.localPosition = {0, 0, RunwayWorld::kFirstSignZ};

    auto& finishObj = scene.CreateObject("FinishLine");
    finishObj.transform.localPosition = {0, 1, finishZ};
    w.finish = &finishObj.AddComponent<BoxCollider>();
    w.finish->isTrigger = true;
    w.finish->size = {kRunwayWidth, 4, 1};
    Mesh(scene, "finish stripe", &finishObj, MeshRenderer::Shape::Slab, {0, -0.97f, 0},
         {kRunwayWidth, 0.02f, 0.8f}, art.FindMaterial("ground_checks"));

    for (float gap : midTriggerGaps) {
        auto& t = scene.CreateObject("MidInt");
        t.transform.localPosition = {0, 1, RunwayWorld::kFirstSignZ - gap * signOffset};
        auto& box = t.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {kRunwayWidth, 4, 1};
        t.AddComponent<MidInt>();
        w.midTriggers.push_back(&t);
    }

    // The runner carries both models; its trigger meets the signs and the finish.
    w.runnerStart = &scene.CreateObject("PlayerPosition");
    w.runnerStart->transform.localPosition = {0, 0, RunwayWorld::kRunnerStartZ};
    w.runner = &scene.CreateObject("Runner");
    w.runner->tag = "Player";
    w.runner->transform.localPosition = w.runnerStart->transform.localPosition;
    auto& body = w.runner->AddComponent<BoxCollider>();
    body.center = {0, 1, 0};
    body.size = {3, 2, 0.6f};
    w.model1P = &scene.CreateObject("Model1P", w.runner);
    w.model1P->transform.localPosition = {-RunwayWorld::kLaneX, 0, 0};
    w.model2P = &scene.CreateObject("Model2P", w.runner);
    w.model2P->transform.localPosition = {RunwayWorld::kLaneX, 0, 0};

    // The camera and its anchors, all behind the models looking down the runway, so no
    // glide swings the camera round through the figures or the sky. Run and close-up
    // anchors ride on the runner; walking, the camera trails them by about 2.7 m (run)
    // and 1.6 m (close-up). The run view looks down far enough for both models whole
    // above the choice panel. A close-up stands behind the player, near enough to leave
    // the rival wholly out of the picture, at the height of the span it shows and
    // looking 11 degrees down: that puts the span between the HUD and the choice panel.
    const float z0 = RunwayWorld::kRunnerStartZ;
    const float cx = -RunwayWorld::kLaneX, back = 3.3f, tilt = 0.19f;
    w.camStart =
        &Anchor(scene, "cameraStartPosition", nullptr, {0, 2.4f, z0 + 7.0f}, {0, 0.9f, z0 - 5});
    w.camRun = &Anchor(scene, "cameraRunPosition", w.runner, {0, 4.4f, 8.5f}, {0, -1.3f, -5.0f});
    auto closeUp = [&](const char* name, float low, float high) {
        const float middle = (low + high) * 0.5f;
        return &Anchor(scene, name, w.runner, {cx, middle, back}, {cx, middle - back * tilt, 0});
    };
    w.camHead = closeUp("cameraHeadPosition", 1.15f, 1.95f);
    // Tops, bottoms and shoes show the look from the feet to the face: a gown's hem and
    // the trousers' cuffs with the face that wears them, and whatever accessory comes
    // next (its gate keeps the close-up it finds).
    w.camCloth = closeUp("cameraClothPosition", 0.0f, 1.7f);
    w.camPanch = closeUp("cameraPanchPosition", 0.0f, 1.7f);
    w.camShoe = closeUp("cameraShoePosition", 0.0f, 1.7f);
    const Vec3 stop{0, 1.0f, finishZ - 1.0f};
    // The finish views stand back far enough for both models whole, the fail view a
    // little to the player's side and above, to see the fall into the pool.
    w.camScore = &Anchor(scene, "cameraScorePosition", nullptr, {0, 2.3f, stop.z + 8.0f},
                         {0, 0.6f, stop.z - 2.0f});
    // The judges sit on the camera's side: the models turn back to face them.
    w.showPosition = &scene.CreateObject("ShowPostition");
    w.showPosition->transform.localPosition = {0, 0, stop.z + 6.5f};
    w.camWin = &Anchor(scene, "cameraWinPosition", nullptr, {0, 1.9f, stop.z + 7.6f},
                       {0, 0.8f, stop.z - 1.0f});
    w.camFail = &Anchor(scene, "cameraFailPosition", nullptr, {-0.2f, 3.6f, stop.z + 8.0f},
                        {-0.2f, -0.4f, stop.z - 1.0f});

    w.camera = &scene.CreateObject("Main Camera");
    w.camera->AddComponent<Camera>().fieldOfView = 55.0f;
    w.camera->transform.localPosition = w.camStart->transform.Position();
    w.camera->transform.localRotation = w.camStart->transform.Rotation();

    // Props: a pair of theme-coloured arches with the theme badge between the gates; the
    // doll game has its set piece instead, a fresh copy each time a level shows it.
    const std::string dollGame = game::TitleEunm::ThemeName(game::TitleEunm::衣服主题::鱿鱼游戏);
    for (const std::string& theme : propThemes) {
        auto& props = scene.CreateObject("props_" + theme);
        if (theme == dollGame) {
            auto& setPiece = props.AddComponent<CopyOnShow>();
            setPiece.piece = DollGameSetPiece(art);
            setPiece.localPosition = RunwayWorld::kDollGameSetPiece;
            props.SetActive(false);
            w.props[theme] = &props;
            continue;
        }
        const Sprite* badge = art.FindSprite("icon_" + theme);
        for (int k = 0; k < 4; ++k) {
            float z = RunwayWorld::kFirstSignZ - signOffset * (static_cast<float>(k) - 0.5f);
            for (float side : {-1.0f, 1.0f}) {
                auto& post = Mesh(scene, "prop post", &props, MeshRenderer::Shape::Box,
                                  {side * 5.2f, 0.2f, z}, {0.6f, 2.8f, 0.6f},
                                  art.FindMaterial("ground_stripes"));
                (void)post;
                auto& sign = Mesh(scene, "prop badge", &props, MeshRenderer::Shape::Board,
                                  {side * 5.2f, 1.6f, z + 0.35f}, {1.8f, 1.8f, 0.1f}, nullptr);
                sign.GetComponent<MeshRenderer>()->sprite = badge;
            }
        }
        props.SetActive(false);
        w.props[theme] = &props;
    }
    return w;
}
