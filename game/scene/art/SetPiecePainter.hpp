#pragma once
#include "engine/core/Assets.hpp"
#include "engine/core/Color.hpp"

// The doll-game set piece's pictures: the large doll seen from the front and from behind
// (`width` x 2 * `width`, in the body picture's frame), and the two little figures'
// tracksuits in their contestant's colour (square, in the top and bottom frames), each
// also as seen from behind.
namespace game::art {

engine::Sprite PaintGiantDoll(int width, bool back);
engine::Sprite PaintTracksuitTop(int size, engine::Color main);
engine::Sprite PaintTracksuitPants(int size, engine::Color main);
engine::Sprite PaintTracksuitTopBack(int size, engine::Color main);
engine::Sprite PaintTracksuitPantsBack(int size, engine::Color main);

}  // namespace game::art
