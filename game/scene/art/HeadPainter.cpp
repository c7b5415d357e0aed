/*
 * Draws one piece of headwear, chosen by the look's head, onto the caller's canvas. Each case
 * works in head-frame units, where smaller y is higher and tall hats go below zero, and stacks its
 * parts from back to front: a brim usually before the crown, bands and jewels after it. Cloth
 * gives a part the theme's fabric, while plain fills make trims and parts of fixed colour. Some
 * cases serve two related hats through a flag, and a few check the theme's name to change the
 * design. The shared outline comes last.
 */
#include "game/scene/art/HeadPainter.hpp"

#include <cmath>
#include <vector>

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::PointF;

void PaintHead(Canvas& c, const Look& l) {
    Pen pen(c, kHeadFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    // The sweep from pi to 2 pi is the upper half of an ellipse, and closing it as a polygon gives
    // a flat base at cy. dome(30, 25, 22) thus spans x 39 to 89 and y 8 to 30.
    auto dome = [&](float cy, float rx, float ry) {
        std::vector<PointF> pts = Pen::Arc(64, cy, rx, ry, kPi, 2 * kPi, 24);
        return pen.Poly(pts);
    };
    switch (l.head) {
        case Head::Cap:
            Cloth(pen, dome(30, 25, 22), l, m);
            // The brim is centred just below the dome's flat base at y 30 and hides it, so it must
            // follow the dome. The star likewise comes after the seam it sits on.
            pen.Fill(pen.Ellipse(64, 31, 31, 6), Darker(s, 0.1f));
            pen.Fill(pen.Line({{64, 9}, {64, 29}}, 1.2f), Darker(m, 0.3f));
            pen.Fill(pen.Circle(64, 9, 3), s);
            pen.Fill(pen.Star(64, 21, 6), a);
            break;
        case Head::Beanie:
            Cloth(pen, dome(30, 25, 24), l, m);
            pen.Fill(pen.RRect(38, 24, 52, 13, 6), s);
            // Eight ribs, 6.2 apart, run from x 42 to 85.4 and so stay inside the cuff, which
            // spans 38 to 90.
            for (int i = 0; i < 8; ++i)
                pen.Fill(pen.Line({{42.0f + i * 6.2f, 26}, {42.0f + i * 6.2f, 35}}, 1.5f),
                         Darker(s, 0.15f));
            pen.Fill(pen.Circle(64, 4, 9), s);
            pen.Fill(pen.Circle(61, 1, 3), Alpha(kWhite, 180));
            break;
        case Head::Helmet:
            // A full ellipse rather than a dome, since a helmet encloses the head. The motif is
            // switched off.
            Cloth(pen, pen.Ellipse(64, 36, 30, 32), l, m, false);
            pen.Fill(pen.RRect(34, 62, 60, 10, 5), Darker(m, 0.3f));
            pen.Fill(pen.Line({{64, 5}, {64, 22}}, 6), s);
            pen.Fill(pen.RRect(42, 28, 44, 22, 10), Hex(0x1B263B));
            // The gloss lies within the visor's area and has to come after it, or the dark glass
            // would cover it.
            Shine(pen, pen.RRect(44, 30, 22, 8, 4));
            break;
        case Head::Headband:
        case Head::Sweatband: {
            // Both bands follow the same curve. The sweatband is 10 wide in the second colour with
            // a stripe; the headband is 8 wide in the accent, with two tails hanging from its
            // right end.
            bool sport = l.head == Head::Sweatband;
            Path band = pen.Line({{40, 27}, {64, 22}, {88, 27}}, sport ? 10 : 8);
            Cloth(pen, band, l, sport ? s : a, false);
            if (sport) {
                pen.Fill(pen.Line({{42, 25}, {86, 25}}, 1.5f), m);
                pen.Fill(pen.Circle(64, 23, 4), m);
            } else {
                pen.Fill(pen.Circle(64, 23, 5), s);
                pen.Fill(pen.Line({{88, 27}, {102, 44}}, 5), a);
                pen.Fill(pen.Line({{88, 27}, {106, 34}}, 5), a);
            }
            break;
        }
        case Head::WitchHat: {
            pen.Fill(pen.Ellipse(64, 26, 42, 9), Darker(m, 0.15f));
            Path cone = pen.Poly({{44, 26}, {84, 26}, {74, 2}, {86, -16}, {66, -4}});
            Cloth(pen, cone, l, m);
            // The band spans y 21 to 26, right above the line where the cone meets the brim, and
            // hides that joint. The cone's tip bends right to x 86.
            pen.Fill(pen.Poly({{45, 21}, {83, 21}, {82, 26}, {46, 26}}), a);
            pen.Fill(pen.RRect(58, 19, 12, 9, 2), s);
            break;
        }
        case Head::Crown:
        case Head::Tiara: {
            bool big = l.head == Head::Crown;
            // base is the lower edge and top the height of the middle point. For the crown, 14 and
            // -8 put the outer points at y -2, the middle one at -8 and the notches at 6.
            float base = big ? 14 : 20, top = big ? -8 : 8;
            Path p = pen.Poly({{42, base},
                               {42, top + 6},
                               {52, base - 8},
                               {64, top},
                               {76, base - 8},
                               {86, top + 6},
                               {86, base}});
            pen.Fill(p, big ? kGold : kSilver);
            Shine(pen, p);
            pen.Fill(pen.RRect(41, base - 2, 46, big ? 9 : 5, 2),
                     Darker(big ? kGold : kSilver, 0.15f));
            // The balls sit on the three points. Comparing x with 64 exactly works because x is
            // taken unchanged from the literals in this list.
            for (float x : {42.0f, 64.0f, 86.0f})
                pen.Fill(pen.Circle(x, x == 64 ? top : top + 6, 3), s);
            pen.Fill(pen.Circle(64, base + 1, 3.5f), a);
            if (big) pen.Fill(pen.Circle(50, base + 2, 2.5f), l.main);
            if (big) pen.Fill(pen.Circle(78, base + 2, 2.5f), l.main);
            break;
        }
        case Head::Veil: {
            bool bridal = l.Is("婚礼");
            // The veil is translucent, so what was drawn beneath it still shows. The bridal one is
            // white whatever the theme's main colour; other themes tint it with that colour.
            Color v = bridal ? Alpha(kWhite, 120) : Alpha(m, 150);
            pen.Fill(pen.Poly({{48, 16}, {80, 16}, {104, 88}, {24, 88}}), v);
            // This line runs up one side, across the top and down the other, leaving the lower
            // edge of the veil without a border.
            Path edge = pen.Line({{24, 88}, {48, 16}, {80, 16}, {104, 88}}, 2.5f);
            pen.Fill(edge, bridal ? Alpha(kWhite, 230) : s);
            pen.Fill(pen.Line({{44, 20}, {64, 13}, {84, 20}}, 4), bridal ? kSilver : s);
            for (float x : {50.0f, 64.0f, 78.0f})
                pen.Fill(pen.Circle(x, x == 64 ? 13 : 17, 3.5f), bridal ? kWhite : a);
            if (!bridal) pen.Fill(pen.Circle(64, 30, 3), s);  // forehead jewel
            break;
        }
        case Head::Frill: {
            // The arc stops a little short of a half circle at both ends. Its points are used
            // again below: every second one carries a ruffle circle, raised by 3 so that the frill
            // stands above the band.
            std::vector<PointF> arc = Pen::Arc(64, 30, 24, 18, kPi * 1.05f, kPi * 1.95f, 10);
            Path band = pen.Line(arc, 8);
            pen.Fill(band, s);
            for (std::size_t i = 0; i < arc.size(); i += 2)
                pen.Fill(pen.Circle(arc[i].x, arc[i].y - 3, 4.5f), s);
            pen.Fill(pen.Line(arc, 2), a);
            break;
        }
        case Head::PeakedCap: {
            // The crown is wider at the top, x 34 to 94, than at its base, 42 to 86. The black
            // band then covers the base, and the visor overlaps the band's lower edge.
            Path crown = pen.Poly({{34, 4}, {94, 4}, {86, 22}, {42, 22}});
            Cloth(pen, crown, l, m, false);
            pen.Fill(pen.RRect(42, 19, 44, 9, 2), Hex(0x111111));
            pen.Fill(pen.Ellipse(64, 29, 23, 5), Hex(0x111111));
            Shine(pen, pen.Ellipse(60, 28, 12, 2));
            pen.Fill(pen.Star(64, 12, 6), s);
            break;
        }
        case Head::Pillbox: {
            // The waiter theme has a different hat under the same head value; the break inside
            // this block leaves the switch before the round hat is drawn.
            if (l.Is("服务员")) {
                // A folded diner cap.
                Path cap = pen.Poly({{38, 26}, {90, 26}, {84, 10}, {64, 4}, {44, 10}});
                Cloth(pen, cap, l, kWhite, false);
                pen.Fill(pen.RRect(38, 20, 52, 7, 2), m);
                pen.Fill(pen.Circle(64, 14, 4), l.accent);
                break;
            }
            Path hat = pen.RRect(44, -2, 40, 24, 6);
            Cloth(pen, hat, l, m, false);
            pen.Fill(pen.Ellipse(64, -1, 20, 5), Lighter(m, 0.2f));
            pen.Fill(pen.RRect(44, 14, 40, 5, 1.5f), s);
            pen.Fill(pen.Line({{54, 7}, {64, 4}, {74, 7}}, 2.5f), kGold);
            pen.Fill(pen.Circle(64, 4, 2.5f), l.accent);
            break;
        }
        case Head::Beret: {
            // The centre is 4 units left of the head's middle, which makes the beret slouch, while
            // the band below stays centred on 64.
            Path b = pen.Ellipse(60, 16, 31, 12);
            Cloth(pen, b, l, m);
            pen.Fill(pen.RRect(42, 22, 44, 6, 3), Darker(m, 0.25f));
            pen.Fill(pen.Line({{62, 4}, {64, -1}}, 2.5f), Darker(m, 0.3f));
            break;
        }
        case Head::SunHat:
        case Head::RainHat: {
            bool sun = l.head == Head::SunHat;
            // The sun hat is straw, unprinted, and shows the main colour only in its ribbon. The
            // rain hat uses the main colour and motif. The brim goes first so that the crown
            // stands on it.
            pen.Fill(pen.Ellipse(64, 26, sun ? 50 : 38, sun ? 12 : 9), sun ? kStraw : m);
            Path crown = dome(26, sun ? 22 : 24, sun ? 18 : 20);
            Cloth(pen, crown, l, sun ? kStraw : m, !sun);
            if (sun) {
                pen.Fill(pen.Poly({{42, 20}, {86, 20}, {86, 26}, {42, 26}}), m);
                pen.Fill(pen.Circle(82, 21, 6), a);
                pen.Fill(pen.Circle(82, 21, 2.5f), s);
            } else {
                pen.Fill(pen.Line({{44, 30}, {48, 56}}, 1.5f), Darker(m, 0.3f));
                pen.Fill(pen.Line({{84, 30}, {80, 56}}, 1.5f), Darker(m, 0.3f));
            }
            break;
        }
        case Head::SantaHat: {
            Path cone = pen.Poly({{40, 24}, {88, 24}, {78, 2}, {98, 12}, {68, -8}, {50, 0}});
            Cloth(pen, cone, l, m, false);
            // The fur band hides the cone's base at y 24, and the pompom sits over its drooping
            // point at {98, 12}.
            pen.Fill(pen.RRect(36, 18, 56, 14, 7), kWhite);
            pen.Fill(pen.Circle(99, 13, 8), kWhite);
            break;
        }
        case Head::TopHat: {
            pen.Fill(pen.Ellipse(64, 24, 33, 6), Hex(0x1A1A1A));
            Path cyl = pen.RRect(46, -14, 36, 38, 3);
            // Brim and cylinder are near black for every theme; the main colour appears in the
            // band and the second in the star.
            Cloth(pen, cyl, l, Hex(0x1A1A1A), false);
            pen.Fill(pen.RRect(46, 12, 36, 7, 1), m);
            pen.Fill(pen.Star(76, 15, 4), s);
            break;
        }
        case Head::Bun: {
            // One bun, dressed three ways: hairpins and dangles for the kimono, a long
            // pin through a low knot for the hanbok, a flower for the rest.
            Color h = l.hair;
            const bool kimono = l.Is("和服");
            const bool hanbok = l.Is("韩式");
            pen.Fill(pen.Poly(Pen::Arc(64, 32, 25, 22, kPi, 2 * kPi, 20)), h);
            // The hanbok's knot is smaller and sits low at the right, {88, 20}; the others have a
            // larger bun on top at {64, 4}. The gloss is placed relative to these values and moves
            // with them.
            float by = hanbok ? 20.0f : 4.0f, bx = hanbok ? 88.0f : 64.0f;
            pen.Fill(pen.Ellipse(bx, by, hanbok ? 12.0f : 16.0f, hanbok ? 10.0f : 14.0f), h);
            Shine(pen, pen.Circle(bx - 4, by - 4, 7));
            if (kimono) {
                // The two pins mirror each other about x 64 and cross over the bun, which is
                // already painted. The loop then hangs a dangle from the upper end of each.
                pen.Fill(pen.Line({{44, -10}, {80, 14}}, 2.5f), a);
                pen.Fill(pen.Line({{84, -10}, {48, 14}}, 2.5f), a);
                for (float x : {44.0f, 84.0f}) {
                    pen.Fill(pen.Circle(x, -10, 4), s);
                    pen.Fill(pen.Line({{x, -6}, {x, 10}}, 1), a);
                    pen.Fill(pen.Circle(x, 12, 3), m);
                }
            } else if (hanbok) {
                pen.Fill(pen.Line({{72, 20}, {108, 18}}, 3), kGold);
                pen.Fill(pen.Circle(108, 18, 4), a);
                pen.Fill(pen.Line({{64, 9}, {64, 26}}, 2.5f), Lighter(h, 0.25f));
            } else {
                pen.Fill(pen.Line({{48, -2}, {86, 14}}, 2.5f), a);
                pen.Fill(pen.Circle(86, 14, 4), s);
                for (int i = 0; i < 5; ++i) {
                    // Five petals sit 72 degrees apart on a circle of radius 5 around {46, 10},
                    // the first at {51, 10}. The centre is filled after them to cover where they
                    // meet.
                    float ang = kPi * 2 * static_cast<float>(i) / 5;
                    pen.Fill(pen.Circle(46 + 5 * std::cos(ang), 10 + 5 * std::sin(ang), 3.5f), m);
                }
                pen.Fill(pen.Circle(46, 10, 2.5f), s);
            }
            break;
        }
        case Head::Bow: {
            Path left = pen.Poly({{64, 14}, {40, 2}, {36, 14}, {40, 28}});
            Cloth(pen, pen.Both(left), l, s, false);
            // The tails start at y 16 to 20, inside the area of the knot, which is filled after
            // them and hides their upper ends.
            pen.Fill(pen.Poly({{60, 16}, {52, 36}, {58, 36}, {64, 20}}), Darker(s, 0.15f));
            pen.Fill(pen.Poly({{68, 16}, {76, 36}, {70, 36}, {64, 20}}), Darker(s, 0.15f));
            pen.Fill(pen.RRect(58, 8, 12, 12, 4), Darker(s, 0.2f));
            break;
        }
        case Head::HardHat: {
            Path hat = dome(28, 26, 25);
            Cloth(pen, hat, l, m, false);
            pen.Fill(pen.Ellipse(64, 28, 33, 5), Darker(m, 0.1f));
            pen.Fill(pen.Line({{64, 4}, {64, 27}}, 5), Lighter(m, 0.2f));
            // The gloss covers the whole dome, so it also runs over the ridge drawn before it.
            Shine(pen, hat);
            break;
        }
        case Head::Mohawk: {
            pen.Fill(pen.Poly(Pen::Arc(64, 32, 24, 20, kPi, 2 * kPi, 20)), Hex(0x2A2030));
            std::vector<PointF> spikes;
            // Each step adds a base point at y 14 and a tip. The tips rise toward the middle: y is
            // -3 for i = 0 and 6, and -12 for i = 3. The two points after the loop close the crest
            // along the scalp.
            for (int i = 0; i <= 6; ++i) {
                float x = 54 + i * 3.4f;
                spikes.push_back({x, 14});
                spikes.push_back({x + 1.7f, -12.0f + std::fabs(3.0f - i) * 3.0f});
            }
            spikes.push_back({76, 14});
            spikes.push_back({64, 20});
            pen.Fill(pen.Poly(spikes), l.hair);
            Shine(pen, pen.Poly(spikes));
            break;
        }
        case Head::Mask: {
            pen.Fill(pen.Ellipse(64, 40, 31, 36), a);
            Shine(pen, pen.Ellipse(64, 40, 31, 36));
            pen.Fill(pen.Ellipse(64, 42, 22, 26), Hex(0x111111));
            pen.Fill(pen.Circle(64, 42, 9), kWhite);
            // A dark disc of radius 6.5 on a white one of radius 9 leaves a ring 2.5 units thick.
            pen.Fill(pen.Circle(64, 42, 6.5f), Hex(0x111111));
            break;
        }
        case Head::Feathers: {
            Color cs[5] = {m, s, a, s, m};
            for (int i = 0; i < 5; ++i) {
                // The feathers fan out around straight up in steps of 0.38 radians. For i = 2 the
                // angle is -pi / 2, so the tip lies 40 units above the root, at {64, -18}.
                float ang = -kPi * 0.5f + (static_cast<float>(i) - 2.0f) * 0.38f;
                float tx = 64 + std::cos(ang) * 40, ty = 22 + std::sin(ang) * 40;
                // This is the sideways offset, 6 units at right angles to the quill. It gives a
                // feather 12 wide at its middle and, scaled by 0.3, 3.6 at the root.
                float nx = -std::sin(ang) * 6, ny = std::cos(ang) * 6;
                Path f = pen.Poly({{64 + nx * 0.3f, 22 + ny * 0.3f},
                                   {(64 + tx) / 2 + nx, (22 + ty) / 2 + ny},
                                   {tx, ty},
                                   {(64 + tx) / 2 - nx, (22 + ty) / 2 - ny},
                                   {64 - nx * 0.3f, 22 - ny * 0.3f}});
                pen.Fill(f, cs[i]);
                pen.Fill(pen.Line({{64, 22}, {tx, ty}}, 1), Darker(cs[i], 0.3f));
            }
            // The band passes over {64, 22}, where the quills meet, so it must come last.
            Path band = pen.Line({{40, 27}, {64, 22}, {88, 27}}, 8);
            Cloth(pen, band, l, m);
            break;
        }
        case Head::Spire: {
            Color g = kGold;
            pen.Fill(pen.Line({{40, 28}, {64, 22}, {88, 28}}, 7), g);
            for (int i = 0; i < 4; ++i) {
                // Each tier is 10 higher and narrower than the one before, with a top 0.7 times
                // its base. The first has half-width 20 and narrows to 14, where the second starts
                // at 16, so a ledge shows. The last ends at y -18, where the point begins.
                float y = 22 - i * 10.0f, w = 20 - i * 4.0f;
                Path tier = pen.Poly(
                    {{64 - w, y}, {64 + w, y}, {64 + w * 0.7f, y - 10}, {64 - w * 0.7f, y - 10}});
                pen.Fill(tier, Darker(g, 0.05f * i));
                pen.Fill(pen.Line({{64 - w, y}, {64 + w, y}}, 1.5f), Darker(g, 0.35f));
            }
            pen.Fill(pen.Poly({{60, -18}, {68, -18}, {64, -24}}), g);
            Shine(pen, pen.Poly({{44, 22}, {84, 22}, {64, -24}}));
            pen.Fill(pen.Circle(64, 16, 3), a);
            pen.Fill(pen.Circle(64, 6, 2.5f), l.main);
            break;
        }
        case Head::Fedora: {
            pen.Fill(pen.Ellipse(64, 24, 38, 8), Darker(m, 0.1f));
            // The top edge rises to y 0 on both sides of a dip to 4 at the centre, which makes the
            // pinched crown.
            Path crown =
                pen.Poly({{44, 24}, {84, 24}, {80, 4}, {70, 0}, {64, 4}, {58, 0}, {48, 4}});
            Cloth(pen, crown, l, m);
            pen.Fill(pen.Poly({{45, 17}, {83, 17}, {84, 24}, {44, 24}}), l.accent);
            break;
        }
        case Head::Bucket: {
            pen.Fill(pen.Poly({{36, 24}, {92, 24}, {100, 35}, {28, 35}}), Darker(m, 0.1f));
            // The crown reaches down to y 26, two units over the brim's upper edge, so the two
            // join without a gap.
            Path crown = pen.RRect(44, 2, 40, 24, 9);
            Cloth(pen, crown, l, m);
            pen.Fill(pen.Line({{44, 22}, {84, 22}}, 2.5f), l.accent);
            break;
        }
        case Head::Ears: {
            pen.Fill(pen.Line(Pen::Arc(64, 32, 24, 20, kPi * 1.05f, kPi * 1.95f, 12), 5),
                     Hex(0x222222));
            // Hoop and ears are the same dark shade in every theme; the bow over them carries the
            // main colour and motif.
            pen.Fill(pen.Circle(40, 4, 13), Hex(0x222222));
            pen.Fill(pen.Circle(88, 4, 13), Hex(0x222222));
            Path left = pen.Poly({{64, 10}, {46, 0}, {44, 12}, {46, 22}});
            Cloth(pen, pen.Both(left), l, m);
            pen.Fill(pen.Circle(64, 11, 4), Darker(m, 0.2f));
            break;
        }
        case Head::Cowboy: {
            // The brim's ends at y 14 are higher than its middle at 28, so the sides curl upward.
            // Hat and brim stay brown, and the theme's main colour appears in the band.
            Path brim = pen.Poly(
                {{22, 14}, {34, 24}, {64, 28}, {94, 24}, {106, 14}, {96, 30}, {64, 36}, {32, 30}});
            pen.Fill(brim, Hex(0x8B5A2B));
            Path crown =
                pen.Poly({{44, 26}, {84, 26}, {82, 4}, {72, 0}, {64, 6}, {56, 0}, {46, 4}});
            Cloth(pen, crown, l, Hex(0xA0522D), false);
            pen.Fill(pen.Poly({{45, 19}, {83, 19}, {84, 26}, {44, 26}}), m);
            pen.Fill(pen.Star(64, 22, 3.5f), kGold);
            break;
        }
        case Head::Kasa: {
            Path cone = pen.Poly({{64, -14}, {116, 30}, {64, 36}, {12, 30}});
            pen.Fill(cone, kStraw);
            // Nine ribs fan out from the tip. Their ends sink from y 31 at the sides to 35.8 in
            // the middle, to stay close to the rim, which is lowest at its centre.
            for (int i = -4; i <= 4; ++i)
                pen.Fill(
                    pen.Line({{64, -12}, {64 + i * 12.0f, 31.0f + (4 - std::abs(i)) * 1.2f}}, 0.8f),
                    Darker(kStraw, 0.3f));
            Shine(pen, cone);
            pen.Fill(pen.Line({{44, 34}, {50, 60}}, 1.5f), l.second);
            pen.Fill(pen.Line({{84, 34}, {78, 60}}, 1.5f), l.second);
            break;
        }
        case Head::TallWig: {
            Color h = l.hair;
            for (int row = 0; row < 4; ++row) {
                float y = 24 - row * 11.0f, half = 26 - row * 3.0f;
                // A step of half / 2 puts five curls in a row; the first row has them at x 38, 51,
                // 64, 77 and 90. The 0.1 keeps rounding from losing the last. Rows narrow as they
                // rise, and odd rows are mixed with a pale tone so that the layers stand apart.
                for (float x = 64 - half; x <= 64 + half + 0.1f; x += half / 2)
                    pen.Fill(pen.Circle(x, y, 9), Mix(h, Hex(0xDDE3F0), (row % 2) * 0.3f));
            }
            Shine(pen, pen.Ellipse(58, 0, 20, 26));
            pen.Fill(pen.Poly({{64, -6}, {50, -14}, {50, 2}}), m);
            pen.Fill(pen.Poly({{64, -6}, {78, -14}, {78, 2}}), m);
            pen.Fill(pen.Circle(64, -6, 3), Darker(m, 0.2f));
            for (int i = 0; i < 5; ++i) pen.Fill(pen.Circle(46 + i * 9.0f, 14, 2.2f), kWhite);
            break;
        }
        case Head::Winged: {
            Color metal = Hex(0xB8C0CC);
            // The wings come first because their roots, at 22 units from the centre, lie within
            // the helmet's half-width of 26 and are covered by it.
            for (float side : {-1.0f, 1.0f}) {
                Path wing = pen.Poly({{64 + side * 22, 24},
                                      {64 + side * 44, 0},
                                      {64 + side * 42, 10},
                                      {64 + side * 50, 8},
                                      {64 + side * 40, 24},
                                      {64 + side * 26, 30}});
                pen.Fill(wing, kWhite);
                pen.Fill(pen.Line({{64 + side * 24, 26}, {64 + side * 44, 4}}, 1), kSilver);
            }
            Path dome = pen.Poly(Pen::Arc(64, 32, 26, 26, kPi, 2 * kPi, 20));
            pen.Fill(dome, metal);
            Shine(pen, dome);
            pen.Fill(pen.RRect(38, 26, 52, 8, 3), l.accent);
            // The nose guard starts at y 28, inside the band, and is filled after it so that the
            // metal runs over the band and down to y 50.
            pen.Fill(pen.RRect(61, 28, 6, 22, 3), metal);
            break;
        }
    }
    // The crown's body is gold whatever the theme's main colour, so its outline is derived from
    // gold; the other hats take theirs from the main colour.
    Finish(c, InkOf(l.head == Head::Crown ? kGold : l.main));
}

}  // namespace game::art
