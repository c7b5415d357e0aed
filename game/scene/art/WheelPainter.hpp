#pragma once
#include <cstddef>

#include "engine/core/Assets.hpp"
#include "engine/core/Color.hpp"

// The lucky wheel: the disc with its six prize sectors, the pointer above it and the
// prize pictures that fly to the menu. Row i of the wheel's prize table sits centred at
// its stop angle, measured clockwise from the top of the unturned disc, so the disc
// turned counter-clockwise by that angle brings the row under the pointer.
namespace game::art {

// The disc's sectors, spokes, rim and hub. The prize pictures are not on it: they sit on
// their sectors upright, whatever the turn (WheelFaces), at these fractions of the disc's
// size: the distance from the hub to a picture's centre, and the picture's side.
engine::Sprite PaintWheel(int size);
inline constexpr float kWheelPrizeDistance = 0.48f * 0.6f;
inline constexpr float kWheelPrizeSide = 0.48f * 0.46f / 0.9f;
// The fill of the sector of prize row `prize`.
engine::Color WheelSectorColour(std::size_t prize);
engine::Sprite PaintWheelPointer(int size);
// Row `prize`'s picture upright: the outfit sign or a diamond with its amount.
engine::Sprite PaintWheelPrize(std::size_t prize, int size);

}  // namespace game::art
