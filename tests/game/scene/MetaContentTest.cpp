/*
 * Checks the two stages that turn wardrobe.json into a filled ClothManager. Parsing judges the
 * text alone and rejects bad structure, keys and prices; resolving then looks up each piece's two
 * pictures in an asset library, and applying writes the result into the component. Both failing
 * stages throw std::runtime_error with a message that names the file and, for a flaw in a piece,
 * its index.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/scene/MetaContent.hpp"

namespace {

// Gives the parser's error text, or an empty string when the catalogue was accepted. An empty
// string cannot start with an expected message, so a wrongly accepted catalogue fails its case.
std::string ErrorOf(const std::string& text) {
    try {
        MetaContent::ParseWardrobe(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(MetaContent, FlawsOfTheCatalogueNameTheFileAndThePiece) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text has one flaw. Piece indices count from 0, and a duplicate is reported at its
    // second appearance, hence "piece 1" for the repeated key.
    const Case cases[] = {
        {"[", "wardrobe.json: not valid JSON"},
        {R"({"pieces": []})", "wardrobe.json: \"pieces\" is empty"},
        {R"({"list": []})", "wardrobe.json: expected an object with an array \"pieces\""},
        {R"({"pieces": [{"key": "和服", "backdrop": "b", "price": 1}]})",
         "wardrobe.json: piece 0: \"和服\" is not an item key"},
        {R"({"pieces": [{"key": "xx_衣物", "backdrop": "b", "price": 1}]})",
         "wardrobe.json: piece 0: \"xx_衣物\" is not an item key"},
        {R"({"pieces": [{"key": "和服_衣物", "backdrop": "b", "price": 1},
                        {"key": "和服_衣物", "backdrop": "b", "price": 1}]})",
         "wardrobe.json: piece 1: \"和服_衣物\" is listed twice"},
        {R"({"pieces": [{"key": "和服_衣物", "price": 1}]})",
         "wardrobe.json: piece 0: \"backdrop\" must be a string"},
        {R"({"pieces": [{"key": "和服_衣物", "backdrop": "b", "price": -5}]})",
         "wardrobe.json: piece 0: \"price\" must be between 0 and 1000000000"},
        {R"({"pieces": [{"key": "和服_衣物", "backdrop": "b", "price": "1500"}]})",
         "wardrobe.json: piece 0: \"price\" must be a number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text).rfind(c.message, 0), 0u) << ErrorOf(c.text);
}

TEST(MetaContent, PiecesResolveToTheirPicturesOrNameTheMissingOne) {
    engine::AssetLibrary art;
    // The library holds just two pictures, 和服_衣物 and tile. The good catalogue below needs exactly
    // these, and each failing one asks for a name outside them.
    engine::Sprite piece;
    piece.name = "和服_衣物";
    art.AddSprite(piece);
    engine::Sprite back;
    back.name = "tile";
    art.AddSprite(back);
    engine::Scene scene;
    scene.MakeCurrent();
    auto& cloth = scene.CreateObject("c").AddComponent<ClothManager>();
    // Progress is set before the catalogue is applied, to show that applying fills the pieces
    // without resetting it.
    cloth.解锁进度 = {40};
    const auto good = MetaContent::ParseWardrobe(
        R"({"pieces": [{"key": "和服_衣物", "backdrop": "tile", "price": 0}]})");
    // A piece's picture and its backdrop land at the same index of two parallel lists, 服装 and
    // 黑色背景. Its price of 0 passes the parser's range and makes PriceOf give 1500.
    MetaContent::Apply(MetaContent::Resolve(good, art), cloth);
    ASSERT_EQ(cloth.服装.size(), 1u);
    EXPECT_EQ(cloth.服装[0]->name, "和服_衣物");
    EXPECT_EQ(cloth.黑色背景[0]->name, "tile");
    EXPECT_FLOAT_EQ(cloth.PriceOf(0), 1500) << "no price authored";
    EXPECT_EQ(cloth.解锁进度, std::vector<float>{40}) << "loaded progress is kept";

    // These catalogues are well formed, so parsing accepts them and the error has to come from
    // resolving. Here the whole message is compared, not just its start.
    const struct {
        const char* json;
        const char* error;
    } missing[] = {
        {R"({"pieces": [{"key": "婚礼_衣物", "backdrop": "tile", "price": 10}]})",
         "wardrobe.json: piece 0: no picture \"婚礼_衣物\""},
        {R"({"pieces": [{"key": "和服_衣物", "backdrop": "", "price": 10}]})",
         "wardrobe.json: piece 0: no picture \"\""},
        {R"({"pieces": [{"key": "和服_衣物", "backdrop": "wall", "price": 10}]})",
         "wardrobe.json: piece 0: no picture \"wall\""},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.json);
        try {
            MetaContent::Resolve(MetaContent::ParseWardrobe(m.json), art);
            // Reached only when nothing was thrown; without it, an accepted piece would pass
            // unnoticed.
            ADD_FAILURE() << "a piece without its pictures was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), m.error);
        }
    }
}
