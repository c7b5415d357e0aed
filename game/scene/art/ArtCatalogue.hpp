#pragma once
#include <span>
#include <string_view>

#include "engine/art/Canvas.hpp"
#include "engine/core/Assets.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ThemeLook.hpp"

// What the game draws, by name: one table each for the outfit slots, the pictures and
// the materials. The drawing and the lists of names both read these tables.
namespace game::art {

// One outfit slot: its painter, the frame its pieces are seen through on the doll, and
// the painter of a piece's back view (a square picture `size` wide).
struct SlotPainter {
    const char* slot;  // as in the slot list of the item keys
    void (*paint)(engine::Canvas& c, const Look& l);
    FrameBox (*frame)(const Look& l);
    engine::Sprite (*paintBack)(int size, const Look& l);
};
// nullptr for a name that is no slot.
const SlotPainter* FindSlotPainter(std::string_view slot);
// The slot the theme badges show.
const SlotPainter& BadgeSlot();

struct PictureSizes {
    int piece;  // outfit pieces, doll layers and the piece backdrop
    int icon;
};
struct PictureSize {
    int width, height;
};
// A picture's size is known before it is painted, so that its painting can wait for its
// first use.
struct PicturePainter {
    const char* name;
    PictureSize (*size)(const PictureSizes& sizes);
    engine::Sprite (*paint)(PictureSize size);  // an unnamed picture of that size
};
std::span<const PicturePainter> UiPicturePainters();
std::span<const PicturePainter> DollPicturePainters();

// The doll-game set piece's pictures, painted on first use (only its levels show them):
// `piece` pixels wide and `tall` times as high.
struct SetPiecePicture {
    const char* name;
    int tall;
    engine::Sprite (*paint)(int width);
};
std::span<const SetPiecePicture> SetPiecePictures();

struct MaterialLook {
    const char* name;
    engine::Material::Pattern pattern;
    std::uint32_t primary, secondary;  // 0xRRGGBB; a sky's primary is its zenith
    float tiles;
};
std::span<const MaterialLook> MaterialLooks();

}  // namespace game::art
