/*
 * Defines the one shared skybox pointer, null until something assigns it.
 */
#include "engine/world/RenderSettings.hpp"

namespace engine {

const Material* RenderSettings::skybox = nullptr;

}  // namespace engine
