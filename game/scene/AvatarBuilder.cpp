/*
 * Builds the dressed figures of the game from code: the player, the rival and the mannequin, plus
 * a looping particle effect for the score. BuildDoll makes the shared part, a root with body, face
 * and hair layers and one hidden object for each theme and slot. BuildAvatar and BuildMannequin
 * then add the component that controls the doll, and SetBase hands it the base objects. The
 * effects an avatar triggers are stored as templates, so nothing is spawned while building.
 */
#include "game/scene/AvatarBuilder.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/world/Figure.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/meta/ModelContorller.hpp"
#include "game/scene/OutfitArt.hpp"

namespace {

using engine::FigureLayer;
using Slot = game::TitleEunm::服装部位;

// Seconds from the fall to the splash: about when the falling doll meets the water.
constexpr float kSplashDelay = 0.6f;

// Drawing order body, face, hair, bottoms, top, feet, head, accessory; each slot follows
// the part of the body it is worn on when the doll kicks or punches.
struct SlotLook {
    // BuildDoll gives body, face and hair 0, 1 and 2, so the slots start at 3. Keep the numbers
    // distinct, or two layers would share a place in the order.
    int order;
    FigureLayer::Part part;
};

SlotLook LookOf(Slot slot) {
    switch (slot) {
        case Slot::下装:
            return {3, FigureLayer::Part::Legs};
        case Slot::衣物:
            return {4, FigureLayer::Part::Body};
        case Slot::脚部:
            return {5, FigureLayer::Part::Feet};
        case Slot::头部:
            return {6, FigureLayer::Part::Head};
        case Slot::配饰:
            return {7, FigureLayer::Part::Arms};
    }
    // Reached only by a value outside the five slots; it is drawn just over the hair and follows
    // the body.
    return {3, FigureLayer::Part::Body};
}

// A one-shot burst that clears itself away after `seconds`.
engine::Template Burst(const char* name, engine::Color color, int count, float speed, float life,
                       float gravityScale, float seconds) {
    // The lambda runs after Burst has returned, so it must capture the settings by value.
    return engine::Template{name, [=](engine::GameObject& root) {
                                auto& ps = root.AddComponent<engine::ParticleSystem>();
                                ps.color = color;
                                ps.burst = count;
                                ps.speed = speed;
                                ps.lifetime = life;
                                ps.gravityScale = gravityScale;
                                ps.size = 0.12f;
                                ps.duration = 0.1f;
                                // `seconds` has to outlast the emission plus a particle's life, or
                                // the burst is cut off. The splash needs about 0.1 + 1.0 = 1.1
                                // seconds and is given 3.
                                root.scene().Destroy(&root, seconds);
                            }};
}

}  // namespace

// Adds one picture to an object and places it in the doll's box for that picture. `placedAs`
// borrows the box of another picture; when empty, the sprite's own name is used. The layer is
// returned so that callers can set extras, as BuildDoll does with the blink picture.
FigureLayer& AddFigureLayer(engine::GameObject& object, const engine::AssetLibrary& library,
                            const std::string& sprite, int order, FigureLayer::Part part,
                            const std::string& placedAs) {
    auto& layer = object.AddComponent<FigureLayer>();
    layer.sprite = library.FindSprite(sprite);
    // The face is not seen from behind; a layer without a back view of its own (the set
    // piece's tracksuits) shows its front mirrored.
    layer.backSprite = library.FindSprite(game::OutfitArt::BackName(sprite));
    layer.frontOnly = sprite == "doll_face";
    layer.order = order;
    layer.part = part;
    const game::OutfitArt::Box box = game::OutfitArt::DollBox(placedAs.empty() ? sprite : placedAs);
    layer.x = box.x;
    layer.y = box.y;
    layer.w = box.w;
    layer.h = box.h;
    return layer;
}

namespace {

// Carries the objects BuildDoll made to the code that wires them up. The pointers do not own
// anything; the objects were created in the scene.
struct DollParts {
    engine::GameObject* root;
    engine::GameObject* top;
    engine::GameObject* bottom;
    engine::GameObject* brows;
    engine::GameObject* spot;
};

// The layout every dressed figure shares, with its pieces all hidden.
DollParts BuildDoll(engine::Scene& scene, const char* name, engine::GameObject* parent,
                    const engine::AssetLibrary& library) {
    engine::GameObject& root = scene.CreateObject(name, parent);
    root.transform.SetEulerAngles({0, 180, 0});
    root.AddComponent<engine::Animator>();
    root.AddComponent<engine::Figure>();
    AddFigureLayer(root, library, "doll_body", 0, FigureLayer::Part::Body);

    // Face and hair are two layers on one object, both following the head. The face has an
    // animator of its own, apart from the one on the root.
    engine::GameObject& face = scene.CreateObject("Face", &root);
    face.AddComponent<engine::Animator>();
    AddFigureLayer(face, library, "doll_face", 1, FigureLayer::Part::Head).blinkSprite =
        library.FindSprite("doll_face_blink");
    AddFigureLayer(face, library, "doll_hair", 2, FigureLayer::Part::Head);
    // A child of the face, so the effect position moves along with it, 1.1 units above its origin.
    engine::GameObject& spot = scene.CreateObject("特效位置", &face);
    spot.transform.localPosition = {0, 1.1f, 0};

    // The body picture already shows the plain look; these are what pieces cover.
    DollParts parts{&root, nullptr, nullptr, nullptr, &spot};
    // These three get no layer and so draw nothing themselves; SetBase passes them on to the doll.
    parts.top = &scene.CreateObject("内衣", &root);
    parts.bottom = &scene.CreateObject("内裤", &root);
    parts.brows = &scene.CreateObject("眉毛", &root);

    const auto& themes = game::TitleEunm::ThemeNames();
    // Makes one object per theme and slot, and the item key serves as both object name and sprite
    // name. The loop indices are cast straight to the enums, so the name lists must keep the
    // enums' order. With five slots, eight themes would make 40 pieces.
    for (std::size_t t = 0; t < themes.size(); ++t) {
        for (std::size_t s = 0; s < game::TitleEunm::SlotNames().size(); ++s) {
            const auto slot = static_cast<Slot>(s);
            const std::string key =
                game::TitleEunm::ItemKey(static_cast<game::TitleEunm::衣服主题>(t), slot);
            engine::GameObject& piece = scene.CreateObject(key, &root);
            const SlotLook look = LookOf(slot);
            AddFigureLayer(piece, library, key, look.order, look.part);
            piece.SetActive(false);
        }
    }
    return parts;
}

// Takes the common base DressUpDoll, so avatars and the mannequin share it.
void SetBase(DressUpDoll& doll, const DollParts& parts) {
    doll.内衣 = parts.top;
    doll.内裤 = parts.bottom;
    doll.眉毛 = parts.brows;
}

}  // namespace

// Builds either fighter: `player` selects the controlling component, and only the rival gets a
// rigidbody and the reeling figure.
engine::GameObject& BuildAvatar(engine::Scene& scene, const char* name, bool player,
                                engine::GameObject* parent, const engine::AssetLibrary& library) {
    // Lives until the function returns, so it spans the field assignments below as well as the
    // creation of the objects.
    engine::Scene::BuildScope build(scene);
    const DollParts doll = BuildDoll(scene, name, parent, library);
    engine::GameObject& root = *doll.root;
    if (!player) {
        // The rival never attacks: its "Kick" is the blow it takes.
        root.GetComponent<engine::Figure>()->reelsAtKick = true;
        // No floor stops a body here, so the push is all that moves it.
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
    }

    // Points at whichever component is added, so the settings common to both sides are written
    // once, through the base class.
    Avatar* avatar = nullptr;
    if (player) {
        auto& manager = root.AddComponent<PlayerManager>();
        // Only the player gets a hit effect, as only the player attacks.
        manager.攻击特效 = Burst("HitFx", engine::Color::Hex(0xFF9F1C), 30, 5.0f, 0.5f, 0.3f, 2.0f);
        avatar = &manager;
    } else {
        avatar = &root.AddComponent<NpcController>();
    }
    SetBase(*avatar, doll);
    avatar->特效位置 = doll.spot;
    avatar->落水时间 = kSplashDelay;
    avatar->升级特效 = Burst("DressFx", engine::Color::Hex(0xFF7AC8), 24, 2.5f, 0.8f, 0.2f, 2.0f);
    // Full gravity makes the drops fall back, unlike the lighter hit and dress bursts at 0.3 and
    // 0.2.
    avatar->落水特效 = Burst("SplashFx", engine::Color::Hex(0x6EC6FF), 40, 4.0f, 1.0f, 1.0f, 3.0f);
    return root;
}

ModelContorller& BuildMannequin(engine::Scene& scene, engine::GameObject* parent,
                                const engine::AssetLibrary& library) {
    engine::Scene::BuildScope build(scene);
    const DollParts doll = BuildDoll(scene, "Mannequin", parent, library);
    // BuildDoll has already added the Figure, so the lookup finds it. The mannequin is the same
    // doll taken out of the world, with no rigidbody or effect templates.
    doll.root->GetComponent<engine::Figure>()->inWorld = false;
    auto& model = doll.root->AddComponent<ModelContorller>();
    SetBase(model, doll);
    return model;
}

// Unlike Burst, this makes a lasting object under `parent` that never schedules its own removal,
// so it can be played repeatedly.
engine::ParticleSystem& BuildScoreEffect(engine::Scene& scene, engine::GameObject* parent,
                                         engine::Vec3 localPosition, engine::Color color) {
    engine::Scene::BuildScope build(scene);
    engine::GameObject& object = scene.CreateObject("ScoreFx", parent);
    object.transform.localPosition = localPosition;
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    // Stays silent until the caller plays it, and then loops until stopped.
    ps.playOnAwake = false;
    ps.loop = true;
    ps.burst = 12;
    // At 30 a second and a life of 0.9 seconds, about 27 particles are alive at once, besides the
    // burst of 12.
    ps.rate = 30;
    ps.speed = 2.0f;
    ps.lifetime = 0.9f;
    ps.size = 0.1f;
    ps.gravityScale = 0.15f;
    ps.color = color;
    return ps;
}
