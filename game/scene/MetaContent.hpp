#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.hpp"

class ClothManager;

// The content of the wardrobe and the leaderboard, read from the content folder:
//   wardrobe.json     the unlockable pieces in order, each with its backdrop picture and
//                     its price in diamonds
//   rival-names.txt   the leaderboard's made-up rivals, one name per line
// Every problem throws std::runtime_error naming the file and the entry.
class MetaContent {
  public:
    struct Piece {
        std::string key;       // item key, also the picture's name
        std::string backdrop;  // picture name
        float price = 0;       // diamonds; 0 reads as the default price
    };

    static std::vector<Piece> ParseWardrobe(std::string_view text,
                                            const std::string& file = "wardrobe.json");
    static std::vector<Piece> LoadWardrobe(const std::string& folder);

    // The pieces with their pictures found, in the same order.
    struct Wardrobe {
        std::vector<const engine::Sprite*> pictures;
        std::vector<const engine::Sprite*> backdrops;
        std::vector<float> prices;
    };
    // Finds every piece's picture and backdrop; throws naming the file and the piece.
    static Wardrobe Resolve(const std::vector<Piece>& pieces, const engine::AssetLibrary& library,
                            const std::string& file = "wardrobe.json");
    // Gives the wardrobe its pictures, backdrops and prices. Progress already loaded
    // keeps its values and is padded to one entry per piece.
    static void Apply(const Wardrobe& wardrobe, ClothManager& cloth);

    // The names file as the leaderboard reads it: line feeds only.
    static std::string LoadNames(const std::string& folder);
};
