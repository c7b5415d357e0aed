#include "game/scene/OutfitArt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/data/TitleEunm.hpp"
#include "game/scene/art/ThemeLook.hpp"

namespace {

using game::OutfitArt;
using game::TitleEunm;

// The art is drawn once for the suite, into its own library.
class OutfitArtTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        library_ = new engine::AssetLibrary();
        OutfitArt::Generate(*library_);
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    // A missing name is recorded as a failure but does not stop the test, so one run can report
    // several. The fallback is static because the returned reference must outlive the call.
    static const engine::Sprite& Get(const std::string& name) {
        const engine::Sprite* s = library_->FindSprite(name);
        EXPECT_NE(s, nullptr) << name;
        static const engine::Sprite empty;
        return s ? *s : empty;
    }
    static engine::AssetLibrary* library_;
};
engine::AssetLibrary* OutfitArtTest::library_ = nullptr;

// Mean per-channel difference of two same-size pictures over premultiplied colour, so
// fully transparent pixels count as equal whatever their colour bytes.
double Difference(const engine::Sprite& a, const engine::Sprite& b) {
    // Returning 0.0 here reads as "identical", so the callers that demand more than 2.0 fail on
    // pictures that cannot be compared. It also keeps the division below away from zero.
    if (a.Pixels().size() != b.Pixels().size() || a.Pixels().empty()) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        std::uint8_t pa[4], pb[4];
        std::memcpy(pa, &a.Pixels()[i], 4);
        std::memcpy(pb, &b.Pixels()[i], 4);
        // Dividing by 255 brings the product back to the 0 to 255 scale of the alpha term. Colour
        // 200 at alpha 128 against 100 at alpha 255 gives |25600 - 25500| / 255, about 0.39.
        for (int c = 0; c < 3; ++c) sum += std::abs(pa[c] * pa[3] - pb[c] * pb[3]) / 255.0;
        sum += std::abs(pa[3] - pb[3]);
    }
    return sum / (static_cast<double>(a.Pixels().size()) * 4.0);
}

// Rows from the first to the last mostly opaque one; `bottom` gets the last plus one.
int OpaqueRows(const engine::Sprite& s, int* bottomOut = nullptr) {
    // These starting values mark a blank picture: if no pixel passes, the result is 0 and
    // `bottomOut` receives 0.
    int top = s.height, bottom = -1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            std::uint8_t p[4];
            std::memcpy(p, &s.Pixels()[static_cast<std::size_t>(y) * s.width + x], 4);
            // One pixel with alpha of 128 or more is enough for its row to count. Gaps are
            // included: hits in rows 10 and 20 alone give 11, with `bottomOut` 21.
            if (p[3] < 128) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (bottomOut) *bottomOut = bottom + 1;
    return bottom < 0 ? 0 : bottom - top + 1;
}

TEST_F(OutfitArtTest, EveryNamedPictureAndMaterialIsRegistered) {
    for (const std::string& theme : TitleEunm::ThemeNames()) {
        for (const std::string& slot : TitleEunm::SlotNames()) {
            const engine::Sprite& s = Get(theme + "_" + slot);
            EXPECT_EQ(s.width, 128);
            // Together with the width check this pins the height to 128 as well, which the hem
            // calculation in the one-piece test divides by.
            EXPECT_EQ(s.Pixels().size(), 128u * 128u);
            EXPECT_GT(OpaqueRows(s), 8) << theme << "_" << slot << " is blank";
        }
        Get("icon_" + theme);
    }
    for (const std::string& n : OutfitArt::UiPictureNames()) Get(n);
    for (const std::string& n : OutfitArt::DollPictureNames()) Get(n);
    for (const std::string& n : OutfitArt::MaterialNames())
        EXPECT_NE(library_->FindMaterial(n), nullptr) << n;
    // A given library is filled, never the game's global one.
    const std::size_t global = engine::AssetLibrary::Global().SpriteCount();
    engine::AssetLibrary other;
    OutfitArt::Generate(other);
    EXPECT_EQ(engine::AssetLibrary::Global().SpriteCount(), global);
    EXPECT_EQ(other.SpriteCount(), library_->SpriteCount());
}

// Alpha of a picture's pixel.
int AlphaAt(const engine::Sprite& s, int x, int y) {
    std::uint8_t p[4];
    std::memcpy(p, &s.Pixels()[static_cast<std::size_t>(y) * s.width + x], 4);
    return p[3];
}

// Every piece has a back view the size of its front, in the front's frame (what lies behind
// each point of it; the doll draws it mirrored): its outline is the front's, and what is
// drawn in it is not the front's. Only
// things worn on the front (a badge, a necklace under the hair) or on the face vanish or
// shrink to a strap from behind.
TEST_F(OutfitArtTest, EveryPieceHasABackViewInItsOwnOutline) {
    for (const std::string& theme : TitleEunm::ThemeNames()) {
        for (const std::string& slot : TitleEunm::SlotNames()) {
            const std::string key = theme + "_" + slot;
            SCOPED_TRACE(key);
            const engine::Sprite& front = Get(key);
            const engine::Sprite& back = Get(OutfitArt::BackName(key));
            ASSERT_EQ(back.width, front.width);
            ASSERT_EQ(back.height, front.height);
            int covered = 0, opaque = 0;
            for (int y = 0; y < front.height; ++y)
                for (int x = 0; x < front.width; ++x) {
                    if (AlphaAt(front, x, y) < 250) continue;
                    ++opaque;
                    covered += AlphaAt(back, x, y) >= 128;
                }
            const bool mayVanish = slot == "配饰" || (slot == "头部" && OpaqueRows(back) < 12);
            if (!mayVanish) {
                EXPECT_GT(covered, opaque * 9 / 10) << "the front's outline";
                EXPECT_GT(Difference(front, back), 1.0) << "not the front picture";
            }
        }
    }
}

// From behind the hair fills the head where the front leaves the face open.
TEST_F(OutfitArtTest, TheHairFromBehindCoversTheFace) {
    const engine::Sprite& front = Get("doll_hair");
    const engine::Sprite& back = Get(OutfitArt::BackName("doll_hair"));
    // The middle of the face: body (64, 46) seen through the head's frame (8, -21.6, 112).
    const int x = static_cast<int>((64 - 8) * 128 / 112.0f);
    const int y = static_cast<int>((46 + 21.6f) * 128 / 112.0f);
    EXPECT_LT(AlphaAt(front, x, y), 10);
    EXPECT_EQ(AlphaAt(back, x, y), 255);
    const engine::Sprite& body = Get("doll_body");
    const engine::Sprite& bodyBack = Get(OutfitArt::BackName("doll_body"));
    EXPECT_EQ(bodyBack.height, body.height);
    EXPECT_GT(Difference(body, bodyBack), 0.2) << "the leotard's back";
}

TEST_F(OutfitArtTest, PiecesOfDifferentThemesLookDifferent) {
    const auto& themes = TitleEunm::ThemeNames();
    for (const std::string& slot : TitleEunm::SlotNames()) {
        for (std::size_t i = 0; i < themes.size(); ++i) {
            // Starting after `i` compares each pair of themes once and never a theme with itself,
            // which would give 0.
            for (std::size_t j = i + 1; j < themes.size(); ++j) {
                double d = Difference(Get(themes[i] + "_" + slot), Get(themes[j] + "_" + slot));
                EXPECT_GT(d, 2.0) << themes[i] << " vs " << themes[j] << " (" << slot << ")";
            }
        }
    }
    // Icons are compared only with the next theme's. Writing `i + 1 <` avoids the unsigned wrap
    // that `size() - 1` would have on an empty list.
    for (std::size_t i = 0; i + 1 < themes.size(); ++i)
        EXPECT_GT(Difference(Get("icon_" + themes[i]), Get("icon_" + themes[i + 1])), 2.0);
}

TEST_F(OutfitArtTest, OnePieceThemesWearAFullDress) {
    int onePiece = 0;
    for (const std::string& theme : TitleEunm::ThemeNames()) {
        SCOPED_TRACE(theme);
        const std::string key = theme + "_衣物";
        OutfitArt::Box box = OutfitArt::DollBox(key);
        // How far down the body the garment reaches, in body heights.
        int bottom = 0;
        OpaqueRows(Get(key), &bottom);
        // Converts a picture row to a fraction of body height. For instance, a box at y 0.2 with h
        // 0.5 and `bottom` 96 gives 0.2 + 0.5 * 0.75 = 0.575, which passes as a top.
        float hem = box.y + box.h * static_cast<float>(bottom) / 128.0f;
        if (OutfitArt::IsOnePiece(theme)) {
            ++onePiece;
            EXPECT_GT(hem, 0.74f);  // below the knee
        } else {
            EXPECT_LT(hem, 0.72f);  // a top ends at the hips
        }
    }
    // Exact count, so adding or removing a one-piece theme means changing this number too.
    EXPECT_EQ(onePiece, 10);
}

TEST_F(OutfitArtTest, DollBoxesPlaceLayersOnTheBody) {
    OutfitArt::Box head = OutfitArt::DollBox("街头_头部");
    OutfitArt::Box shoes = OutfitArt::DollBox("街头_脚部");
    OutfitArt::Box face = OutfitArt::DollBox("doll_face");
    EXPECT_LT(head.y + head.h, shoes.y);
    EXPECT_GT(shoes.y + shoes.h, 0.95f);
    EXPECT_FLOAT_EQ(face.x, head.x);
    // Width and height are fractions of different lengths: on a 128 by 256 body, w 0.5 and h 0.25
    // are both 64 pixels.
    EXPECT_FLOAT_EQ(head.w, head.h * 2.0f);  // square pictures on a 1:2 body
    // A key with an extra part, like an unknown one, yields a box of zero width.
    EXPECT_EQ(OutfitArt::DollBox("街头_头部_x").w, 0.0f);
    EXPECT_EQ(OutfitArt::DollBox("nothing").w, 0.0f);
}

// Every piece and badge has the size it was registered with and something drawn on it,
// at the default sizes and at smaller ones.
TEST(OutfitArtSizesTest, PiecesAndBadgesHaveTheirRegisteredSizeAndInk) {
    for (const auto& [pieceSize, iconSize] : {std::pair{128, 96}, std::pair{64, 40}}) {
        SCOPED_TRACE(pieceSize);
        OutfitArt::Options o;
        o.pieceSize = pieceSize;
        o.iconSize = iconSize;
        engine::AssetLibrary library;
        OutfitArt::Generate(library, o);
        for (const std::string& theme : TitleEunm::ThemeNames()) {
            std::vector<std::pair<std::string, int>> pictures = {{"icon_" + theme, iconSize}};
            for (const std::string& slot : TitleEunm::SlotNames())
                pictures.emplace_back(theme + "_" + slot, pieceSize);
            for (const auto& [name, size] : pictures) {
                SCOPED_TRACE(name);
                const engine::Sprite* s = library.FindSprite(name);
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->width, size);
                EXPECT_EQ(s->height, size);
                ASSERT_EQ(s->Pixels().size(), static_cast<std::size_t>(size * size));
                EXPECT_GT(OpaqueRows(*s), size / 16) << "blank";
            }
        }
    }
}

// A theme badge is a round disc: opaque over its middle, and nothing outside its rim
// but the piece it shows (a tall wig or a veil may poke out of it).
TEST_F(OutfitArtTest, ThemeBadgesAreRound) {
    for (const std::string& theme : TitleEunm::ThemeNames()) {
        SCOPED_TRACE(theme);
        const engine::Sprite& s = Get("icon_" + theme);
        ASSERT_EQ(s.Pixels().size(), static_cast<std::size_t>(s.width * s.height));
        const float half = static_cast<float>(s.width) / 2;
        int inside = 0, insideOpaque = 0, outsideInk = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - half;
                const float dy = static_cast<float>(y) + 0.5f - half;
                const float r = std::sqrt(dx * dx + dy * dy);
                std::uint8_t p[4];
                std::memcpy(p, &s.Pixels()[static_cast<std::size_t>(y) * s.width + x], 4);
                if (r < 0.8f * half) {
                    ++inside;
                    if (p[3] >= 250) ++insideOpaque;
                } else if (r > 0.92f * half + 3 && p[3] > 0) {
                    // The piece sits on the middle 76 % of the badge, its outline around it.
                    const float lo = 0.24f * half - 2, hi = 1.76f * half + 2;
                    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                    if (fx < lo || fx > hi || fy < lo || fy > hi) ++outsideInk;
                }
            }
        EXPECT_EQ(insideOpaque, inside);
        EXPECT_EQ(outsideInk, 0);
    }
}

// A theme's clothing is cut from its own fabric: most of it is in the theme's main,
// second or accent colour (shading and trim aside).
TEST_F(OutfitArtTest, ClothingIsMostlyInItsThemesColours) {
    int themes = 0;
    for (const game::art::Look& look : game::art::ThemeLooks()) {
        SCOPED_TRACE(look.theme);
        ++themes;
        const engine::Sprite& s = Get(std::string(look.theme) + "_衣物");
        auto near = [](const std::uint8_t p[4], engine::Color c) {
            return std::abs(p[0] - c.r) <= 48 && std::abs(p[1] - c.g) <= 48 &&
                   std::abs(p[2] - c.b) <= 48;
        };
        int opaque = 0, ownColours = 0;
        for (std::uint32_t px : s.Pixels()) {
            std::uint8_t p[4];
            std::memcpy(p, &px, 4);
            if (p[3] < 250) continue;
            ++opaque;
            if (near(p, look.main) || near(p, look.second) || near(p, look.accent)) ++ownColours;
        }
        ASSERT_GT(opaque, 0);
        EXPECT_GE(static_cast<double>(ownColours) / opaque, 0.5) << ownColours << " of " << opaque;
    }
    EXPECT_EQ(themes, static_cast<int>(TitleEunm::ThemeNames().size()));
}

TEST(OutfitArtSameEverywhereTest, GeneratingTwiceGivesTheSamePixels) {
    engine::AssetLibrary a, b;
    OutfitArt::Options one;
    // Only `a` is held to one thread; `b` uses the default options, so the drawing must not depend
    // on how work is divided.
    one.threads = 1;
    OutfitArt::Generate(a, one);
    OutfitArt::Generate(b);
    for (const char* name : {"和服_衣物", "女战士_头部", "icon_海滩", "doll_body", "ui_star"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(a.FindSprite(name), nullptr);
        EXPECT_EQ(a.FindSprite(name)->Pixels(), b.FindSprite(name)->Pixels());
    }
}

}  // namespace

// The chrome and doll layers are painted at once for a run that draws and left to their
// first use for one that does not; either way a picture has the size it was registered
// with and the same pixels.
TEST(OutfitArtChromeTest, PaintedNowOrOnFirstUseAtTheSizeItWasRegisteredWith) {
    struct Case {
        int pieceSize, iconSize;
    };
    for (const Case c : {Case{128, 96}, Case{64, 40}}) {
        SCOPED_TRACE(c.pieceSize);
        OutfitArt::Options now, later;
        now.pieceSize = later.pieceSize = c.pieceSize;
        now.iconSize = later.iconSize = c.iconSize;
        // The only option that differs between the two libraries, so any mismatch below comes from
        // when the painting happens.
        later.paintChromeNow = false;
        engine::AssetLibrary painted, waiting;
        OutfitArt::Generate(painted, now);
        OutfitArt::Generate(waiting, later);
        std::vector<std::string> names = OutfitArt::UiPictureNames();
        for (const std::string& n : OutfitArt::DollPictureNames()) names.push_back(n);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const engine::Sprite* a = painted.FindSprite(name);
            const engine::Sprite* b = waiting.FindSprite(name);
            ASSERT_TRUE(a && b);
            EXPECT_FALSE(a->pixels.empty());
            // Reads the `pixels` member directly, because calling Pixels() is what triggers the
            // painting. This check must stay ahead of the Pixels() calls below.
            EXPECT_TRUE(b->pixels.empty()) << "nothing painted before its first use";
            EXPECT_EQ(a->width, b->width);
            EXPECT_EQ(a->height, b->height);
            EXPECT_EQ(b->Pixels().size(), static_cast<std::size_t>(b->width) * b->height);
            EXPECT_EQ(a->Pixels(), b->Pixels());
        }
        // The body is twice as tall as a piece: 256 for the first case, 128 for the second.
        EXPECT_EQ(painted.FindSprite("doll_body")->height, 2 * c.pieceSize);
        EXPECT_EQ(painted.FindSprite("ui_star")->width, c.iconSize);
    }
}
