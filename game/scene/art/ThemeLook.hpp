#pragma once
#include <span>
#include <string_view>

#include "engine/art/Paint.hpp"
#include "engine/core/Color.hpp"

namespace game::art {

// Outfit styles. Each theme picks one per slot; palette and motif do the rest.
enum class Head {
    Cap,
    Beanie,
    Helmet,
    Headband,
    WitchHat,
    Crown,
    Veil,
    Frill,
    PeakedCap,
    Pillbox,
    Beret,
    SunHat,
    SantaHat,
    TopHat,
    Bun,
    Bow,
    HardHat,
    Mohawk,
    Mask,
    RainHat,
    Feathers,
    Spire,
    Fedora,
    Bucket,
    Ears,
    Cowboy,
    Kasa,
    Tiara,
    TallWig,
    Winged,
    Sweatband,
};
enum class Top {
    TShirt,
    Hoodie,
    LongCoat,
    Sweater,
    Jersey,
    Sailor,
    Blouse,
    Raincoat,
    Blazer,
    CropTop,
    HiVis,
    Smock,
    Armor,
    Choli,
    Sabai,
    Uniform,
    Tracksuit,
    Marching,
    Cape,
    Shirt,
    Leather,
    // Full length, for the one-piece themes.
    Kimono,
    SantaDress,
    Gown,
    BallGown,
    Qipao,
    WaitressDress,
    Robe,
    Hanbok,
    MaidDress,
    Wedding,
};
enum class Bottom {
    Trousers,
    Jeans,
    Baggy,
    Shorts,
    Skirt,
    Pleated,
    LongSkirt,
    Pencil,
    Cargo,
    Sarong,
    BattleSkirt,
    Tights,
    Tutu,
    TrackPants,
    Lehenga,
    Hakama,
};
enum class Shoes {
    Sneakers,
    HighTops,
    Boots,
    TallBoots,
    Heels,
    Sandals,
    Loafers,
    RainBoots,
    MaryJanes,
    Geta,
    Pointed,
    Flats,
    WorkBoots,
    Cowboy,
};
enum class Acc {
    Balloon,
    Chain,
    Scarf,
    Sunglasses,
    Book,
    Tote,
    Clutch,
    Designer,
    Umbrella,
    Parasol,
    Briefcase,
    Suitcase,
    Ball,
    Guitar,
    Bouquet,
    Pumpkin,
    Wand,
    Scepter,
    Duster,
    Wrench,
    Gift,
    Staff,
    Badge,
    Palette,
    Tray,
    Fan,
    RoundFan,
    Sword,
    Candy,
    Beads,
    Pearls,
    Garland,
    Spiked,
};

struct Look {
    const char* theme;
    engine::Color main, second, accent;
    engine::Paint::Kind motif;
    float motifSize;
    float motifAngle;
    Head head;
    Top top;
    Bottom bottom;
    Shoes shoes;
    Acc acc;
    engine::Color hair;

    // A few themes vary their slot's shared style.
    bool Is(std::string_view name) const { return name == theme; }
};

// Every theme's look, in the order of the theme list.
std::span<const Look> ThemeLooks();
// nullptr for a name that is no theme.
const Look* FindLook(std::string_view theme);
// Full-length garments, painted by the dress painter in the taller frame.
bool IsDress(Top t);

}  // namespace game::art
