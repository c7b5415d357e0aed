#pragma once
#include "engine/art/Canvas.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace game::art {

// A top that ends at the hips, seen through the top frame.
void PaintTop(engine::Canvas& c, const Look& l);

}  // namespace game::art
