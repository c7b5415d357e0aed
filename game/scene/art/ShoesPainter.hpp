#pragma once
#include "engine/art/Canvas.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace game::art {

// A pair of shoes, drawn on the left foot and mirrored.
void PaintShoes(engine::Canvas& c, const Look& l);

}  // namespace game::art
