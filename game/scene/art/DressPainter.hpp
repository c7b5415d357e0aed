#pragma once
#include "engine/art/Canvas.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace game::art {

// A full-length garment for the one-piece themes, seen through the dress frame.
void PaintDress(engine::Canvas& c, const Look& l);

}  // namespace game::art
