/*
 * Binds the names of slots, pictures and materials to the functions and values behind them, in
 * constant tables handed out as read-only views. A slot lookup gives the front painter, frame and
 * back painter that belong together. A picture row works in two steps: its size function turns the
 * caller's PictureSizes into pixels, and that result goes to its paint function. The lambdas
 * capture nothing, so that they convert to the rows' plain function pointers.
 */
#include "game/scene/art/ArtCatalogue.hpp"

#include "game/scene/art/AccessoryPainter.hpp"
#include "game/scene/art/BackPainter.hpp"
#include "game/scene/art/DollPainter.hpp"
#include "game/scene/art/DressPainter.hpp"
#include "game/scene/art/HeadPainter.hpp"
#include "game/scene/art/LowerPainter.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/SetPiecePainter.hpp"
#include "game/scene/art/ShoesPainter.hpp"
#include "game/scene/art/TopPainter.hpp"
#include "game/scene/art/UiPictures.hpp"
#include "game/scene/art/WheelPainter.hpp"

namespace game::art {

namespace {

using engine::Canvas;
using Pat = engine::Material::Pattern;
using Sizes = PictureSizes;

// Shared by the table row and BadgeSlot, so that renaming the slot cannot leave the two apart.
constexpr char kClothing[] = "衣物";

// The one-piece themes wear a full-length garment in the taller dress frame.
void PaintClothing(Canvas& c, const Look& l) {
    // The frame lambda in kSlots makes the same IsDress test. The two must agree, or a dress would
    // be drawn through one frame and placed by the other.
    IsDress(l.top) ? PaintDress(c, l) : PaintTop(c, l);
}

// The sizes of the pictures below.
template <int W, int H>
PictureSize Fixed(const Sizes&) {
    // The size is a template argument, so that each one becomes its own function with the
    // signature a row needs. The caller's sizes play no part.
    return {W, H};
}
PictureSize PieceSquare(const Sizes& s) {
    return {s.piece, s.piece};
}
PictureSize IconSquare(const Sizes& s) {
    return {s.icon, s.icon};
}
PictureSize PieceTall(const Sizes& s) {
    // A piece size of 256 gives 256 by 512. The body painters receive only the width and double it
    // themselves, so the factor must stay 2 here too.
    return {s.piece, s.piece * 2};
}

// clang-format off
const SlotPainter kSlots[] = {
    {"头部", PaintHead, [](const Look&) { return kHeadFrame; }, PaintHeadBack},
    {kClothing, PaintClothing, [](const Look& l) { return IsDress(l.top) ? kDressFrame : kTopFrame; }, PaintClothingBack},
    {"下装", PaintLower, [](const Look&) { return kBottomFrame; }, PaintLowerBack},
    {"脚部", PaintShoes, [](const Look&) { return kShoesFrame; }, PaintShoesBack},
    {"配饰", PaintAccessory, [](const Look& l) { return AccessoryFrame(l.acc); }, PaintAccessoryBack},
};

// Where a painter takes only a width, or no size at all like PaintButton, the size column must
// still match what it paints, because the size is known before the painting. The number in a
// wheel_prize name is the index given to PaintWheelPrize.
const PicturePainter kUiPictures[] = {
    {"piece_backdrop", PieceSquare, [](PictureSize z) { return PaintPieceBackdrop(z.width); }},
    {"ui_panel", Fixed<192, 192>, [](PictureSize z) { return PaintPanel(z.width); }},
    {"ui_button_pink", Fixed<256, 128>, [](PictureSize) { return PaintButton(Hex(0xFF86C0), Hex(0xF2468F), Hex(0xB72A6A)); }},
    {"ui_button_violet", Fixed<256, 128>, [](PictureSize) { return PaintButton(Hex(0xBE98FF), Hex(0x8B5CF6), Hex(0x5B32B8)); }},
    {"ui_prize_tile", Fixed<160, 200>, [](PictureSize z) { return PaintPrizeTile(z.width, z.height); }},
    {"ui_star", IconSquare, [](PictureSize z) { return PaintStar(z.width); }},
    {"ui_trophy", IconSquare, [](PictureSize z) { return PaintTrophy(z.width); }},
    {"ui_diamond", IconSquare, [](PictureSize z) { return PaintDiamond(z.width); }},
    {"ui_check", Fixed<96, 96>, [](PictureSize z) { return PaintRoundBadge(z.width, Hex(0x2FC46B), true); }},
    {"ui_lock", Fixed<96, 96>, [](PictureSize z) { return PaintLock(z.width); }},
    {"ui_close", Fixed<96, 96>, [](PictureSize z) { return PaintRoundBadge(z.width, Hex(0xF2465A), false); }},
    {"wheel_disc", Fixed<512, 512>, [](PictureSize z) { return PaintWheel(z.width); }},
    {"wheel_pointer", Fixed<96, 96>, [](PictureSize z) { return PaintWheelPointer(z.width); }},
    {"wheel_prize_0", Fixed<128, 128>, [](PictureSize z) { return PaintWheelPrize(0, z.width); }},
    {"wheel_prize_1", Fixed<128, 128>, [](PictureSize z) { return PaintWheelPrize(1, z.width); }},
    {"wheel_prize_2", Fixed<128, 128>, [](PictureSize z) { return PaintWheelPrize(2, z.width); }},
    {"wheel_prize_3", Fixed<128, 128>, [](PictureSize z) { return PaintWheelPrize(3, z.width); }},
    {"wheel_prize_4", Fixed<128, 128>, [](PictureSize z) { return PaintWheelPrize(4, z.width); }},
    {"wheel_prize_5", Fixed<128, 128>, [](PictureSize z) { return PaintWheelPrize(5, z.width); }},
};

// The two faces differ only in the blink flag. Each back layer has the size of its front one: body
// tall, hair square.
const PicturePainter kDollPictures[] = {
    {"doll_body", PieceTall, [](PictureSize z) { return PaintDollBody(z.width); }},
    {"doll_face", PieceSquare, [](PictureSize z) { return PaintDollFace(z.width, false); }},
    {"doll_face_blink", PieceSquare, [](PictureSize z) { return PaintDollFace(z.width, true); }},
    {"doll_hair", PieceSquare, [](PictureSize z) { return PaintDollHair(z.width); }},
    {"doll_body_back", PieceTall, [](PictureSize z) { return PaintDollBodyBack(z.width); }},
    {"doll_hair_back", PieceSquare, [](PictureSize z) { return PaintDollHairBack(z.width); }},
};

// The little figures wear the contestants' colours: the player's pink, the rival's violet.
const SetPiecePicture kSetPiecePictures[] = {
    {"youyu_doll_front", 2, [](int w) { return PaintGiantDoll(w, false); }},
    {"youyu_doll_back", 2, [](int w) { return PaintGiantDoll(w, true); }},
    {"youyu_top_player", 1, [](int w) { return PaintTracksuitTop(w, Hex(0xF2468F)); }},
    {"youyu_pants_player", 1, [](int w) { return PaintTracksuitPants(w, Hex(0xF2468F)); }},
    {"youyu_top_rival", 1, [](int w) { return PaintTracksuitTop(w, Hex(0x8B5CF6)); }},
    {"youyu_pants_rival", 1, [](int w) { return PaintTracksuitPants(w, Hex(0x8B5CF6)); }},
    {"youyu_top_player_back", 1, [](int w) { return PaintTracksuitTopBack(w, Hex(0xF2468F)); }},
    {"youyu_pants_player_back", 1, [](int w) { return PaintTracksuitPantsBack(w, Hex(0xF2468F)); }},
    {"youyu_top_rival_back", 1, [](int w) { return PaintTracksuitTopBack(w, Hex(0x8B5CF6)); }},
    {"youyu_pants_rival_back", 1, [](int w) { return PaintTracksuitPantsBack(w, Hex(0x8B5CF6)); }},
};

// Colours are plain integers here, not Hex() values as in the tables above. Their order matters:
// swapping the two in sky_day would put the pale 0xDDF3FF at the zenith instead of 0x6EC6FF.
// Gradient and solid rows use a tile count of 1.
const MaterialLook kMaterials[] = {
    {"ground_default", Pat::Stripes, 0xFFE3F1, 0xFFC2DE, 8},
    {"ground_stripes", Pat::Stripes, 0xFFFFFF, 0xB8E0FF, 6},
    {"ground_checks", Pat::Checks, 0xF8F4FF, 0x2B2440, 6},
    {"ground_wood", Pat::Stripes, 0xC89B6D, 0xA47148, 10},
    {"ground_sand", Pat::Gradient, 0xF6E3B4, 0xE9C98B, 1},
    {"ground_snow", Pat::Gradient, 0xFFFFFF, 0xDDEBFA, 1},
    {"ground_marble", Pat::Checks, 0xFAF7F2, 0xE2DAD0, 4},
    {"ground_red", Pat::Solid, 0xC1121F, 0x9D0208, 1},
    {"sky_day", Pat::Gradient, 0x6EC6FF, 0xDDF3FF, 1},
    {"sky_dawn", Pat::Gradient, 0x9FA8FF, 0xFFD6C2, 1},
    {"sky_sunset", Pat::Gradient, 0x7B2CBF, 0xFF9E64, 1},
    {"sky_night", Pat::Gradient, 0x0B1033, 0x3A2F7A, 1},
    {"sky_pink", Pat::Gradient, 0xFF9CCF, 0xFFE3F1, 1},
    {"sky_storm", Pat::Gradient, 0x3D4A5C, 0x9AA5B4, 1},
};
// clang-format on

}  // namespace

const SlotPainter* FindSlotPainter(std::string_view slot) {
    // Comparing with a string_view compares the text, not the addresses, so the name must match
    // byte for byte.
    for (const SlotPainter& s : kSlots)
        if (slot == s.slot) return &s;
    return nullptr;
}

const SlotPainter& BadgeSlot() {
    // Dereferenced without a check, which rests on kSlots keeping a row named kClothing.
    return *FindSlotPainter(kClothing);
}

std::span<const PicturePainter> UiPicturePainters() {
    // The span takes its length from the array, so a new row needs no count changed, and it copies
    // nothing.
    return kUiPictures;
}

std::span<const PicturePainter> DollPicturePainters() {
    return kDollPictures;
}

std::span<const SetPiecePicture> SetPiecePictures() {
    return kSetPiecePictures;
}

std::span<const MaterialLook> MaterialLooks() {
    return kMaterials;
}

}  // namespace game::art
