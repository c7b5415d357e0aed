#include "game/scene/DollGameSetPiece.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/world/Figure.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "game/match/YouyuAnimation.hpp"
#include "game/scene/AvatarBuilder.hpp"
#include "game/scene/WorldBuild.hpp"

using namespace engine;
using worldbuild::Mesh;

namespace {

// Both figures walk 4 and 5.5 s at this pace; the doll stands far enough on that the
// player's figure, the one that goes furthest, is still short of it.
constexpr float kWalkSpeed = 1.5f;
constexpr float kDollZ = -12.5f;
constexpr float kDollX = 0.5f;  // a little off the runway's side, clear of the first gate
constexpr float kLane = 0.65f;  // the player's figure at -x, the rival's at +x
constexpr float kFigureHeight = 1.5f;
// Friction on the field: an undriven figure stops within a step or two.
constexpr float kFieldDrag = 20.0f;

GameObject& Board(GameObject& parent, const char* name, Vec3 at, Vec3 size, const Sprite* sprite) {
    GameObject& o =
        Mesh(parent.scene(), name, &parent, MeshRenderer::Shape::Board, at, size, nullptr);
    o.GetComponent<MeshRenderer>()->sprite = sprite;
    return o;
}

// A little figure in its contestant's tracksuit, walking by its body's velocity.
GameObject& Runner(GameObject& root, const AssetLibrary& art, const char* name, float x,
                   const std::string& side) {
    GameObject& o = root.scene().CreateObject(name, &root);
    o.transform.localPosition = {x, 0, 0};
    o.transform.SetLocalEulerAngles({0, 180, 0});  // forward along the walk
    o.AddComponent<Animator>();
    auto& figure = o.AddComponent<Figure>();
    figure.height = kFigureHeight;
    figure.width = kFigureHeight * 0.5f;
    auto& body = o.AddComponent<Rigidbody>();
    body.useGravity = false;  // nothing here stands on a floor but the drag
    body.drag = kFieldDrag;

    GameObject& face = root.scene().CreateObject("Face", &o);
    face.AddComponent<Animator>();
    AddFigureLayer(face, art, "doll_face", 1, FigureLayer::Part::Head);
    AddFigureLayer(face, art, "doll_hair", 2, FigureLayer::Part::Head);
    AddFigureLayer(o, art, "doll_body", 0, FigureLayer::Part::Body);
    AddFigureLayer(o, art, "youyu_pants_" + side, 3, FigureLayer::Part::Legs, "鱿鱼游戏_下装");
    AddFigureLayer(o, art, "youyu_top_" + side, 4, FigureLayer::Part::Body, "鱿鱼游戏_衣物");
    AddFigureLayer(o, art, "鱿鱼游戏_脚部", 5, FigureLayer::Part::Feet);
    return o;
}

// A small camera drone: a body, a lens looking down the field, a light and four rotors.
GameObject& Drone(GameObject& parent, Vec3 at) {
    GameObject& o = parent.scene().CreateObject("camera", &parent);
    o.transform.localPosition = at;
    Mesh(o.scene(), "drone body", &o, MeshRenderer::Shape::Box, {0, 0, 0}, {0.6f, 0.18f, 0.6f},
         nullptr, Color::Hex(0xEEF1F7));
    Mesh(o.scene(), "drone lens", &o, MeshRenderer::Shape::Box, {0, -0.1f, -0.2f},
         {0.18f, 0.16f, 0.12f}, nullptr, Color::Hex(0x15161C));
    Mesh(o.scene(), "drone light", &o, MeshRenderer::Shape::Box, {0.14f, 0.1f, 0.16f},
         {0.08f, 0.05f, 0.08f}, nullptr, Color::Hex(0xFF3B30));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Mesh(o.scene(), "drone rotor", &o, MeshRenderer::Shape::Slab,
                 {sx * 0.4f, 0.11f, sz * 0.4f}, {0.36f, 0.02f, 0.36f}, nullptr,
                 Color::Hex(0x8FD3FF));
    return o;
}

}  // namespace

Template DollGameSetPiece(const AssetLibrary& art) {
    return Template{
        "YouyuSetPiece", [&art](GameObject& root) {
            // A sandy strip with a red line the figures walk towards.
            Mesh(root.scene(), "field", &root, MeshRenderer::Shape::Slab, {0, -0.3f, kDollZ * 0.5f},
                 {4.4f, 0.6f, -kDollZ + 5.0f}, art.FindMaterial("ground_sand"));
            Mesh(root.scene(), "line", &root, MeshRenderer::Shape::Slab, {0, 0.01f, kDollZ + 2.5f},
                 {4.4f, 0.02f, 0.25f}, nullptr, Color::Hex(0xE5006F));

            GameObject& doll = root.scene().CreateObject("doll", &root);
            doll.transform.localPosition = {kDollX, 0.5f, kDollZ};
            doll.transform.SetLocalEulerAngles({0, 180, 0});  // watching the figures at first
            Mesh(root.scene(), "plinth", &root, MeshRenderer::Shape::Box, {kDollX, 0.25f, kDollZ},
                 {3.0f, 0.5f, 1.2f}, art.FindMaterial("ground_marble"), Color::Hex(0xE2D4FF));
            // Face and back a hair apart: whichever is nearer the camera is drawn over the other.
            const Vec3 dollSize{2.9f, 5.8f, 0.1f};
            Board(doll, "doll face", {0, 0, -0.05f}, dollSize, art.FindSprite("youyu_doll_front"));
            Board(doll, "doll back", {0, 0, 0.05f}, dollSize, art.FindSprite("youyu_doll_back"));

            GameObject& player = Runner(root, art, "p", -kLane, "player");
            GameObject& rival = Runner(root, art, "v", kLane, "rival");
            GameObject& drone = Drone(player, {-0.2f, kFigureHeight + 0.7f, 1.2f});

            auto& scene = root.AddComponent<YouyuAnimation>();
            scene.p = &player;
            scene.v = &rival;
            scene.camera = &drone;
            scene.panim = player.GetComponent<Animator>();
            scene.vanim = rival.GetComponent<Animator>();
            scene.doll = &doll;
            scene.rp = player.GetComponent<Rigidbody>();
            scene.rv = rival.GetComponent<Rigidbody>();
            scene.speed = kWalkSpeed;
            scene.第一段距离 = 4.0f * kWalkSpeed;
            scene.第二段距离 = 5.5f * kWalkSpeed;
        }};
}
