#pragma once
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"

namespace game {

// Every picture and material of the game, drawn by the game itself so that it ships no
// binary art. Registered by name:
//   "<theme>_<slot>"   one outfit piece per theme and slot (the item key)
//   "<name>_back"      what a piece or a doll layer shows from behind (BackName)
//   "icon_<theme>"     round theme badge
//   "piece_backdrop"   tile shown behind a piece on choice panels and the wardrobe
//   "ui_panel", "ui_button_pink", "ui_button_violet", "ui_prize_tile", "ui_star",
//   "ui_trophy", "ui_diamond", "ui_check", "ui_lock", "ui_close"
//   "doll_body", "doll_face", "doll_face_blink", "doll_hair"   paper-doll base layers
//   (the body and the hair with back views; the face is not seen from behind)
// Materials (grounds and skies; a sky's primary colour is its zenith, secondary its
// horizon):
//   "ground_default" (the lit catwalk), "ground_stripes", "ground_checks",
//   "ground_wood", "ground_sand", "ground_snow", "ground_marble", "ground_red",
//   "sky_day", "sky_dawn", "sky_sunset", "sky_night", "sky_pink", "sky_storm"
class OutfitArt {
  public:
    struct Options {
        int pieceSize = 128;  // outfit pieces, face and hair: square pictures
        int iconSize = 96;
        // Every picture is painted on first use, but the chrome and the doll's base
        // layers, which every drawn frame shows, are painted at once when this is set
        // (a run that draws nothing clears it).
        bool paintChromeNow = true;
        int threads = 0;  // for those: 0 is a few, as the machine has cores; same pictures
    };

    // A layer's place on the paper doll, as fractions of the "doll_body" picture's
    // width and height (it is twice as tall as wide). Pieces and the face and hair
    // layers are square, so w covers half as much of the body's height as h.
    // Boxes may reach outside 0..1: hats stick up, gowns and held things stick out.
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
    };

    // Adds everything to `library` (same names replace earlier pictures).
    // Piece size is a memory trade: 128 keeps all pictures near 16 MB.
    static void Generate(engine::AssetLibrary& library, const Options& options);
    static void Generate(engine::AssetLibrary& library) { Generate(library, Options{}); }
    static void Generate() { Generate(engine::AssetLibrary::Global(), Options{}); }

    // The picture a piece or doll layer named `name` shows from behind.
    static std::string BackName(const std::string& name) { return name + "_back"; }

    // Themes whose clothing piece is one full-length garment.
    static bool IsOnePiece(const std::string& theme);

    // Where the layer named `name` (an item key, or a "doll_" layer) goes on the doll.
    // Layers are meant to be drawn in the order body, face, hair, 下装, 衣物, 脚部, 头部,
    // 配饰. Unknown names give an empty box.
    static Box DollBox(const std::string& name);

    static const std::vector<std::string>& UiPictureNames();
    static const std::vector<std::string>& DollPictureNames();
    // The doll-game set piece's pictures ("youyu_" names).
    static const std::vector<std::string>& SetPiecePictureNames();
    static const std::vector<std::string>& MaterialNames();
};

}  // namespace game
