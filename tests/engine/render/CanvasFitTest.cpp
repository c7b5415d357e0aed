#include "engine/render/CanvasFit.hpp"

#include <gtest/gtest.h>

namespace {

using engine::CanvasFit;

struct FitCase {
    int w, h;
    // Expected canvas area in output pixels.
    int x, y, cw, ch;
};

class CanvasFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTest, FitsCentredWithoutStretching) {
    const FitCase k = GetParam();
    CanvasFit fit(k.w, k.h);
    CanvasFit::PixelRect r = fit.CanvasPixels();
    EXPECT_EQ(r.x, k.x);
    EXPECT_EQ(r.y, k.y);
    EXPECT_EQ(r.w, k.cw);
    EXPECT_EQ(r.h, k.ch);
    // One scale for both axes: the canvas keeps its 9:16 shape.
    EXPECT_NEAR(static_cast<float>(r.w) / r.h, 1080.0f / 1920.0f, 0.003f);
    // The bars on opposite sides match.
    EXPECT_NEAR(r.x, k.w - (r.x + r.w), 1);
    EXPECT_NEAR(r.y, k.h - (r.y + r.h), 1);
}

TEST_P(CanvasFitTest, PointerPositionsRoundTrip) {
    const FitCase k = GetParam();
    CanvasFit fit(k.w, k.h);
    for (float cx : {0.0f, 1.0f, 540.0f, 1079.5f}) {
        for (float cy : {0.0f, 960.0f, 1919.0f}) {
            float ox = fit.ToOutputX(cx), oy = fit.ToOutputY(cy);
            EXPECT_NEAR(fit.ToCanvasX(ox), cx, 1e-3f);
            EXPECT_NEAR(fit.ToCanvasY(oy), cy, 1e-3f);
        }
    }
    // A tap in a bar lands outside the canvas, where no widget is.
    if (k.x > 0) {
        EXPECT_LT(fit.ToCanvasX(k.x * 0.5f), 0.0f);
    }
    if (k.y > 0) {
        EXPECT_GT(fit.ToCanvasY(k.h - k.y * 0.5f), 1920.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, CanvasFitTest,
                         testing::Values(FitCase{540, 960, 0, 0, 540, 960},
                                         FitCase{1080, 1920, 0, 0, 1080, 1920},
                                         FitCase{1000, 1000, 219, 0, 562, 1000},
                                         FitCase{540, 1200, 0, 120, 540, 960},
                                         FitCase{1920, 1080, 656, 0, 608, 1080}));

}  // namespace
