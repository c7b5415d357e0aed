#pragma once
#include "engine/core/Assets.hpp"
#include "game/scene/art/ThemeLook.hpp"

// What the doll and every piece show from behind: the piece's own outline, in its own
// cloth, with what is seen from the back (a hood, a number, a bow, pockets, a heel) and
// without what is only seen from the front (faces, prints, buttons, badges). Each picture
// is `size` square like the piece's front, in the front picture's frame: what lies
// behind each point of it, so it is drawn mirrored.
namespace game::art {

engine::Sprite PaintHeadBack(int size, const Look& l);
// The top, or the full-length garment of a one-piece theme.
engine::Sprite PaintClothingBack(int size, const Look& l);
engine::Sprite PaintLowerBack(int size, const Look& l);
engine::Sprite PaintShoesBack(int size, const Look& l);
engine::Sprite PaintAccessoryBack(int size, const Look& l);

// The doll's base layers from behind: the body (`width` x 2 * `width`) and the hair
// (square), which covers the whole head where the face would be.
engine::Sprite PaintDollBodyBack(int width);
engine::Sprite PaintDollHairBack(int size);

}  // namespace game::art
