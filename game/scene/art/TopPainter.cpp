/*
 * Draws one separate top per call by stacking filled shapes, where a later fill covers what lies
 * under it. PaintTop makes a pen for the top frame, picks a branch by the look's style and there
 * lays down the body, then trim and details; parts that show from behind go down before the body.
 * Coordinates are fixed design units with the garment's middle at x = 64, so a hand-written right
 * half uses 128 minus the left x. After the branch, Finish runs once on the whole canvas,
 * whichever style was drawn.
 */
#include "game/scene/art/TopPainter.hpp"

#include <algorithm>

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/GarmentShape.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using Kind = Paint::Kind;

namespace {

// Spreads n dots evenly from y0 to y1, both ends included. With n = 4 from 90 to 140 they land at
// 90, 106.7, 123.3 and 140. The max keeps the divisor at 1 when n is 1, which puts the single
// button at y0; n of zero or less draws nothing.
void Buttons(Pen& pen, float x, float y0, float y1, int n, Color c) {
    for (int i = 0; i < n; ++i)
        pen.Fill(pen.Circle(x, y0 + (y1 - y0) * static_cast<float>(i) / std::max(1, n - 1), 2.2f),
                 c);
}

}  // namespace

void PaintTop(Canvas& c, const Look& l) {
    Pen pen(c, kTopFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    switch (l.top) {
        case Top::TShirt: {
            Cloth(pen, TopShape(pen, Sleeve::Short, 150, 38), l, m);
            pen.Fill(pen.Line(Pen::Arc(64, 71, 8, 5, 0, kPi, 8), 2.5f), Darker(m, 0.25f));
            pen.Fill(pen.Heart(64, 112, 22), s);
            // Sits on top of the heart, so it has to be filled after it.
            pen.Fill(pen.Star(64, 110, 6), a);
            break;
        }
        case Top::Hoodie: {
            // The hood goes down before the body, which then covers its lower front and leaves
            // just the part behind the neck showing.
            pen.Fill(pen.Ellipse(64, 72, 20, 10), Darker(m, 0.3f));
            Cloth(pen, TopShape(pen, Sleeve::Long, 152, 37), l, m, false);
            pen.Fill(pen.RRect(46, 120, 36, 20, 8), Darker(m, 0.15f));
            pen.Fill(pen.Line({{58, 76}, {57, 100}}, 2), s);
            pen.Fill(pen.Line({{70, 76}, {71, 100}}, 2), s);
            pen.Fill(pen.RRect(21, 144, 12, 7, 3), Darker(m, 0.2f));
            pen.Fill(pen.RRect(95, 144, 12, 7, 3), Darker(m, 0.2f));
            // The print starts at y = 92 while the strings run down to 100, so filling it after
            // them hides their lower ends.
            Path art = pen.RRect(48, 92, 32, 18, 4);
            pen.Fill(art, MotifOf(l, s, pen.Size()));
            break;
        }
        case Top::LongCoat:
        case Top::Leather: {
            // Both styles share the lapel and shirt layout. The coat is longer, with its hem at
            // 172 instead of 150, and turns the colours round: a near-white body with main as
            // trim, where the jacket has a main body and a darker shade of it as trim.
            bool coat = l.top == Top::LongCoat;
            Cloth(pen, TopShape(pen, Sleeve::Long, coat ? 172 : 150, coat ? 32 : 38), l,
                  coat ? Hex(0xF8F9FA) : m, false);
            Color trim = coat ? m : Darker(m, 0.4f);
            pen.Fill(pen.Poly({{57, 71}, {64, 74}, {71, 71}, {66, 116}, {62, 116}}),
                     coat ? s : Hex(0xE9ECEF));
            // The lapels overlap the edges of the shirt front, so they follow it. The second one
            // is this one mirrored by hand (48 becomes 80, 63 becomes 65), and a change to either
            // needs the same change in the other.
            pen.Fill(pen.Poly({{57, 71}, {48, 76}, {56, 100}, {63, 90}}), trim);
            pen.Fill(pen.Poly({{71, 71}, {80, 76}, {72, 100}, {65, 90}}), trim);
            if (coat) {
                Path emb = pen.RRect(20, 100, 14, 40, 4);
                pen.Fill(pen.Both(emb), MotifOf(l, m, pen.Size()));
            } else {
                pen.Fill(pen.Line({{70, 90}, {58, 148}}, 1.5f), kSilver);
                // Studs at y = 78, 84, 90 and 96, on the left lapel side only.
                for (int i = 0; i < 4; ++i)
                    pen.Fill(pen.Circle(48.0f, 78.0f + i * 6, 1.8f), kSilver);
                pen.Fill(pen.Line({{24, 130}, {34, 130}}, 3), l.second);
                pen.Fill(pen.Line({{94, 130}, {104, 130}}, 3), l.second);
            }
            break;
        }
        case Top::Sweater: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38, 72), l, m);
            pen.Fill(pen.RRect(39, 142, 50, 9, 3), Darker(m, 0.15f));
            // Mirroring a box also has to take off its width: the right cuff starts at 128 - 20 -
            // 13 = 95.
            pen.Fill(pen.RRect(20, 142, 13, 9, 3), Darker(m, 0.15f));
            pen.Fill(pen.RRect(95, 142, 13, 9, 3), Darker(m, 0.15f));
            pen.Fill(pen.Line(Pen::Arc(64, 70, 9, 5, 0, kPi, 8), 4), Darker(m, 0.15f));
            // Five stars at x = 46, 55, 64, 73 and 82, so the row stays centred on 64.
            for (int i = 0; i < 5; ++i) pen.Fill(pen.Star(46.0f + i * 9, 112, 3.5f), a);
            break;
        }
        case Top::Jersey: {
            Cloth(pen, TopShape(pen, Sleeve::None, 150, 38, 84), l, m, false);
            // The side stripes end at (38, 150) and its mirror (90, 150), the same numbers
            // TopShape gets for the hem, and the V of the neck trim bottoms out at the 84 passed
            // there too. Changing the shape means moving these lines with it.
            pen.Fill(pen.Line({{37, 82}, {39, 96}, {41, 128}, {38, 150}}, 3), s);
            pen.Fill(pen.Line({{91, 82}, {89, 96}, {87, 128}, {90, 150}}, 3), s);
            pen.Fill(pen.Line({{52, 73}, {64, 84}, {76, 73}}, 3), s);
            Digit(pen, 2, 50, 96, 10, 22, 3.5f, s);
            Digit(pen, 3, 67, 96, 10, 22, 3.5f, s);
            break;
        }
        case Top::Sailor: {
            // The body is white here, and main colours the collar and cuffs instead.
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, kWhite, false);
            Path collar = pen.Sym({{64, 98}, {50, 72}, {36, 78}, {38, 92}, {64, 104}});
            pen.Fill(collar, m);
            pen.Fill(pen.Line({{39, 84}, {56, 97}}, 1.5f), kWhite);
            pen.Fill(pen.Line({{89, 84}, {72, 97}}, 1.5f), kWhite);
            pen.Fill(pen.Poly({{56, 98}, {72, 98}, {64, 118}}), s);
            pen.Fill(pen.RRect(20, 140, 13, 9, 2), m);
            pen.Fill(pen.RRect(95, 140, 13, 9, 2), m);
            break;
        }
        case Top::Blouse: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, m);
            pen.Fill(pen.Poly({{57, 71}, {71, 71}, {68, 148}, {60, 148}}), s);
            pen.Fill(pen.Poly({{64, 76}, {54, 70}, {54, 82}}), a);
            pen.Fill(pen.Poly({{64, 76}, {74, 70}, {74, 82}}), a);
            // The two bow triangles meet in a point at (64, 76); the knot is filled last to cover
            // that joint.
            pen.Fill(pen.Circle(64, 76, 3), Darker(a, 0.15f));
            Buttons(pen, 64, 90, 140, 4, Darker(s, 0.3f));
            break;
        }
        case Top::Raincoat: {
            pen.Fill(pen.Ellipse(64, 73, 22, 9), Darker(m, 0.2f));
            Cloth(pen, TopShape(pen, Sleeve::Long, 172, 30), l, m, false);
            // Two columns, six units either side of the middle, make the coat double-breasted.
            Buttons(pen, 58, 86, 160, 5, s);
            Buttons(pen, 70, 86, 160, 5, s);
            pen.Fill(pen.RRect(38, 138, 14, 10, 3), Darker(m, 0.15f));
            pen.Fill(pen.RRect(76, 138, 14, 10, 3), Darker(m, 0.15f));
            // Builds the outline again with the arguments given to Cloth, because the highlight
            // must follow the same shape; change both calls together.
            Shine(pen, TopShape(pen, Sleeve::Long, 172, 30));
            break;
        }
        case Top::Blazer: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 156, 37), l, m);
            pen.Fill(pen.Poly({{57, 71}, {71, 71}, {66, 116}, {62, 116}}), kWhite);
            bool air = l.Is("空姐");
            if (air) {
                pen.Fill(pen.Poly({{58, 74}, {70, 74}, {74, 90}, {64, 84}, {54, 90}}), a);
            } else {
                pen.Fill(pen.Poly({{62, 76}, {66, 76}, {67, 104}, {64, 110}, {61, 104}}), a);
            }
            // The lapels come after the neckwear because they overlap it: the scarf of 空姐 reaches
            // out to x = 54 at y = 90, which lies under the left lapel.
            pen.Fill(pen.Poly({{57, 71}, {48, 76}, {58, 112}, {62, 96}}), Darker(m, 0.2f));
            pen.Fill(pen.Poly({{71, 71}, {80, 76}, {70, 112}, {66, 96}}), Darker(m, 0.2f));
            Buttons(pen, 64, 122, 136, 2, l.second);
            pen.Fill(pen.Line({{74, 94}, {84, 94}}, 2), l.second);
            if (air) pen.Fill(pen.RRect(20, 140, 13, 4, 1), l.second);
            if (air) pen.Fill(pen.RRect(95, 140, 13, 4, 1), l.second);
            break;
        }
        case Top::CropTop: {
            bool fashion = l.Is("时尚");
            // 时尚 gets sleeves and an accent hem; the other themes with this style go sleeveless,
            // with a hem in the second colour and a round ornament. The hem line is drawn at y =
            // 112, the length passed here.
            Path top = TopShape(pen, fashion ? Sleeve::Short : Sleeve::None, 112, 40, 82);
            Cloth(pen, top, l, m);
            pen.Fill(pen.Line({{39, 112}, {89, 112}}, 3), fashion ? l.accent : l.second);
            if (!fashion) pen.Fill(pen.Circle(64, 100, 5), l.accent);
            break;
        }
        case Top::HiVis: {
            Cloth(pen, TopShape(pen, Sleeve::Short, 150, 38), l, Hex(0x6C757D), false);
            Path vest =
                pen.Sym({{64, 96}, {56, 74}, {44, 76}, {40, 96}, {41, 128}, {38, 150}, {64, 150}});
            pen.Fill(vest, m);
            // The bands span x = 36 to 92, wider than the body at that height, so drawing is
            // limited to pixels already painted and the ends are cut off at the garment's edge.
            c.ClipToAlpha();
            for (float y : {118.0f, 134.0f}) pen.Fill(pen.RRect(36, y, 56, 6, 1), s);
            // The clip must be lifted here, or it would also limit the front strip and what Finish
            // draws.
            c.ClearClip();
            pen.Fill(pen.Poly({{61, 96}, {67, 96}, {66, 150}, {62, 150}}), Darker(m, 0.3f));
            break;
        }
        case Top::Smock: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 168, 32), l, m);
            pen.Fill(pen.Ellipse(64, 75, 12, 5), s);
            pen.Fill(pen.RRect(74, 126, 16, 14, 4), Darker(m, 0.1f));
            pen.Fill(pen.Line({{84, 116}, {80, 132}}, 2), Hex(0x6F4518));
            pen.Fill(pen.Circle(84, 115, 2.5f), l.accent);
            break;
        }
        case Top::Armor: {
            Path plate =
                pen.Sym({{64, 74}, {50, 72}, {38, 80}, {40, 100}, {42, 130}, {40, 148}, {64, 152}});
            pen.Fill(plate, m);
            Shine(pen, plate);
            pen.Fill(pen.Line({{64, 76}, {64, 128}}, 2), Lighter(m, 0.4f));
            pen.Fill(pen.Ellipse(34, 84, 12, 10), Darker(m, 0.1f));
            pen.Fill(pen.Ellipse(94, 84, 12, 10), Darker(m, 0.1f));
            // The belt covers y = 126 to 135, and the skirt panel below starts at exactly 135, so
            // the two meet without a gap. The buckle, with radius 4 around y = 130, stays inside
            // the belt.
            pen.Fill(pen.RRect(40, 126, 48, 9, 3), l.second);
            pen.Fill(pen.Circle(64, 130, 4), l.accent);
            for (float x : {48.0f, 80.0f}) pen.Fill(pen.Circle(x, 84, 2), l.accent);
            Path skirt = pen.Sym({{64, 135}, {42, 135}, {40, 152}, {64, 152}});
            pen.Fill(skirt, MotifOf(l, Darker(m, 0.2f), pen.Size()));
            break;
        }
        case Top::Choli: {
            Path top = TopShape(pen, Sleeve::Short, 112, 40, 80);
            Cloth(pen, top, l, m);
            pen.Fill(pen.Line({{39, 112}, {89, 112}}, 3.5f), s);
            pen.Fill(pen.Line({{26, 98}, {35, 104}}, 3), s);
            pen.Fill(pen.Line({{102, 98}, {93, 104}}, 3), s);
            // The drape runs from the left shoulder to the right hip, well past the hem at 112. It
            // is partly transparent and filled last, so the blouse and trim show through it.
            Path dupatta = pen.Poly({{44, 74}, {54, 72}, {92, 150}, {80, 154}});
            pen.Fill(dupatta, Alpha(s, 200));
            break;
        }
        case Top::Sabai: {
            Path wrap = pen.Poly({{40, 84}, {52, 76}, {90, 100}, {88, 130}, {40, 130}});
            Cloth(pen, wrap, l, m);
            Path sash = pen.Poly({{40, 80}, {52, 74}, {62, 150}, {46, 154}});
            pen.Fill(sash, MotifOf(l, s, pen.Size()));
            // Follows the upper edge of the wrap, from (52, 76) to (90, 100), and comes after the
            // sash so that the gold crosses over it.
            pen.Fill(pen.Line({{52, 76}, {90, 100}}, 2.5f), kGold);
            pen.Fill(pen.RRect(40, 126, 50, 6, 2), kGold);
            break;
        }
        case Top::Uniform: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, m, false);
            pen.Fill(pen.Poly({{57, 71}, {64, 82}, {71, 71}}), Lighter(m, 0.6f));
            pen.Fill(pen.Poly({{62, 80}, {66, 80}, {67, 110}, {64, 114}, {61, 110}}),
                     Hex(0x111111));
            pen.Fill(pen.RRect(44, 92, 12, 10, 2), Darker(m, 0.2f));
            pen.Fill(pen.RRect(72, 92, 12, 10, 2), Darker(m, 0.2f));
            // The badge overlaps the top edge of the right pocket, so it follows the pockets.
            pen.Fill(pen.Star(78, 90, 6, 0.5f), s);
            pen.Fill(pen.RRect(36, 76, 12, 4, 1), s);
            pen.Fill(pen.RRect(80, 76, 12, 4, 1), s);
            pen.Fill(pen.RRect(40, 130, 48, 6, 2), Hex(0x111111));
            break;
        }
        case Top::Tracksuit: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38, 72), l, m, false);
            pen.Fill(pen.Line({{64, 74}, {64, 150}}, 1.5f), Darker(m, 0.35f));
            pen.Fill(pen.Line({{30, 80}, {22, 146}}, 2.5f), s);
            pen.Fill(pen.Line({{98, 80}, {106, 146}}, 2.5f), s);
            pen.Fill(pen.RRect(44, 86, 18, 11, 1), s);
            // The three digits sit six units apart, from x = 45.5 to 61 and y = 88 to 95, which
            // just fits the patch at 44 to 62 by 86 to 97. They take the main colour to stand out
            // from the patch, which must be there first.
            Digit(pen, 4, 45.5f, 88, 3.5f, 7, 1.2f, m);
            Digit(pen, 5, 51.5f, 88, 3.5f, 7, 1.2f, m);
            Digit(pen, 6, 57.5f, 88, 3.5f, 7, 1.2f, m);
            break;
        }
        case Top::Marching: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38, 72), l, m, false);
            for (int i = 0; i < 5; ++i) {
                // Braids at y = 88, 97, 106, 115 and 124, each closed by a dot at either end.
                float y = 88 + i * 9.0f;
                pen.Fill(pen.Line({{50, y}, {78, y}}, 2.2f), s);
                pen.Fill(pen.Circle(50, y, 2.2f), s);
                pen.Fill(pen.Circle(78, y, 2.2f), s);
            }
            for (float side : {-1.0f, 1.0f}) {
                // Side -1 centres the epaulette on x = 38 and side 1 on x = 90. On the left the
                // fringe strands hang at x = 32, 36, 40 and 44, starting at y = 78 where the
                // 6-unit-high pad ends.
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
        case Top::Cape: {
            bool royal = l.Is("皇室");
            // Filled before the body so that it hangs behind it. As with the other Sym outlines
            // here, only the left half is listed, starting and ending on the middle line.
            Path cape = pen.Sym({{64, 72}, {40, 74}, {18, 172}, {64, 166}});
            pen.Fill(cape, royal ? Hex(0xC1121F) : l.second);
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, m);
            if (royal) {
                pen.Fill(pen.RRect(36, 70, 56, 12, 6), MotifOf(l, kWhite, pen.Size()));
                pen.Fill(pen.RRect(36, 70, 56, 12, 6),
                         Paint::Motif(Kind::Dots, kWhite, Hex(0x111111), kWhite, pen.Size() * 0.12f,
                                      0.25f));
            } else {
                pen.Fill(
                    pen.Poly(
                        {{40, 74}, {30, 56}, {50, 70}, {64, 62}, {78, 70}, {98, 56}, {88, 74}}),
                    l.second);
                pen.Fill(pen.Poly({{52, 108}, {64, 98}, {76, 108}, {70, 120}, {58, 120}}),
                         Hex(0x111111));
            }
            break;
        }
        case Top::Shirt: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 152, 38), l, m);
            pen.Fill(pen.Poly({{57, 71}, {64, 78}, {58, 84}, {50, 74}}), Darker(m, 0.15f));
            pen.Fill(pen.Poly({{71, 71}, {64, 78}, {70, 84}, {78, 74}}), Darker(m, 0.15f));
            pen.Fill(pen.Line({{64, 78}, {64, 152}}, 1), Darker(m, 0.3f));
            // The column stays between the collar, whose halves meet at y = 78, and the hem at
            // 152; the step is 14 units.
            Buttons(pen, 64, 88, 144, 5, l.second);
            pen.Fill(pen.RRect(44, 92, 12, 10, 2), Darker(m, 0.1f));
            break;
        }
        // Full-length styles end up here and leave the canvas without a garment, so callers need
        // to sort them out with IsDress first.
        default:
            break;
    }
    Finish(c, InkOf(l.main));
}

}  // namespace game::art
