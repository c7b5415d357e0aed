/*
 * Draws one full-length garment, chosen by the look's top, onto the caller's canvas. Each case
 * builds its outline in dress-frame units, by hand or through DressShape and TopShape, lays the
 * large pieces down with Cloth and then adds flat trims on top. Later fills cover earlier ones, so
 * the order within a case is part of the design. The cases share the look's three colours and end
 * in the same outline step.
 */
#include "game/scene/art/DressPainter.hpp"

#include <cmath>
#include <vector>

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/GarmentShape.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::PointF;

void PaintDress(Canvas& c, const Look& l) {
    Pen pen(c, kDressFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    switch (l.top) {
        case Top::Kimono: {
            // side is -1 for the left and 1 for the right, so 64 + side * 26 gives x 38 and 90:
            // one list of points serves both sleeves.
            for (float side : {-1.0f, 1.0f}) {
                Path sleeve = pen.Poly({{64 + side * 26, 76},
                                        {64 + side * 46, 90},
                                        {64 + side * 50, 150},
                                        {64 + side * 34, 156},
                                        {64 + side * 26, 110}});
                Cloth(pen, sleeve, l, m);
            }
            Path body = pen.Sym({{64, 88}, {52, 72}, {40, 76}, {40, 130}, {44, 236}, {64, 238}});
            Cloth(pen, body, l, m);
            pen.Fill(pen.Poly({{52, 72}, {58, 72}, {68, 116}, {62, 118}}), kWhite);
            // The second collar band is filled over the white one where they cross near x 64. Both
            // end by y 118, under the sash that starts at 112, so the sash has to follow them.
            pen.Fill(pen.Poly({{76, 72}, {70, 72}, {62, 110}, {64, 118}}), Lighter(s, 0.3f));
            pen.Fill(pen.RRect(39, 112, 50, 20, 3), a);
            pen.Fill(pen.Line({{40, 122}, {88, 122}}, 1.8f), Darker(a, 0.35f));
            // The knot spans y 106 to 138, six units beyond the sash above and below, and covers
            // the middle of the cord.
            pen.Fill(pen.RRect(54, 106, 20, 32, 5), Darker(a, 0.1f));
            break;
        }
        case Top::SantaDress: {
            Path dress = DressShape(pen, Sleeve::Long, 196, 22, 74);
            // The cloth is left unprinted whatever the theme's motif is; the white trims then
            // follow the hem, the sleeve ends and the neckline.
            Cloth(pen, dress, l, m, false);
            pen.Fill(pen.Line({{24, 194}, {64, 198}, {104, 194}}, 9), kWhite);
            pen.Fill(pen.RRect(18, 144, 16, 9, 4), kWhite);
            pen.Fill(pen.RRect(94, 144, 16, 9, 4), kWhite);
            pen.Fill(pen.Line(Pen::Arc(64, 72, 12, 6, 0, kPi, 8), 6), kWhite);
            // The belt runs from x 42 to 86, the width of DressShape's default waist; a new waist
            // value would need a new belt. The gold buckle gets its opening from a smaller dark
            // rectangle on top.
            pen.Fill(pen.RRect(42, 124, 44, 9, 2), Hex(0x111111));
            pen.Fill(pen.RRect(58, 123, 12, 11, 2), kGold);
            pen.Fill(pen.RRect(61, 126, 6, 5, 1), Hex(0x111111));
            break;
        }
        case Top::Gown: {
            std::vector<PointF> half = {{64, 84},  {54, 80},  {44, 82},  {40, 96},  {43, 130},
                                        {42, 170}, {44, 196}, {30, 224}, {14, 240}, {64, 240}};
            // The left half is walked down, then back up with x mirrored to 128 - x, so {54, 80}
            // returns as {74, 80}. Going back in reverse keeps the outline from crossing itself.
            // Points on the centre line are skipped, since they would appear twice: 10 points
            // become 18.
            Path gown = pen.Poly([&] {
                std::vector<PointF> all = half;
                for (auto it = half.rbegin(); it != half.rend(); ++it)
                    if (std::fabs(it->x - 64) > 0.01f) all.push_back({128 - it->x, it->y});
                return all;
            }());
            Cloth(pen, gown, l, m);
            pen.Fill(pen.Line({{44, 82}, {54, 80}, {64, 86}, {74, 80}, {84, 82}}, 2.5f), a);
            // This seam sits at y 196, where the outline stops being narrow and flares out to the
            // hem.
            pen.Fill(pen.Line({{42, 196}, {64, 200}, {86, 196}}, 2), a);
            pen.Fill(pen.Poly({{84, 204}, {94, 236}, {80, 238}}), Darker(m, 0.25f));
            break;
        }
        case Top::BallGown:
        case Top::Wedding: {
            bool rococo = l.top == Top::BallGown;
            // A negative hemX carries the hem past x 0: -14 mirrors to 142, a skirt 156 units
            // wide, and the wedding's -6 gives 140.
            Path skirt = DressShape(pen, rococo ? Sleeve::Puff : Sleeve::None, 236,
                                    rococo ? -14 : -6, 84, 44);
            Cloth(pen, skirt, l, m);
            if (rococo) {
                for (int i = 0; i < 3; ++i) {
                    // The rows widen with the skirt: y 170, 194 and 218 get half-widths 36, 50 and
                    // 64, so the last runs from x 0 to 128.
                    float y = 170 + i * 24.0f, half = 36 + i * 14.0f;
                    Scallops(pen, 64 - half, 64 + half, y, 6, Alpha(s, 220));
                }
                for (int i = 0; i < 4; ++i) {
                    // Each bow is two triangles meeting at x 64. They are 8 units tall and 12
                    // apart, which leaves gaps of 4 down the bodice.
                    float y = 92 + i * 12.0f;
                    pen.Fill(pen.Poly({{64, y}, {56, y - 4}, {56, y + 4}}), s);
                    pen.Fill(pen.Poly({{64, y}, {72, y - 4}, {72, y + 4}}), s);
                }
                pen.Fill(pen.Line({{58, 86}, {64, 128}, {70, 86}}, 1.5f), kWhite);
            } else {
                pen.Fill(pen.Line({{38, 86}, {64, 92}, {90, 86}}, 4), Lighter(s, 0.3f));
                pen.Fill(pen.RRect(42, 124, 44, 8, 3), a);
                pen.Fill(pen.Circle(64, 128, 5), Lighter(a, 0.4f));
                Scallops(pen, 4, 124, 234, 5, Hex(0xF4F1F6));
            }
            break;
        }
        case Top::Qipao: {
            Path dress = DressShape(pen, Sleeve::Short, 214, 40, 66, 44);
            Cloth(pen, dress, l, m);
            pen.Fill(pen.RRect(54, 62, 20, 10, 3), Darker(m, 0.2f));
            pen.Fill(pen.Line({{64, 72}, {78, 80}, {88, 96}}, 2.5f), s);
            // The fastenings step by 6 across and 5 down, which keeps them close to the slanted
            // edge drawn just before.
            for (int i = 0; i < 3; ++i)
                pen.Fill(
                    pen.Line({{70.0f + i * 6, 77.0f + i * 5}, {74.0f + i * 6, 81.0f + i * 5}}, 2),
                    s);
            pen.Fill(pen.Poly({{82, 176}, {86, 214}, {80, 214}}), Darker(m, 0.35f));
            pen.Fill(pen.Line({{40, 212}, {88, 212}}, 2.5f), s);
            break;
        }
        case Top::WaitressDress:
        case Top::MaidDress: {
            bool maid = l.top == Top::MaidDress;
            Path dress = DressShape(pen, Sleeve::Puff, 196, 20, 74);
            // The maid's dress stays plain while the waitress's takes the motif. They share the
            // apron, collar and bow; the maid adds a frilled hem and the waitress a pocket.
            Cloth(pen, dress, l, m, !maid);
            Path apron = pen.Sym({{64, 92}, {52, 92}, {50, 130}, {38, 188}, {64, 190}});
            pen.Fill(apron, kWhite);
            if (maid) Scallops(pen, 40, 88, 188, 4, kWhite);
            pen.Fill(pen.Poly({{56, 72}, {64, 80}, {72, 72}, {74, 78}, {64, 86}, {54, 78}}),
                     kWhite);
            pen.Fill(pen.Poly({{64, 82}, {54, 76}, {54, 88}}), a);
            pen.Fill(pen.Poly({{64, 82}, {74, 76}, {74, 88}}), a);
            pen.Fill(pen.RRect(40, 126, 48, 5, 2), kWhite);
            if (!maid) pen.Fill(pen.RRect(56, 140, 16, 12, 3), Hex(0xE9ECEF));
            break;
        }
        case Top::Robe: {
            // The hood's dark inside comes first, so that the body covers its lower part and
            // leaves a rim above the neckline at y 74.
            pen.Fill(pen.Ellipse(64, 72, 24, 10), Darker(m, 0.3f));
            for (float side : {-1.0f, 1.0f}) {
                Path sleeve = pen.Poly({{64 + side * 26, 76},
                                        {64 + side * 40, 94},
                                        {64 + side * 52, 160},
                                        {64 + side * 30, 160},
                                        {64 + side * 26, 110}});
                Cloth(pen, sleeve, l, m);
            }
            Path body = DressShape(pen, Sleeve::None, 238, 14, 74, 40);
            Cloth(pen, body, l, m);
            pen.Fill(pen.Line({{42, 128}, {64, 132}, {86, 128}}, 3), s);
            pen.Fill(pen.Line({{72, 131}, {76, 160}}, 2), s);
            pen.Fill(pen.Circle(76, 162, 3), s);
            pen.Fill(pen.Poly({{56, 72}, {64, 96}, {72, 72}}), Lighter(m, 0.2f));
            break;
        }
        case Top::Hanbok: {
            Path skirt = pen.Sym({{64, 96}, {40, 96}, {22, 236}, {64, 238}});
            Cloth(pen, skirt, l, m);
            // The jacket's hem at y 104 overlaps the skirt's top at 96, so no gap shows at the
            // waist. It is filled flat in the second colour, leaving the motif to the skirt.
            Path jacket = TopShape(pen, Sleeve::Long, 104, 38, 74);
            pen.Fill(jacket, s);
            pen.Fill(pen.Line({{27, 140}, {20, 146}}, 5), a);
            pen.Fill(pen.Line({{101, 140}, {108, 146}}, 5), a);
            pen.Fill(pen.Poly({{54, 72}, {74, 72}, {64, 92}}), kWhite);
            pen.Fill(pen.Line({{54, 72}, {66, 96}}, 3), a);
            // The ribbon's two tails start at the same point but end at different heights, y 134
            // and 128.
            pen.Fill(pen.Poly({{64, 98}, {70, 132}, {66, 134}}), a);
            pen.Fill(pen.Poly({{64, 98}, {60, 128}, {56, 128}}), a);
            break;
        }
        // A top with no case here adds no shapes but still reaches Finish.
        default:
            break;
    }
    Finish(c, InkOf(l.main));
}

}  // namespace game::art
