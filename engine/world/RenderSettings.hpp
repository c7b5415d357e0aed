#pragma once

namespace engine {

struct Material;

// Scene-wide look: the sky drawn behind everything.
struct RenderSettings {
    static const Material* skybox;
};

}  // namespace engine
