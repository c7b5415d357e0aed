#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/Spin.hpp"
#include "game/scene/art/WheelPainter.hpp"

using namespace engine;

namespace {

// The game's wheel drawn off screen at half the canvas (one pixel = two canvas units).
class WheelArtTest : public GameSceneEnvironment {
  protected:
    static constexpr int kW = 540, kH = 960;

    void SetUp() override {
        GameSceneEnvironment::SetUp();
        ASSERT_TRUE(OpenDisplay(kW, kH));
        platform::Options o;
        o.lang = "en";
        o.ads = false;
        ASSERT_TRUE(Build(o));
        HoldRender();
        Run(3.0f);  // past the loading screen
    }
    // How many pixels of a square around a canvas point are close to `c`.
    static int Near(const std::vector<std::uint32_t>& px, float cx, float cy, Color c) {
        int n = 0;
        for (int y = static_cast<int>(cy / 2) - 4; y <= static_cast<int>(cy / 2) + 4; ++y)
            for (int x = static_cast<int>(cx / 2) - 4; x <= static_cast<int>(cx / 2) + 4; ++x) {
                const std::uint32_t p =
                    px[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)];
                if (std::abs(static_cast<int>((p >> 16) & 255) - c.r) <= 24 &&
                    std::abs(static_cast<int>((p >> 8) & 255) - c.g) <= 24 &&
                    std::abs(static_cast<int>(p & 255) - c.b) <= 24)
                    ++n;
            }
        return n;
    }
    // How far the prize shown at `clockwise` degrees from the top of the screen is from
    // `picture`, laid upright where the sector there holds its prize (centred 0.6 of the
    // disc's radius from the hub, 0.46 of it tall, drawn at 0.9 of the picture's height):
    // of the white pixels (the amount's digits, the dress's trim) in either, the share
    // with no white within a pixel in the other. The best of a few pixels' shift either way.
    static double Mismatch(const std::vector<std::uint32_t>& px, const UiRect& disc,
                           const Sprite& picture, float clockwise = 0) {
        double best = 1.0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                best = std::min(best, MismatchAt(px, disc, picture, clockwise, dx, dy));
        return best;
    }
    // The picture turned half a turn: what an upside-down prize would show.
    static Sprite UpsideDown(const Sprite& picture) {
        Sprite turned{picture.name + " upside down", picture.width, picture.height, {}, nullptr};
        turned.pixels.assign(picture.Pixels().rbegin(), picture.Pixels().rend());
        return turned;
    }
    static bool White(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return r > 215 && g > 215 && b > 215;
    }
    static double MismatchAt(const std::vector<std::uint32_t>& px, const UiRect& disc,
                             const Sprite& picture, float clockwise, int dx, int dy) {
        const float radius = disc.w / 2 * 0.48f;  // pixels: the frame is at half the canvas
        const float scale = radius * 0.46f / (0.9f * static_cast<float>(picture.height));
        const float a = clockwise * 3.14159265f / 180;
        const float left = disc.CenterX() / 2 + radius * 0.6f * std::sin(a) +
                           static_cast<float>(dx) - scale * static_cast<float>(picture.width) / 2;
        const float top = disc.CenterY() / 2 - radius * 0.6f * std::cos(a) +
                          static_cast<float>(dy) - scale * static_cast<float>(picture.height) / 2;
        const int w = static_cast<int>(scale * static_cast<float>(picture.width));
        const int h = static_cast<int>(scale * static_cast<float>(picture.height));
        // Both pictures on the frame's pixel grid: the frame's box, and the picture
        // resampled to it (white where most of a pixel's picture pixels are).
        std::vector<char> frame(static_cast<std::size_t>(w * h)), mine(frame.size());
        std::vector<int> hits(frame.size()), all(frame.size());
        for (int v = 0; v < picture.height; ++v)
            for (int u = 0; u < picture.width; ++u) {
                const int x = static_cast<int>((static_cast<float>(u) + 0.5f) * scale);
                const int y = static_cast<int>((static_cast<float>(v) + 0.5f) * scale);
                if (x >= w || y >= h) continue;
                std::uint8_t p[4];
                std::memcpy(p, &picture.Pixels()[static_cast<std::size_t>(v) * picture.width + u],
                            4);
                const std::size_t i = static_cast<std::size_t>(y * w + x);
                ++all[i];
                if (p[3] >= 128 && White(p[0], p[1], p[2])) ++hits[i];
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * w + x);
                mine[i] = all[i] > 0 && 2 * hits[i] >= all[i];
                const std::uint32_t q =
                    px[static_cast<std::size_t>(static_cast<int>(top) + y) * kW +
                       static_cast<std::size_t>(static_cast<int>(left) + x)];
                frame[i] = White((q >> 16) & 255, (q >> 8) & 255, q & 255);
            }
        auto near = [w, h](const std::vector<char>& m, int x, int y) {
            for (int j = std::max(0, y - 1); j <= std::min(h - 1, y + 1); ++j)
                for (int k = std::max(0, x - 1); k <= std::min(w - 1, x + 1); ++k)
                    if (m[static_cast<std::size_t>(j * w + k)]) return true;
            return false;
        };
        int white = 0, alone = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * w + x);
                if (mine[i]) {
                    ++white;
                    if (!near(frame, x, y)) ++alone;
                }
                if (frame[i]) {
                    ++white;
                    if (!near(mine, x, y)) ++alone;
                }
            }
        return white ? static_cast<double>(alone) / white : 1.0;
    }
};

}  // namespace

// The prize under the pointer is the one paid: its sector, and the same picture that then
// flies to the menu, upright where the pointer shows it.
TEST_F(WheelArtTest, EveryStopShowsTheSectorItPaysUnderThePointer) {
    // One draw of each row of the prize table, and the prize picture that row pays.
    const int draws[] = {5, 20, 40, 60, 80, 100};
    for (std::size_t row = 0; row < 6; ++row) {
        SCOPED_TRACE("prize row " + std::to_string(row));
        platform::PreferenceStore::Global().SetInt(Spin::kRollKey, 0);  // no forced piece
        scene->FindObjectOfType<MainMenu>()->Spin();
        testing_support::RunFor(*scene, 0.6f);
        Spin* wheel = scene->FindObjectOfType<Spin>();
        ASSERT_NE(wheel, nullptr);
        wheel->Roll(draws[row]);
        const Sprite* won = AssetLibrary::Global().FindSprite("wheel_prize_" + std::to_string(row));
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(wheel->resultS, won) << "the picture that flies to the menu";
        for (int i = 0; i < 3600 && wheel->isRoll; ++i) scene->Tick(testing_support::kStep);
        ASSERT_FALSE(wheel->isRoll);
        const auto px = DrawFrame();

        // Straight below the pointer's tip, between the hub and the prize picture.
        const UiRect disc = wheel->spin->GetComponent<RectTransform>()->CanvasRect();
        const UiRect pointer = scene->Find("pointer")->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_NEAR(pointer.CenterX(), disc.CenterX(), 1.0f) << "the pointer is over the hub";
        const float x = disc.CenterX(), y = disc.CenterY() - disc.h * 0.48f * 0.27f;
        EXPECT_GT(Near(px, x, y, game::art::WheelSectorColour(row)), 60);
        for (std::size_t other = 0; other < Spin::kPrizes.size(); ++other)
            if (other != row) {
                EXPECT_LT(Near(px, x, y, game::art::WheelSectorColour(other)), 10);
            }
        // Of the six prize pictures, the one paid is clearly the closest to what is shown.
        const double shown = Mismatch(px, disc, *won);
        EXPECT_LT(shown, 0.4);
        for (std::size_t other = 0; other < 6; ++other) {
            if (other == row) continue;
            const std::string name = "wheel_prize_" + std::to_string(other);
            EXPECT_GT(Mismatch(px, disc, *AssetLibrary::Global().FindSprite(name)), shown + 0.015)
                << name;
        }
        testing_support::RunFor(*scene, 2.0f);  // the popup closes and the prize lands
    }
}

// Every amount reads the right way up wherever its sector is: with the disc turned so
// that each sector sits at the top, the right, the bottom and the left in turn, the prize
// shows there upright (and not turned half round), and is drawn unrotated.
TEST_F(WheelArtTest, EveryPrizeReadsUprightWhereverItsSectorIs) {
    scene->FindObjectOfType<MainMenu>()->Spin();
    testing_support::RunFor(*scene, 0.6f);
    Spin* wheel = scene->FindObjectOfType<Spin>();
    ASSERT_NE(wheel, nullptr);
    for (std::size_t row = 0; row < Spin::kPrizes.size(); ++row) {
        const Sprite* prize = AssetLibrary::Global().FindSprite("wheel_prize_" + std::to_string(row));
        ASSERT_NE(prize, nullptr);
        const Sprite upsideDown = UpsideDown(*prize);
        for (float at : {0.0f, 90.0f, 180.0f, 270.0f, 135.0f}) {
            SCOPED_TRACE("prize row " + std::to_string(row) + " shown at " +
                         std::to_string(static_cast<int>(at)) + " degrees");
            // The disc turned counter-clockwise by a sector's angle brings it to the top.
            wheel->spin->transform.SetLocalEulerAngles({0, 0, Spin::kPrizes[row].angle - at});
            const auto px = DrawFrame();
            const UiRect disc = wheel->spin->GetComponent<RectTransform>()->CanvasRect();
            const double upright = Mismatch(px, disc, *prize, at);
            EXPECT_LT(upright, 0.4);
            EXPECT_GT(Mismatch(px, disc, upsideDown, at), upright + 0.1);
            int drawn = 0;
            for (const UiRoot::DrawItem& item : UiRoot::Main()->DrawList()) {
                const auto* image = dynamic_cast<const Image*>(item.graphic);
                if (!image || image->sprite != prize) continue;
                ++drawn;
                const float off = std::remainder(item.rotation, 360.0f);
                EXPECT_LE(std::abs(off), 90.0f) << "drawn turned by " << item.rotation;
            }
            EXPECT_LE(drawn, 1) << "one picture of each prize on the wheel";
        }
    }
}
