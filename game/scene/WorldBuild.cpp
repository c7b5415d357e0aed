/*
 * Creates one scene object with a MeshRenderer and fills in its placement and look; the material
 * is passed on as a bare pointer, so it must outlive the renderer.
 */
#include "game/scene/WorldBuild.hpp"

#include "engine/core/Scene.hpp"

using namespace engine;

namespace worldbuild {

GameObject& Mesh(Scene& scene, const char* name, GameObject* parent, MeshRenderer::Shape shape,
                 Vec3 at, Vec3 size, const Material* material, Color tint) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform.localPosition = at;
    auto& m = o.AddComponent<MeshRenderer>();
    m.shape = shape;
    m.size = size;
    m.material = material;
    m.tint = tint;
    return o;
}

}  // namespace worldbuild
