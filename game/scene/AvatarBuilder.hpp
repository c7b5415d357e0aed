#pragma once
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Math.hpp"
#include "engine/world/Figure.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine
class ModelContorller;

// Builds one contestant's avatar under `parent` (a scene root when null):
//   root       the name given; body Animator, Figure (paper doll, body picture), the
//              avatar controller (PlayerManager when `player`, else NpcController);
//              the rival also gets a Rigidbody without gravity, for the attack's push
//   child 0    "Face": the face Animator (blinks), face and hair pictures, and the
//              "特效位置" spot where the dress sparkle appears
//   child 1-3  "内衣", "内裤", "眉毛": the base layers a piece may cover
//   child 4..  one hidden piece per theme and slot, named by item key, drawn with the
//              picture of that name from `library`
// The three effect templates (sparkle, splash, hit) are filled in; the player's
// AttackPositon is left for whoever places the rival (BuildRunner does).
// The avatar faces (0, 180, 0) like after a level reset.
engine::GameObject& BuildAvatar(
    engine::Scene& scene, const char* name, bool player, engine::GameObject* parent = nullptr,
    const engine::AssetLibrary& library = engine::AssetLibrary::Global());

// The fitting room's mannequin: the same layout, named "Mannequin", with a
// ModelContorller and no effects, body push or attack spot. Its Figure is drawn on the
// UI (inWorld false) by whichever FigureView names it.
ModelContorller& BuildMannequin(
    engine::Scene& scene, engine::GameObject* parent = nullptr,
    const engine::AssetLibrary& library = engine::AssetLibrary::Global());

// One picture of a paper-doll figure on `object`, placed where the layer named
// `placedAs` (the sprite's own name when empty) goes on the doll, with the sprite's back
// view when the library has one.
engine::FigureLayer& AddFigureLayer(engine::GameObject& object, const engine::AssetLibrary& library,
                                    const std::string& sprite, int order,
                                    engine::FigureLayer::Part part,
                                    const std::string& placedAs = "");

// A score effect (gold sparkles by default) at `localPosition` under `parent`; it does
// not play until told to. Never put it under an avatar: every child of an avatar from
// index 4 on counts as an outfit piece, and undressing switches those off. The runner,
// which carries the avatars, is the place.
engine::ParticleSystem& BuildScoreEffect(engine::Scene& scene, engine::GameObject* parent,
                                         engine::Vec3 localPosition,
                                         engine::Color color = engine::Color::Hex(0xFFD23F));
