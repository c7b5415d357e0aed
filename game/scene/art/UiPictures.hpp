#pragma once
#include "engine/core/Assets.hpp"
#include "engine/core/Color.hpp"

// The game's own chrome: panels, buttons, prize tiles and the small badges. Each returns
// an unnamed picture; the art catalogue names it.
namespace game::art {

// The tile shown behind a piece on choice panels and the wardrobe.
engine::Sprite PaintPieceBackdrop(int size);
// 256 x 128: a pill with a lip underneath and a gloss on top.
engine::Sprite PaintButton(engine::Color top, engine::Color bottom, engine::Color lip);
engine::Sprite PaintStar(int size);
engine::Sprite PaintTrophy(int size);
engine::Sprite PaintDiamond(int size);
// A white-rimmed disc with a tick (`check`) or a cross.
engine::Sprite PaintRoundBadge(int size, engine::Color fill, bool check);
engine::Sprite PaintLock(int size);
engine::Sprite PaintPanel(int size);
engine::Sprite PaintPrizeTile(int w, int h);

}  // namespace game::art
