#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Math.hpp"
#include "engine/world/MeshRenderer.hpp"

namespace engine {
class GameObject;
class Scene;
struct Material;
}  // namespace engine

// Small helpers for authoring the world in world units.
namespace worldbuild {

// A mesh object at `at` in its parent (the scene's root when `parent` is none).
engine::GameObject& Mesh(engine::Scene& scene, const char* name, engine::GameObject* parent,
                         engine::MeshRenderer::Shape shape, engine::Vec3 at, engine::Vec3 size,
                         const engine::Material* material,
                         engine::Color tint = engine::Color::Hex(0xFFFFFF));

}  // namespace worldbuild
