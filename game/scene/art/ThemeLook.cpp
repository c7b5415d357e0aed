/*
 * Holds the fixed table that turns a theme name into what is needed to draw its outfit: three
 * colours, a motif, one style per slot and a hair colour. ThemeLooks hands out the whole table,
 * FindLook picks one row by name, and IsDress tells from a row's top whether the garment is full
 * length. The rows are initialised by position, so their values must stay in the order of Look's
 * fields. The names are keys as well: PaintTop compares some of them through Look::Is, so renaming
 * such a row drops its special styling without a compile error.
 */
#include "game/scene/art/ThemeLook.hpp"

#include "game/scene/art/Palette.hpp"

namespace game::art {

namespace {

using Kind = engine::Paint::Kind;

// clang-format off
const Look kLooks[] = {
    {"街头", Hex(0x3A86FF), Hex(0xFFBE0B), Hex(0xFF006E), Kind::Zigzag, 0.35f, 0, Head::Cap, Top::Hoodie, Bottom::Cargo, Shoes::HighTops, Acc::Sunglasses, kHairBrown},
    {"游乐园", Hex(0xFF5DA2), Hex(0xFFE066), Hex(0x4CC9F0), Kind::Dots, 0.45f, 0, Head::Ears, Top::TShirt, Bottom::Shorts, Shoes::Sneakers, Acc::Balloon, kHairBrown},
    {"暴走族", Hex(0x22223B), Hex(0xE63946), Hex(0xF1FAEE), Kind::Zigzag, 0.3f, 90, Head::Headband, Top::LongCoat, Bottom::Baggy, Shoes::WorkBoots, Acc::Chain, kHairBlack},
    {"冬天", Hex(0x8ECAE6), Hex(0xFFFFFF), Hex(0xE63946), Kind::Stars, 0.55f, 0, Head::Beanie, Top::Sweater, Bottom::Trousers, Shoes::Boots, Acc::Scarf, kHairBrown},
    {"机车", Hex(0x2B2D42), Hex(0xEF233C), Hex(0xEDF2F4), Kind::Checks, 0.5f, 0, Head::Helmet, Top::Leather, Bottom::Jeans, Shoes::TallBoots, Acc::Wrench, kHairBlack},
    {"学生", Hex(0x1D3557), Hex(0xE63946), Hex(0xFFFFFF), Kind::Plaid, 0.3f, 0, Head::Bow, Top::Sailor, Bottom::Pleated, Shoes::Loafers, Acc::Book, kHairBlack},
    {"教师", Hex(0x6D597A), Hex(0xEAAC8B), Hex(0xFFFFFF), Kind::Stripes, 0.18f, 90, Head::Bun, Top::Blouse, Bottom::Pencil, Shoes::Loafers, Acc::Book, kHairBrown},
    {"休闲", Hex(0x90BE6D), Hex(0xFFFFFF), Hex(0xF9844A), Kind::Stripes, 0.4f, 0, Head::Bucket, Top::TShirt, Bottom::Jeans, Shoes::Sneakers, Acc::Tote, kHairBrown},
    {"下雨", Hex(0xFFD60A), Hex(0x0077B6), Hex(0xFFFFFF), Kind::Dots, 0.3f, 0, Head::RainHat, Top::Raincoat, Bottom::Tights, Shoes::RainBoots, Acc::Umbrella, kHairBrown},
    {"商务", Hex(0x2F3E46), Hex(0xCAD2C5), Hex(0xE76F51), Kind::Stripes, 0.1f, 90, Head::Fedora, Top::Blazer, Bottom::Trousers, Shoes::Heels, Acc::Briefcase, kHairBrown},
    {"篮球", Hex(0xF77F00), Hex(0xFFFFFF), Hex(0x003049), Kind::Solid, 0, 0, Head::Sweatband, Top::Jersey, Bottom::Shorts, Shoes::HighTops, Acc::Ball, kHairBlack},
    {"时尚", Hex(0xF4A259), Hex(0x3D2314), Hex(0xF72585), Kind::Spots, 0.6f, 0, Head::Beret, Top::CropTop, Bottom::Skirt, Shoes::Heels, Acc::Designer, kHairBrown},
    {"乐队", Hex(0xC1121F), Hex(0xFFD60A), Hex(0x111111), Kind::Solid, 0, 0, Head::TopHat, Top::Marching, Bottom::Trousers, Shoes::Boots, Acc::Guitar, kHairBrown},
    {"异域", Hex(0x2EC4B6), Hex(0xFF9F1C), Hex(0xFFE8D6), Kind::Diamonds, 0.5f, 0, Head::Feathers, Top::CropTop, Bottom::Sarong, Shoes::Pointed, Acc::Beads, kHairBlack},
    {"乡村", Hex(0xD62828), Hex(0xFFFFFF), Hex(0x6F4518), Kind::Checks, 0.5f, 0, Head::Cowboy, Top::Shirt, Bottom::Jeans, Shoes::Cowboy, Acc::Bouquet, kHairBrown},
    {"万圣节", Hex(0xFF7B00), Hex(0x240046), Hex(0x9D4EDD), Kind::Stripes, 0.5f, 0, Head::WitchHat, Top::Cape, Bottom::Tutu, Shoes::Pointed, Acc::Pumpkin, kHairBlack},
    {"巫师", Hex(0x3A0CA3), Hex(0xFFD60A), Hex(0x4CC9F0), Kind::Stars, 0.6f, 0, Head::WitchHat, Top::Robe, Bottom::Trousers, Shoes::Pointed, Acc::Wand, kHairBrown},
    {"女仆", Hex(0x1F1A24), Hex(0xFFFFFF), Hex(0xFF8FAB), Kind::Solid, 0, 0, Head::Frill, Top::MaidDress, Bottom::Tutu, Shoes::MaryJanes, Acc::Duster, kHairBrown},
    {"工人", Hex(0xFF8500), Hex(0xF7FF3C), Hex(0x495057), Kind::Solid, 0, 0, Head::HardHat, Top::HiVis, Bottom::Cargo, Shoes::WorkBoots, Acc::Wrench, kHairBrown},
    {"皇室", Hex(0x7B2CBF), Hex(0xFFD60A), Hex(0xFFFFFF), Kind::Diamonds, 0.5f, 0, Head::Crown, Top::Cape, Bottom::LongSkirt, Shoes::Heels, Acc::Scepter, kHairBrown},
    {"红毯", Hex(0xD00000), Hex(0xFFD6A5), Hex(0xFFD700), Kind::Dots, 0.16f, 0, Head::Tiara, Top::Gown, Bottom::LongSkirt, Shoes::Heels, Acc::Clutch, kHairBrown},
    {"韩式", Hex(0xFF8FAB), Hex(0xFFF3B0), Hex(0x7B2CBF), Kind::Flowers, 0.6f, 0, Head::Bun, Top::Hanbok, Bottom::LongSkirt, Shoes::Flats, Acc::Fan, kHairBlack},
    {"和服", Hex(0xE63946), Hex(0xFFC2D1), Hex(0xFFB703), Kind::Flowers, 0.55f, 0, Head::Bun, Top::Kimono, Bottom::Hakama, Shoes::Geta, Acc::Fan, kHairBlack},
    {"圣诞", Hex(0xC1121F), Hex(0xFFFFFF), Hex(0x2D6A4F), Kind::Solid, 0, 0, Head::SantaHat, Top::SantaDress, Bottom::Tights, Shoes::Boots, Acc::Gift, kHairBrown},
    {"巡礼", Hex(0xF2E8CF), Hex(0x6A994E), Hex(0xBC4749), Kind::Waves, 0.2f, 0, Head::Kasa, Top::Shirt, Bottom::Hakama, Shoes::Sandals, Acc::Staff, kHairBlack},
    {"海滩", Hex(0x00B4D8), Hex(0xFFD166), Hex(0xEF476F), Kind::Flowers, 0.6f, 0, Head::SunHat, Top::CropTop, Bottom::Shorts, Shoes::Sandals, Acc::Sunglasses, kHairBrown},
    {"旗袍", Hex(0x9D0208), Hex(0xFFBA08), Hex(0x370617), Kind::Flowers, 0.5f, 0, Head::Bun, Top::Qipao, Bottom::Pencil, Shoes::Heels, Acc::RoundFan, kHairBlack},
    {"婚礼", Hex(0xFFFFFF), Hex(0xF0E6EF), Hex(0xD4AF37), Kind::Flowers, 0.45f, 0, Head::Veil, Top::Wedding, Bottom::Tutu, Shoes::Heels, Acc::Bouquet, kHairBrown},
    {"警察", Hex(0x1D3557), Hex(0xF1C40F), Hex(0xFFFFFF), Kind::Solid, 0, 0, Head::PeakedCap, Top::Uniform, Bottom::Trousers, Shoes::Boots, Acc::Badge, kHairBrown},
    {"艺术家", Hex(0xF4F1DE), Hex(0xE07A5F), Hex(0x3D405B), Kind::Spots, 0.45f, 0, Head::Beret, Top::Smock, Bottom::Trousers, Shoes::Loafers, Acc::Palette, kHairBrown},
    {"朋克", Hex(0x212529), Hex(0xD90429), Hex(0xADB5BD), Kind::Plaid, 0.35f, 0, Head::Mohawk, Top::Leather, Bottom::Skirt, Shoes::Boots, Acc::Spiked, Hex(0xFF006E)},
    {"服务员", Hex(0x4EA8DE), Hex(0xFFFFFF), Hex(0xFF6B6B), Kind::Checks, 0.5f, 0, Head::Pillbox, Top::WaitressDress, Bottom::Skirt, Shoes::Flats, Acc::Tray, kHairBrown},
    {"空姐", Hex(0x003566), Hex(0xFFC300), Hex(0xE5383B), Kind::Solid, 0, 0, Head::Pillbox, Top::Blazer, Bottom::Pencil, Shoes::Heels, Acc::Suitcase, kHairBrown},
    {"洛可可", Hex(0xFFC8DD), Hex(0xBDE0FE), Hex(0xFFFFFF), Kind::Flowers, 0.5f, 0, Head::TallWig, Top::BallGown, Bottom::Tutu, Shoes::Heels, Acc::Parasol, Hex(0xF1F1F6)},
    {"印度", Hex(0xFF006E), Hex(0xFFBE0B), Hex(0x3A86FF), Kind::Scales, 0.6f, 0, Head::Veil, Top::Choli, Bottom::Lehenga, Shoes::Flats, Acc::Pearls, kHairBlack},
    {"泰国", Hex(0x7B2CBF), Hex(0xFFB703), Hex(0xE63946), Kind::Diamonds, 0.4f, 0, Head::Spire, Top::Sabai, Bottom::Sarong, Shoes::Sandals, Acc::Garland, kHairBlack},
    {"女战士", Hex(0x8D99AE), Hex(0xC1121F), Hex(0xFFD60A), Kind::Scales, 0.8f, 0, Head::Winged, Top::Armor, Bottom::BattleSkirt, Shoes::TallBoots, Acc::Sword, Hex(0xE9A23B)},
    {"鱿鱼游戏", Hex(0x0B8457), Hex(0xFFFFFF), Hex(0xE5006F), Kind::Solid, 0, 0, Head::Mask, Top::Tracksuit, Bottom::TrackPants, Shoes::Sneakers, Acc::Candy, kHairBlack},
};
// clang-format on

}  // namespace

// The span views the static table itself, so no row is copied and pointers into it stay usable
// while the program runs. Positions follow the row order above, and inserting a row shifts the
// index of those after it. Rows of Kind::Solid carry zero for motif size and angle. Rows with a
// full-length top still name a bottom, as 和服 pairs Kimono with Hakama, so a filled bottom slot
// does not show that the outfit has two pieces; ask IsDress.
std::span<const Look> ThemeLooks() {
    return kLooks;
}

// Walks the table from the top and returns the first row whose name is equal as a whole, byte for
// byte, so a prefix or another encoding of the same characters does not match. The argument may be
// a slice of a longer string, since a string_view carries its length and needs no terminator. If
// two rows shared a name, the second would still show up in ThemeLooks but could not be found
// here.
const Look* FindLook(std::string_view theme) {
    // The loop variable has to stay a reference: the address returned on a match must point into
    // the static table, whereas the address of a by-value copy would dangle as soon as the
    // function returns.
    for (const Look& l : kLooks)
        if (theme == l.theme) return &l;
    // Reached only after every row has been compared, so callers must test the result before
    // reading a field from it.
    return nullptr;
}

// Relies on the order in which Top is declared: the values from Kimono to Wedding are the
// full-length ones, and the separate tops come before them. Leather has value 20 and gives false,
// while Kimono at 21 and Wedding at 30 give true. A new separate top must therefore be declared
// before Kimono and a new dress after it, or it will be classed wrongly without any error.
bool IsDress(Top t) {
    return t >= Top::Kimono;
}

}  // namespace game::art
