/*
 * Checks that a sprite with a paint function gets its pixels on the first Pixels() call, and that
 * adding a name again replaces the picture in place.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.hpp"

using namespace engine;

TEST(Assets, PicturesWithAPainterAreDrawnOnceOnFirstUse) {
    AssetLibrary library;
    int painted = 0;
    Sprite lazy;
    lazy.name = "街头_衣物";
    lazy.width = 2;
    lazy.height = 1;
    lazy.paint = [&painted](Sprite& s) {
        ++painted;
        s.pixels.assign(2, 0xFF00FF00u);
    };
    const Sprite& stored = library.AddSprite(std::move(lazy));
    // Reads the field itself, since going through Pixels() would run the painter.
    EXPECT_TRUE(stored.pixels.empty()) << "nothing drawn until someone looks";
    EXPECT_EQ(stored.Pixels().size(), 2u);
    EXPECT_EQ(stored.Pixels()[1], 0xFF00FF00u);
    EXPECT_EQ(painted, 1);
}

TEST(Assets, ReplacingAPictureKeepsItsAddress) {
    AssetLibrary library;
    const Sprite* first = &library.AddSprite(Sprite{"icon", 1, 1, {1u}});
    const Sprite* second = &library.AddSprite(Sprite{"icon", 1, 1, {2u}});
    // Pointers taken before a replacement must go on working and show the new picture.
    EXPECT_EQ(first, second);
    EXPECT_EQ(library.FindSprite("icon")->pixels[0], 2u);
    EXPECT_EQ(library.FindSprite("nope"), nullptr);
}
