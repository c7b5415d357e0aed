/*
 * Paints a hip-length top for one look by laying shapes on the canvas from back to front. Most
 * styles are constant shape tables in one coordinate space centred on x = 64, which Draw walks
 * with a pen and the look. PaintTop picks the table from the look's style and adds in code what
 * the table leaves out, such as spaced buttons, digits, fringes and clipped stripes. Order is the
 * only depth there is, so moving an entry changes what covers what. Finish runs once, after the
 * last shape.
 */
#include "game/scene/art/TopPainter.hpp"

#include <algorithm>

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/GarmentShape.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ShapeTable.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using Kind = Paint::Kind;

namespace {

using namespace shape;

// Spaces n buttons evenly with both ends included: the blouse's 4 from 90 to 140 land at 90,
// 106.7, 123.3 and 140. With n = 1 the max keeps the divisor at 1, so the single button sits at y0
// instead of dividing by zero.
void Buttons(Pen& pen, float x, float y0, float y1, int n, Color c) {
    for (int i = 0; i < n; ++i)
        pen.Fill(pen.Circle(x, y0 + (y1 - y0) * static_cast<float>(i) / std::max(1, n - 1), 2.2f),
                 c);
}

// Each style's shapes, drawn in order over the body picture.
constexpr Shape kTShirt[] = {
    Garment(Sleeve::Short, 150, 38, 74, kMain),
    ArcLine(64, 71, 8, 5, 0, kPi, 8, 2.5f, kMain.Darker(0.25f)),
    Heart(64, 112, 22, kSecond),
    Star(64, 110, 6, kAccent),
};
// The hood ellipse comes first so that the garment covers the part they share. The chest print
// comes last: it starts at y = 92 while the drawstrings run to 100, so it lies over their ends.
constexpr Shape kHoodie[] = {
    Ellipse(64, 72, 20, 10, kMain.Darker(0.3f)),
    Garment(Sleeve::Long, 152, 37, 74, kMain, Coat::Cloth),
    RRect(46, 120, 36, 20, 8, kMain.Darker(0.15f)),  // pocket
    Line({{58, 76}, {57, 100}}, 2, kSecond),         // drawstrings
    Line({{70, 76}, {71, 100}}, 2, kSecond),
    RRect(21, 144, 12, 7, 3, kMain.Darker(0.2f)),  // cuffs
    RRect(95, 144, 12, 7, 3, kMain.Darker(0.2f)),
    RRect(48, 92, 32, 18, 4, kSecond, Coat::Motif),  // chest print
};
// The cloth is a fixed near-white, whatever the look; the main colour goes to the lapels and
// sleeve panels. The lapels follow the front panel because they overlap its slanted edges.
constexpr Shape kLongCoat[] = {
    Garment(Sleeve::Long, 172, 32, 74, Fixed(0xF8F9FA), Coat::Cloth),
    Poly({{57, 71}, {64, 74}, {71, 71}, {66, 116}, {62, 116}}, kSecond),
    Poly({{57, 71}, {48, 76}, {56, 100}, {63, 90}}, kMain),  // lapels
    Poly({{71, 71}, {80, 76}, {72, 100}, {65, 90}}, kMain),
    Both(RRect(20, 100, 14, 40, 4, kMain, Coat::Motif)),  // embroidered sleeves
};
// Uses the same front and lapel points as the long coat. The zip starts on the right lapel at (70,
// 90), so it has to follow the lapels or its top would be hidden.
constexpr Shape kLeather[] = {
    Garment(Sleeve::Long, 150, 38, 74, kMain, Coat::Cloth),
    Poly({{57, 71}, {64, 74}, {71, 71}, {66, 116}, {62, 116}}, Fixed(0xE9ECEF)),
    Poly({{57, 71}, {48, 76}, {56, 100}, {63, 90}}, kMain.Darker(0.4f)),  // lapels
    Poly({{71, 71}, {80, 76}, {72, 100}, {65, 90}}, kMain.Darker(0.4f)),
    Line({{70, 90}, {58, 148}}, 1.5f, kSilverTone),  // zip
    Circle(48, 78, 1.8f, kSilverTone),               // studs
    Circle(48, 84, 1.8f, kSilverTone),
    Circle(48, 90, 1.8f, kSilverTone),
    Circle(48, 96, 1.8f, kSilverTone),
    Line({{24, 130}, {34, 130}}, 3, kSecond),  // sleeve stripes
    Line({{94, 130}, {104, 130}}, 3, kSecond),
};
// The number after the sleeve is the hem's y, and the ribbing from 142 to 151 is placed to cover a
// hem at 150; move them together. The five stars step by 9 from 46 to 82, which centres the row on
// x = 64.
constexpr Shape kSweater[] = {
    Garment(Sleeve::Long, 150, 38, 72, kMain),
    RRect(39, 142, 50, 9, 3, kMain.Darker(0.15f)),  // ribbing at hem and cuffs
    RRect(20, 142, 13, 9, 3, kMain.Darker(0.15f)),
    RRect(95, 142, 13, 9, 3, kMain.Darker(0.15f)),
    ArcLine(64, 70, 9, 5, 0, kPi, 8, 4, kMain.Darker(0.15f)),
    Star(46, 112, 3.5f, kAccent),
    Star(55, 112, 3.5f, kAccent),
    Star(64, 112, 3.5f, kAccent),
    Star(73, 112, 3.5f, kAccent),
    Star(82, 112, 3.5f, kAccent),
};
// Mirrored x values add up to 128, twice the centre line: 37 and 91 at the armhole, 38 and 90 at
// the hem. Keep that sum when moving a trim line.
constexpr Shape kJersey[] = {
    Garment(Sleeve::None, 150, 38, 84, kMain, Coat::Cloth),
    Line({{37, 82}, {39, 96}, {41, 128}, {38, 150}}, 3, kSecond),
    Line({{91, 82}, {89, 96}, {87, 128}, {90, 150}}, 3, kSecond),
    Line({{52, 73}, {64, 84}, {76, 73}}, 3, kSecond),
};
// Sym takes the left half of an outline, starting and ending on x = 64, and supplies the right
// half. The stripes are plain lines, so they are mirrored by hand, 39 against 89. The neckerchief
// follows the collar to cover the point where its halves meet.
constexpr Shape kSailor[] = {
    Garment(Sleeve::Long, 150, 38, 74, kWhiteTone, Coat::Cloth),
    Sym({{64, 98}, {50, 72}, {36, 78}, {38, 92}, {64, 104}}, kMain),  // collar
    Line({{39, 84}, {56, 97}}, 1.5f, kWhiteTone),
    Line({{89, 84}, {72, 97}}, 1.5f, kWhiteTone),
    Poly({{56, 98}, {72, 98}, {64, 118}}, kSecond),  // neckerchief
    RRect(20, 140, 13, 9, 2, kMain),
    RRect(95, 140, 13, 9, 2, kMain),
};
constexpr Shape kBlouse[] = {
    Garment(Sleeve::Long, 150, 38, 74, kMain),
    Poly({{57, 71}, {71, 71}, {68, 148}, {60, 148}}, kSecond),
    Poly({{64, 76}, {54, 70}, {54, 82}}, kAccent),  // bow
    Poly({{64, 76}, {74, 70}, {74, 82}}, kAccent),
    Circle(64, 76, 3, kAccent.Darker(0.15f)),
};
// PaintTop builds this garment's outline again for the gloss, so the sleeve, 172 and 30 here must
// stay equal to the values in its raincoat case.
constexpr Shape kRaincoat[] = {
    Ellipse(64, 73, 22, 9, kMain.Darker(0.2f)),
    Garment(Sleeve::Long, 172, 30, 74, kMain, Coat::Cloth),
    RRect(38, 138, 14, 10, 3, kMain.Darker(0.15f)),  // pockets
    RRect(76, 138, 14, 10, 3, kMain.Darker(0.15f)),
};
// The blazer is split into several tables so that a tie or scarf can go between this shirt front
// and the lapels.
constexpr Shape kBlazer[] = {
    Garment(Sleeve::Long, 156, 37, 74, kMain),
    Poly({{57, 71}, {71, 71}, {66, 116}, {62, 116}}, kWhiteTone),
};
constexpr Shape kTie[] = {
    Poly({{62, 76}, {66, 76}, {67, 104}, {64, 110}, {61, 104}}, kAccent),
};
constexpr Shape kNeckScarf[] = {
    Poly({{58, 74}, {70, 74}, {74, 90}, {64, 84}, {54, 90}}, kAccent),
};
// The lapels' inner points at (62, 96) and (66, 96) overlap the tie's edges, which is why this
// table is drawn after the neckwear.
constexpr Shape kBlazerFront[] = {
    Poly({{57, 71}, {48, 76}, {58, 112}, {62, 96}}, kMain.Darker(0.2f)),  // lapels
    Poly({{71, 71}, {80, 76}, {70, 112}, {66, 96}}, kMain.Darker(0.2f)),
    Circle(64, 122, 2.2f, kSecond),  // buttons
    Circle(64, 136, 2.2f, kSecond),
    Line({{74, 94}, {84, 94}}, 2, kSecond),  // pocket square
};
constexpr Shape kCuffStripes[] = {
    RRect(20, 140, 13, 4, 1, kSecond),
    RRect(95, 140, 13, 4, 1, kSecond),
};
// The trim line lies exactly on the hem at y = 112, here and in the short-sleeved variant, so a
// new hem needs a new line.
constexpr Shape kCropTop[] = {
    Garment(Sleeve::None, 112, 40, 82, kMain),
    Line({{39, 112}, {89, 112}}, 3, kSecond),
    Circle(64, 100, 5, kAccent),
};
constexpr Shape kFashionCropTop[] = {
    Garment(Sleeve::Short, 112, 40, 82, kMain),
    Line({{39, 112}, {89, 112}}, 3, kAccent),
};
constexpr Shape kHiVis[] = {
    Garment(Sleeve::Short, 150, 38, 74, Fixed(0x6C757D), Coat::Cloth),
    Sym({{64, 96}, {56, 74}, {44, 76}, {40, 96}, {41, 128}, {38, 150}, {64, 150}}, kMain),
};
// The stripes are cut wider than the vest, 36 to 92 against 41 to 87 at y = 128, and rely on the
// clip in PaintTop to trim their ends. Without it they would stick out about 5 units on each side.
constexpr Shape kReflectors[] = {
    RRect(36, 118, 56, 6, 1, kSecond),
    RRect(36, 134, 56, 6, 1, kSecond),
};
// Kept out of the vest table because it must be drawn after the reflectors, which it splits down
// the middle.
constexpr Shape kVestZip[] = {
    Poly({{61, 96}, {67, 96}, {66, 150}, {62, 150}}, kMain.Darker(0.3f)),
};
constexpr Shape kSmock[] = {
    Garment(Sleeve::Long, 168, 32, 74, kMain),        Ellipse(64, 75, 12, 5, kSecond),
    RRect(74, 126, 16, 14, 4, kMain.Darker(0.1f)),  // pocket with a brush
    Line({{84, 116}, {80, 132}}, 2, Fixed(0x6F4518)), Circle(84, 115, 2.5f, kAccent),
};
// The lower plate starts at y = 135, just where the belt ends (126 + 9), so the two meet without a
// gap. The shoulder ellipses follow the breastplate because they overlap its upper corners.
constexpr Shape kArmor[] = {
    Sym({{64, 74}, {50, 72}, {38, 80}, {40, 100}, {42, 130}, {40, 148}, {64, 152}}, kMain,
        Coat::Glossy),
    Line({{64, 76}, {64, 128}}, 2, kMain.Lighter(0.4f)),
    Ellipse(34, 84, 12, 10, kMain.Darker(0.1f)),  // pauldrons
    Ellipse(94, 84, 12, 10, kMain.Darker(0.1f)),
    RRect(40, 126, 48, 9, 3, kSecond),  // belt
    Circle(64, 130, 4, kAccent),
    Circle(48, 84, 2, kAccent),
    Circle(80, 84, 2, kAccent),
    Sym({{64, 135}, {42, 135}, {40, 152}, {64, 152}}, kMain.Darker(0.2f), Coat::Motif),
};
// The dupatta comes last and is translucent, so the blouse and its trim show through. It runs down
// to y = 154, far below the hem at 112.
constexpr Shape kCholi[] = {
    Garment(Sleeve::Short, 112, 40, 80, kMain),
    Line({{39, 112}, {89, 112}}, 3.5f, kSecond),
    Line({{26, 98}, {35, 104}}, 3, kSecond),
    Line({{102, 98}, {93, 104}}, 3, kSecond),
    Poly({{44, 74}, {54, 72}, {92, 150}, {80, 154}}, kSecond.Alpha(200)),  // dupatta
};
// There is no garment outline here, so the wrap and sash alone make the silhouette. The gold line
// repeats the wrap's upper edge, (52, 76) to (90, 100), and has to move with it.
constexpr Shape kSabai[] = {
    Poly({{40, 84}, {52, 76}, {90, 100}, {88, 130}, {40, 130}}, kMain, Coat::Print),
    Poly({{40, 80}, {52, 74}, {62, 150}, {46, 154}}, kSecond, Coat::Motif),  // sash
    Line({{52, 76}, {90, 100}}, 2.5f, kGoldTone),
    RRect(40, 126, 50, 6, 2, kGoldTone),
};
// The star at (78, 90) is centred over the pocket spanning 72 to 84 and overlaps its top edge, so
// it must come after that pocket.
constexpr Shape kUniform[] = {
    Garment(Sleeve::Long, 150, 38, 74, kMain, Coat::Cloth),
    Poly({{57, 71}, {64, 82}, {71, 71}}, kMain.Lighter(0.6f)),
    Poly({{62, 80}, {66, 80}, {67, 110}, {64, 114}, {61, 110}}, Fixed(0x111111)),
    RRect(44, 92, 12, 10, 2, kMain.Darker(0.2f)),  // pockets
    RRect(72, 92, 12, 10, 2, kMain.Darker(0.2f)),
    Star(78, 90, 6, kSecond, Coat::Flat, 0.5f),
    RRect(36, 76, 12, 4, 1, kSecond),  // epaulettes
    RRect(80, 76, 12, 4, 1, kSecond),
    RRect(40, 130, 48, 6, 2, Fixed(0x111111)),
};
constexpr Shape kTracksuit[] = {
    Garment(Sleeve::Long, 150, 38, 72, kMain, Coat::Cloth),
    Line({{64, 74}, {64, 150}}, 1.5f, kMain.Darker(0.35f)),
    Line({{30, 80}, {22, 146}}, 2.5f, kSecond),
    Line({{98, 80}, {106, 146}}, 2.5f, kSecond),
    RRect(44, 86, 18, 11, 1, kSecond),  // number patch
};
// The cape is listed before the garment so that it hangs behind the body. PaintTop paints the
// collar's rectangle once more, so change its numbers in both places.
constexpr Shape kRoyalCape[] = {
    Sym({{64, 72}, {40, 74}, {18, 172}, {64, 166}}, Fixed(0xC1121F)),
    Garment(Sleeve::Long, 150, 38, 74, kMain),
    RRect(36, 70, 56, 12, 6, kWhiteTone, Coat::Motif),  // ermine collar
};
// Cape and collar are separate shapes because one belongs behind the garment and the other in
// front of it.
constexpr Shape kCape[] = {
    Sym({{64, 72}, {40, 74}, {18, 172}, {64, 166}}, kSecond),
    Garment(Sleeve::Long, 150, 38, 74, kMain),
    Poly({{40, 74}, {30, 56}, {50, 70}, {64, 62}, {78, 70}, {98, 56}, {88, 74}}, kSecond),
    Poly({{52, 108}, {64, 98}, {76, 108}, {70, 120}, {58, 120}}, Fixed(0x111111)),
};
constexpr Shape kShirt[] = {
    Garment(Sleeve::Long, 152, 38, 74, kMain),
    Poly({{57, 71}, {64, 78}, {58, 84}, {50, 74}}, kMain.Darker(0.15f)),  // collar
    Poly({{71, 71}, {64, 78}, {70, 84}, {78, 74}}, kMain.Darker(0.15f)),
    Line({{64, 78}, {64, 152}}, 1, kMain.Darker(0.3f)),
    RRect(44, 92, 12, 10, 2, kMain.Darker(0.1f)),
};

}  // namespace

// Each case draws its table first and its extras afterwards, so the extras lie on the cloth. The
// theme tests compare the exact theme name: if a theme is renamed, its variant silently gives way
// to the shared style.
void PaintTop(Canvas& c, const Look& l) {
    Pen pen(c, kTopFrame);
    const Color m = l.main, s = l.second;
    switch (l.top) {
        case Top::TShirt:
            Draw(pen, l, kTShirt);
            break;
        case Top::Hoodie:
            Draw(pen, l, kHoodie);
            break;
        case Top::LongCoat:
            Draw(pen, l, kLongCoat);
            break;
        case Top::Leather:
            Draw(pen, l, kLeather);
            break;
        case Top::Sweater:
            Draw(pen, l, kSweater);
            break;
        case Top::Jersey:
            Draw(pen, l, kJersey);
            Digit(pen, 2, 50, 96, 10, 22, 3.5f, s);
            Digit(pen, 3, 67, 96, 10, 22, 3.5f, s);
            break;
        case Top::Sailor:
            Draw(pen, l, kSailor);
            break;
        case Top::Blouse:
            Draw(pen, l, kBlouse);
            Buttons(pen, 64, 90, 140, 4, Darker(s, 0.3f));
            break;
        case Top::Raincoat:
            Draw(pen, l, kRaincoat);
            Buttons(pen, 58, 86, 160, 5, s);
            Buttons(pen, 70, 86, 160, 5, s);
            Shine(pen, TopShape(pen, Sleeve::Long, 172, 30));
            break;
        case Top::Blazer: {
            const bool air = l.Is("空姐");
            Draw(pen, l, kBlazer);
            // Both arms are arrays of one shape and so have the same type. Arrays of different
            // lengths would need the span conversion used for the crop top.
            Draw(pen, l, air ? kNeckScarf : kTie);
            Draw(pen, l, kBlazerFront);
            if (air) Draw(pen, l, kCuffStripes);
            break;
        }
        case Top::CropTop:
            // The two tables differ in length and therefore in type; making one arm a span gives
            // the conditional a common type.
            Draw(pen, l, l.Is("时尚") ? std::span<const Shape>(kFashionCropTop) : kCropTop);
            break;
        case Top::HiVis:
            Draw(pen, l, kHiVis);
            // The clip follows what is already painted, so the vest has to be drawn first. It is
            // cleared before the zip so that neither the zip nor Finish is held to it.
            c.ClipToAlpha();  // the reflective stripes stay on the vest
            Draw(pen, l, kReflectors);
            c.ClearClip();
            Draw(pen, l, kVestZip);
            break;
        case Top::Smock:
            Draw(pen, l, kSmock);
            break;
        case Top::Armor:
            Draw(pen, l, kArmor);
            break;
        case Top::Choli:
            Draw(pen, l, kCholi);
            break;
        case Top::Sabai:
            Draw(pen, l, kSabai);
            break;
        case Top::Uniform:
            Draw(pen, l, kUniform);
            break;
        case Top::Tracksuit:
            Draw(pen, l, kTracksuit);
            // The digits must fit the patch, x 44 to 62 and y 86 to 97. Each is 3.5 wide and they
            // start 6 apart, so the last ends at 61.
            Digit(pen, 4, 45.5f, 88, 3.5f, 7, 1.2f, m);
            Digit(pen, 5, 51.5f, 88, 3.5f, 7, 1.2f, m);
            Digit(pen, 6, 57.5f, 88, 3.5f, 7, 1.2f, m);
            break;
        case Top::Marching: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38, 72), l, m, false);
            // Rows fall at y = 88, 97, 106, 115 and 124, each a bar with a knob at both ends.
            for (int i = 0; i < 5; ++i) {  // frogging across the chest
                float y = 88 + i * 9.0f;
                pen.Fill(pen.Line({{50, y}, {78, y}}, 2.2f), s);
                pen.Fill(pen.Circle(50, y, 2.2f), s);
                pen.Fill(pen.Circle(78, y, 2.2f), s);
            }
            // With side = -1 the bar spans x 30 to 46 and its fringe hangs at 32, 36, 40 and 44;
            // side = 1 gives the mirror image, 82 to 98.
            for (float side : {-1.0f, 1.0f}) {  // fringed epaulettes
                pen.Fill(pen.RRect(64 + side * 26 - 8, 72, 16, 6, 2), s);
                for (int i = 0; i < 4; ++i)
                    pen.Fill(pen.Line({{64 + side * 26 - 6 + i * 4.0f, 78},
                                       {64 + side * 26 - 6 + i * 4.0f, 86}},
                                      1.3f),
                             s);
            }
            pen.Fill(pen.RRect(56, 70, 16, 6, 2), l.accent);
            break;
        }
        case Top::Cape:
            if (l.Is("皇室")) {
                Draw(pen, l, kRoyalCape);
                // Covers the table's collar with white and black dots that don't depend on the
                // look. The dot size is a fraction of the pen's size, so the pattern scales with
                // the picture.
                pen.Fill(pen.RRect(36, 70, 56, 12, 6),
                         Paint::Motif(Kind::Dots, kWhite, Hex(0x111111), kWhite, pen.Size() * 0.12f,
                                      0.25f));
            } else {
                Draw(pen, l, kCape);
            }
            break;
        case Top::Shirt:
            Draw(pen, l, kShirt);
            Buttons(pen, 64, 88, 144, 5, s);
            break;
        // The full-length styles, Kimono to Wedding, end up here and add no shapes. A new top
        // style without its own case would do the same, with no error.
        default:
            break;
    }
    Finish(c, InkOf(l.main));
}

}  // namespace game::art
