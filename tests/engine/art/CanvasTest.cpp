/*
 * Paints small shapes and checks them by the alpha or colour of chosen pixels, or by the summed
 * alpha as an area. Sizes and positions are picked so that the expected values follow from plain
 * geometry. Each test starts from a new Canvas, so none depends on another.
 */
#include "engine/art/Canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;

const Paint kRed = Paint::Flat(Color(255, 0, 0));

// An alpha of 255 counts as one whole pixel and 128 as about half, so with an opaque paint the sum
// is the area in pixels.
float CoveredArea(const Canvas& c) {
    float sum = 0.0f;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) sum += c.PixelAt(x, y).a / 255.0f;
    return sum;
}

TEST(CanvasTest, EdgesGetTheirExactShareOfAPixel) {
    Canvas c(32, 8);
    c.FillRect(10.5f, 0, 5, 8, kRed);
    // The rectangle spans x from 10.5 to 15.5 and so covers half of columns 10 and 15: 0.5 * 255 =
    // 127.5.
    EXPECT_NEAR(c.PixelAt(10, 4).a, 128, 1);
    EXPECT_EQ(c.PixelAt(11, 4).a, 255);
    EXPECT_EQ(c.PixelAt(14, 4).a, 255);
    EXPECT_NEAR(c.PixelAt(15, 4).a, 128, 1);
    EXPECT_EQ(c.PixelAt(9, 4).a, 0);
    EXPECT_EQ(c.PixelAt(16, 4).a, 0);
}

TEST(CanvasTest, CircleCoversItsArea) {
    Canvas c(64, 64);
    c.FillCircle(31.3f, 32.7f, 20.0f, kRed);
    // The area is about 1256.6 pixels, and half a percent allows an error of about 6.3.
    EXPECT_NEAR(CoveredArea(c), 3.14159f * 400.0f, 3.14159f * 400.0f * 0.005f);
}

// Shapes running off any side are clipped, not wrapped or smeared along the border.
TEST(CanvasTest, ShapesOffTheEdgeKeepTheirCoverageInside) {
    struct Case {
        float cx, cy;
    };
    for (Case k : {Case{-10, 16}, Case{42, 16}, Case{16, -10}, Case{16, 42}}) {
        SCOPED_TRACE(testing::Message() << "centre " << k.cx << "," << k.cy);
        Canvas c(32, 32);
        c.FillCircle(k.cx, k.cy, 16.0f, kRed);
        // The part of the disc inside: a circular segment 6 units deep.
        const float r = 16, h = 6;
        // With r = 16 and h = 6 this is 256 * acos(0.625) - 10 * sqrt(156), about 229.3 - 124.9 =
        // 104.4 pixels. The cut is about 25 long, so it fits the 32-pixel side without reaching a
        // corner.
        float segment = r * r * std::acos((r - h) / r) - (r - h) * std::sqrt(2 * r * h - h * h);
        EXPECT_NEAR(CoveredArea(c), segment, segment * 0.03f);
        // Nothing lands on the far side of the picture.
        int fx = k.cx < 0 ? 31 : (k.cx > 32 ? 0 : 16), fy = k.cy < 0 ? 31 : (k.cy > 32 ? 0 : 16);
        EXPECT_EQ(c.PixelAt(fx, fy).a, 0);
    }
}

TEST(CanvasTest, TouchingContoursMergeWithoutASeamAndReversedOnesCutHoles) {
    Canvas c(40, 20);
    Path twoHalves;
    // Pixel column 20 gets 0.3 from the left part and 0.7 from the right. Blended one over the
    // other they would reach only 0.79, so the shares must be added within one fill.
    twoHalves.Rect(0, 0, 20.3f, 20).Rect(20.3f, 0, 19.7f, 20);
    c.Fill(twoHalves, kRed);
    EXPECT_EQ(c.PixelAt(20, 10).a, 255);  // the shared edge runs through this pixel

    Canvas ring(40, 40);
    ring.Fill(Path().Circle(20, 20, 16).Circle(20, 20, 8, true), kRed);
    EXPECT_EQ(ring.PixelAt(20, 20).a, 0);
    EXPECT_EQ(ring.PixelAt(20, 8).a, 255);
}

TEST(CanvasTest, ClipKeepsAMotifInsideTheSilhouette) {
    Canvas c(32, 32);
    c.FillCircle(16, 16, 10, Paint::Flat(Color(0, 0, 255)));
    c.ClipToAlpha();
    // None of the three motif colours is blue, so the centre differs from the disc's colour
    // whichever stripe falls there.
    c.FillAll(Paint::Motif(Paint::Kind::Stripes, Color(255, 255, 0), Color(255, 0, 0),
                           Color(0, 0, 0), 4.0f));
    c.ClearClip();
    EXPECT_EQ(c.PixelAt(1, 1).a, 0);
    EXPECT_EQ(c.PixelAt(16, 16).a, 255);
    EXPECT_NE(c.PixelAt(16, 16), Color(0, 0, 255));
}

TEST(CanvasTest, OutlineAndShadowGoBehindOnly) {
    Canvas c(32, 32);
    c.FillRect(10, 10, 12, 12, kRed);
    c.OutlineBehind(Color(0, 0, 0), 2);
    EXPECT_EQ(c.PixelAt(16, 16), Color(255, 0, 0));
    // The rectangle begins at column 10, so an outline 2 wide takes columns 9 and 8.
    EXPECT_EQ(c.PixelAt(9, 16), Color(0, 0, 0));
    EXPECT_EQ(c.PixelAt(8, 16), Color(0, 0, 0));
    EXPECT_EQ(c.PixelAt(5, 16).a, 0);

    Canvas s(32, 32);
    s.FillRect(8, 8, 10, 10, kRed);
    s.ShadowBehind(6, 6, 4, Color(0, 0, 0, 200));
    EXPECT_EQ(s.PixelAt(12, 12), Color(255, 0, 0));
    // The rectangle ends at 18, so the alpha here can come only from the shadow.
    EXPECT_GT(s.PixelAt(20, 20).a, 0);
    EXPECT_EQ(s.PixelAt(20, 20).r, 0);
}

TEST(CanvasTest, EraseCutsAcrossOverlappingShapes) {
    Canvas c(32, 32);
    c.FillCircle(12, 16, 10, kRed);
    c.FillCircle(20, 16, 10, kRed);
    c.Erase(Path().Circle(16, 16, 4));
    EXPECT_EQ(c.PixelAt(16, 16).a, 0);
    // This pixel is about 8 from the centre of the erased circle, well beyond its radius of 4.
    EXPECT_EQ(c.PixelAt(8, 16).a, 255);
}

TEST(CanvasTest, BlitAtScaleOneCopiesPixels) {
    Canvas src(8, 8);
    src.FillRect(0, 0, 4, 8, kRed);
    engine::Sprite s = src.TakeSprite("s");
    Canvas c(16, 16);
    c.Blit(s, 4, 4, 1.0f);
    // The red half lands on columns 4 to 7; column 9 comes from the sprite's clear half.
    EXPECT_EQ(c.PixelAt(5, 6), Color(255, 0, 0));
    EXPECT_EQ(c.PixelAt(9, 6).a, 0);
    EXPECT_EQ(c.PixelAt(2, 2).a, 0);
}

}  // namespace
