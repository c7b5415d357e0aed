/*
 * Checks that the art lookups agree with the game's theme and slot names, and that picture and
 * material names stay unique. The tests read the static tables directly and need no scene.
 */
#include "game/scene/art/ArtCatalogue.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/TitleEunm.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace {

using game::TitleEunm;
namespace art = game::art;

TEST(ArtCatalogueTest, EveryThemeAndSlotOfTheItemKeysHasItsPainter) {
    for (const std::string& slot : TitleEunm::SlotNames())
        EXPECT_NE(art::FindSlotPainter(slot), nullptr) << slot;
    for (const std::string& theme : TitleEunm::ThemeNames())
        EXPECT_NE(art::FindLook(theme), nullptr) << theme;
    // The lookups above only catch a theme without a look; equal counts also catch a look added
    // without a theme.
    EXPECT_EQ(art::ThemeLooks().size(), TitleEunm::ThemeNames().size());
    // An unknown name must give null, not a default painter or look.
    for (const char* unknown : {"", "头部_", "nothing"}) {
        EXPECT_EQ(art::FindSlotPainter(unknown), nullptr) << unknown;
        EXPECT_EQ(art::FindLook(unknown), nullptr) << unknown;
    }
}

// A repeated name would silently replace an earlier picture in the library.
TEST(ArtCatalogueTest, NoTwoPicturesOrMaterialsShareAName) {
    // All pictures share one set, so a clash between a theme's item, an icon and a UI or doll
    // picture fails too.
    std::set<std::string> names;
    auto add = [&](const std::string& name) { EXPECT_TRUE(names.insert(name).second) << name; };
    for (const std::string& theme : TitleEunm::ThemeNames()) {
        for (const std::string& slot : TitleEunm::SlotNames()) add(theme + "_" + slot);
        add("icon_" + theme);
    }
    for (const auto& table : {art::UiPicturePainters(), art::DollPicturePainters()})
        for (const art::PicturePainter& p : table) add(p.name);
    std::set<std::string> materials;
    for (const art::MaterialLook& m : art::MaterialLooks())
        EXPECT_TRUE(materials.insert(m.name).second) << m.name;
}

}  // namespace
