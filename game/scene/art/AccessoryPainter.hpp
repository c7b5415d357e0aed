#pragma once
#include "engine/art/Canvas.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace game::art {

// A held thing, glasses or a necklace, each in its own frame (AccessoryFrame).
void PaintAccessory(engine::Canvas& c, const Look& l);

// Where an accessory sits on the body: glasses on the face, necklaces at the neck, long
// things beside the body, the rest in the right hand.
FrameBox AccessoryFrame(Acc a);

}  // namespace game::art
