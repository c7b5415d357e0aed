#pragma once
#include "engine/core/Assets.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace game::art {

// The round theme badge with `piece` (the theme's clothing piece) on its motif.
engine::Sprite PaintThemeIcon(const Look& l, const engine::Sprite& piece, int size);

}  // namespace game::art
