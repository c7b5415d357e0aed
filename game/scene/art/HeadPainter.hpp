#pragma once
#include "engine/art/Canvas.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace game::art {

// The theme's hat, hairdo or headwear, seen through the head frame.
void PaintHead(engine::Canvas& c, const Look& l);

}  // namespace game::art
