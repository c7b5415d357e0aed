#pragma once
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"

// The doll-game set piece, one template for the game and its tests. Its root carries
// the YouyuAnimation and stands at the near end of a strip of field, its local -z
// running away from the runway's start like the runway itself:
//   "field"      the strip, its top at the root's height
//   "doll"       the large doll on a plinth at the far end, looking back at the figures;
//                its face is on its local -z side, so at rotation (0, 0, 0) it looks away
//   "p", "v"     the player's (pink) and the rival's (violet) little figures side by
//                side at the near end: paper dolls with their animators and bodies
//   "camera"     a drone over the player's figure, its child until it is let go
engine::Template DollGameSetPiece(const engine::AssetLibrary& art);
