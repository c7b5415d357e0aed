#pragma once
#include "engine/core/Scene.hpp"

namespace testing_support {

constexpr float kStep = 1.0f / 60.0f;

// Steps the scene with fixed 1/60 s frames for about `seconds`.
inline void RunFor(engine::Scene& scene, float seconds) {
    int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) scene.Tick(kStep);
}

}  // namespace testing_support
