#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.hpp"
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
};

}  // namespace

TEST_F(WheelArtTest, EveryStopShowsTheSectorItPaysUnderThePointer) {
    for (std::size_t row = 0; row < Spin::kPrizes.size(); ++row) {
        SCOPED_TRACE("prize row " + std::to_string(row));
        platform::PreferenceStore::Global().SetInt(Spin::kRollKey, 0);  // no forced piece
        scene->FindObjectOfType<MainMenu>()->Spin();
        testing_support::RunFor(*scene, 0.6f);
        Spin* wheel = scene->FindObjectOfType<Spin>();
        ASSERT_NE(wheel, nullptr);
        wheel->Roll(Spin::kPrizes[row].lastDraw);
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
        testing_support::RunFor(*scene, 2.0f);  // the popup closes and the prize lands
    }
}
