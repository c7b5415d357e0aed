#pragma once
#include <functional>
#include <utility>

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

// Builds part of a screen on its first frame on screen rather than with the scene: a
// screen most runs never open (the fitting room's mannequin) then costs nothing until it
// is opened, and every scene-wide search stays as short as before.
class BuildOnFirstShow : public engine::Component {
  public:
    std::function<void(engine::GameObject&)> build;

  protected:
    void Start() override {
        auto once = std::move(build);
        build = nullptr;
        if (once) once(gameObject());
    }
};
