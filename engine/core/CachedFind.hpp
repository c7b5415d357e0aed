#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Scene.hpp"

namespace engine {

// A find by type for code that asks every frame: the components of type T are gathered
// once and gathered again only after a component joined or left the scene, so a frame
// costs a look at the few of that type instead of a cast across every component. It
// answers exactly as the scene's own FindObjectOfType would at that moment.
template <class T>
class CachedFind {
  public:
    T* First(const Scene& scene, bool includeInactive = false) {
        for (T* t : All(scene))
            if (Scene::Matches(*t, includeInactive)) return t;
        return nullptr;
    }

    // Every one of type T not being destroyed, switched off ones included, in creation
    // order. A component being destroyed stays so until it leaves, which changes the
    // version.
    const std::vector<T*>& All(const Scene& scene) {
        if (version_ != scene.ComponentsVersion()) {
            found_ = scene.FindObjectsOfType<T>(true);
            version_ = scene.ComponentsVersion();
        }
        return found_;
    }

  private:
    std::uint64_t version_ = 0;  // no scene has version 0
    std::vector<T*> found_;
};

}  // namespace engine
