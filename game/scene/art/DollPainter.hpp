#pragma once
#include "engine/core/Assets.hpp"

// The paper doll's base layers: the body is `width` x 2 * `width`, face and hair square.
namespace game::art {

engine::Sprite PaintDollBody(int width);
engine::Sprite PaintDollFace(int size, bool blink);
engine::Sprite PaintDollHair(int size);

}  // namespace game::art
