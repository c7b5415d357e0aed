/*
 * Checks a shape table by painting small lists of shapes onto an empty canvas and reading single
 * pixels back. Each test builds an array of shapes, hands it to one painting helper that supplies
 * a fixed look and the body frame, and compares colour or alpha at points chosen well inside or
 * well outside the outlines. Since every painting starts on its own canvas, an alpha of 0 means
 * that nothing was drawn there. No state passes from one test to the next.
 */
#include "game/scene/art/ShapeTable.hpp"

#include <gtest/gtest.h>

#include <span>

#include "engine/art/Canvas.hpp"
#include "game/scene/art/Palette.hpp"

namespace {

namespace art = game::art;
namespace shape = game::art::shape;
using engine::Canvas;
using engine::Color;
using shape::Coat;
using shape::Shape;

// Drawn in body coordinates through the body frame: one body unit is one pixel.
constexpr int kSide = 128;

// Each colour differs from the others, so a tone that reads the wrong field of the look gives a
// visibly wrong pixel.
art::Look TestLook() {
    art::Look l{};
    l.theme = "test";
    l.main = Color(200, 40, 40);
    l.second = Color(40, 200, 40);
    l.accent = Color(40, 40, 200);
    l.hair = Color(90, 60, 30);
    l.motif = engine::Paint::Kind::Solid;
    return l;
}

// The offset is in body units, so here it shifts the picture by that many pixels. Shapes are
// passed as one list because their order matters for overlaps and joins.
Canvas Painted(std::span<const Shape> shapes, float dx = 0, float dy = 0) {
    Canvas c(kSide, kSide);
    art::Pen pen(c, art::kBodyFrame);
    shape::Draw(pen, TestLook(), shapes, dx, dy);
    return c;
}

// Alpha is compared too, so a wanted colour built from three channels also demands that colour's
// default alpha.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_EQ(got.r, want.r) << what;
    EXPECT_EQ(got.g, want.g) << what;
    EXPECT_EQ(got.b, want.b) << what;
    EXPECT_EQ(got.a, want.a) << what;
}

// A big flat disc shows its colour, unmixed, at its centre.
TEST(ShapeTableTest, EachToneTakesItsColourFromTheLookOrThePalette) {
    struct Case {
        const char* what;
        shape::Tone tone;
        Color want;
    };
    // Lighter moves each channel towards 255: accent's 40 becomes 40 + 215 * 0.5 = 147.5, rounded
    // to 148. Darker scales towards 0: 0x80 is 128, and 128 * 0.75 = 96.
    const Case cases[] = {
        {"main", shape::kMain, Color(200, 40, 40)},
        {"second", shape::kSecond, Color(40, 200, 40)},
        {"accent", shape::kAccent, Color(40, 40, 200)},
        {"hair", shape::kHair, Color(90, 60, 30)},
        {"gold", shape::kGoldTone, art::kGold},
        {"silver", shape::kSilverTone, art::kSilver},
        {"white", shape::kWhiteTone, Color(255, 255, 255)},
        {"straw", shape::kStrawTone, art::kStraw},
        {"fixed", shape::Fixed(0x123456), Color(0x12, 0x34, 0x56)},
        // Half way to black or to white, rounded.
        {"darker main", shape::kMain.Darker(0.5f), Color(100, 20, 20)},
        {"lighter accent", shape::kAccent.Lighter(0.5f), Color(148, 148, 228)},
        {"darker fixed", shape::Fixed(0x808080).Darker(0.25f), Color(96, 96, 96)},
    };
    for (const Case& c : cases) {
        const Shape disc[] = {shape::Circle(64, 64, 30, c.tone)};
        ExpectColor(Painted(disc).PixelAt(64, 64), c.want, c.what);
    }
    const Shape seeThrough[] = {shape::Circle(64, 64, 30, shape::kSecond.Alpha(100))};
    EXPECT_EQ(Painted(seeThrough).PixelAt(64, 64).a, 100);
}

TEST(ShapeTableTest, ShapesLandWhereTheySayMovedByTheOffsetAndLaterOnTop) {
    // The square spans 10 to 30 and the disc 24 to 36 across, so x = 28 lies in both and shows
    // which was drawn last.
    const Shape two[] = {
        shape::RRect(10, 10, 20, 20, 0, shape::kMain),
        shape::Circle(30, 20, 6, shape::kAccent),  // over the square's right edge
    };
    Canvas still = Painted(two);
    ExpectColor(still.PixelAt(15, 20), Color(200, 40, 40), "square");
    ExpectColor(still.PixelAt(28, 20), Color(40, 40, 200), "disc over the square");
    EXPECT_EQ(still.PixelAt(60, 80).a, 0);

    // The same sample points plus (40, 60): (15, 20) becomes (55, 80) and (28, 20) becomes (68,
    // 80).
    Canvas moved = Painted(two, 40, 60);
    ExpectColor(moved.PixelAt(55, 80), Color(200, 40, 40), "moved square");
    ExpectColor(moved.PixelAt(68, 80), Color(40, 40, 200), "moved disc");
    EXPECT_EQ(moved.PixelAt(15, 20).a, 0);
}

TEST(ShapeTableTest, PolygonsLinesAndMirrorsFollowTheCentreLine) {
    const Shape left[] = {shape::Poly({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, shape::kMain)};
    const Shape both[] = {
        shape::Both(shape::Poly({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, shape::kMain))};
    // The centre line is x = 64. Pixel 20 has its middle at 20.5, which mirrors to 128 - 20.5 =
    // 107.5, the middle of pixel 107.
    EXPECT_EQ(Painted(left).PixelAt(20, 20).a, 255);
    EXPECT_EQ(Painted(left).PixelAt(107, 20).a, 0);
    EXPECT_EQ(Painted(both).PixelAt(20, 20).a, 255);
    ExpectColor(Painted(both).PixelAt(107, 20), Color(200, 40, 40), "mirror image");

    // The left half from the top of the centre line to its bottom.
    const Shape sym[] = {shape::Sym({{64, 40}, {40, 60}, {64, 80}}, shape::kSecond)};
    // Pixels 50 and 77 are mirror partners at the widest row, though only the left half was
    // listed.
    Canvas s = Painted(sym);
    EXPECT_EQ(s.PixelAt(50, 60).a, 255);
    EXPECT_EQ(s.PixelAt(77, 60).a, 255);
    EXPECT_EQ(s.PixelAt(64, 30).a, 0);

    // A width of 6 reaches 3 units to either side, so y = 110 is clear of the line.
    const Shape line[] = {shape::Line({{20, 100}, {100, 100}}, 6, shape::kAccent)};
    Canvas ln = Painted(line);
    EXPECT_EQ(ln.PixelAt(60, 100).a, 255);
    EXPECT_EQ(ln.PixelAt(60, 110).a, 0);
}

// See-through shapes show where they overlap; joined, they are one outline filled once.
TEST(ShapeTableTest, JoinedShapesAreFilledOnceInTheLastOnesColour) {
    const shape::Tone glass = shape::kAccent.Alpha(128);
    const Shape apart[] = {
        shape::RRect(20, 20, 40, 40, 0, glass),
        shape::RRect(40, 20, 40, 40, 0, glass),
    };
    const Shape joined[] = {
        shape::Join(shape::RRect(20, 20, 40, 40, 0, shape::kMain)),
        shape::RRect(40, 20, 40, 40, 0, glass),
    };
    // x = 50 lies in both squares and x = 30 in the first alone. Two separate coats build up alpha
    // at 50, while a joined outline must read the same at both.
    Canvas a = Painted(apart), j = Painted(joined);
    EXPECT_GT(a.PixelAt(50, 40).a, a.PixelAt(30, 40).a);
    EXPECT_EQ(j.PixelAt(50, 40).a, j.PixelAt(30, 40).a);
    // The first joined square asks for opaque main, so matching a single coat of glass proves its
    // own tone is ignored.
    ExpectColor(j.PixelAt(30, 40), a.PixelAt(30, 40), "the joined run takes the last colour");
}

TEST(ShapeTableTest, GlossLightensTheUpperLeftAndAloneIsWhite) {
    // The squares fill the whole canvas, so both sampled corners lie inside the shape and only the
    // coat differs.
    const Shape flat[] = {shape::RRect(0, 0, 128, 128, 0, shape::kMain)};
    const Shape glossy[] = {shape::RRect(0, 0, 128, 128, 0, shape::kMain, Coat::Glossy)};
    const Shape gloss[] = {shape::RRect(0, 0, 128, 128, 0, shape::kMain, Coat::Shine)};
    Color f = Painted(flat).PixelAt(4, 4), g = Painted(glossy).PixelAt(4, 4);
    EXPECT_GT(g.g, f.g);
    EXPECT_GT(g.b, f.b);
    Color shine = Painted(gloss).PixelAt(4, 4);
    EXPECT_GT(shine.a, 0);
    EXPECT_LT(shine.a, 255);
    // Rebuilt from three channels to drop the partial alpha, leaving just the hue to compare.
    ExpectColor(Color(shine.r, shine.g, shine.b), Color(255, 255, 255), "gloss only");
    // The gloss fades out towards the lower right.
    EXPECT_EQ(Painted(gloss).PixelAt(120, 120).a, 0);
}

}  // namespace
