#pragma once
#include "engine/art/Canvas.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace game::art {

// Trousers, shorts or a skirt, seen through the lower-body frame.
void PaintLower(engine::Canvas& c, const Look& l);

}  // namespace game::art
