/*
 * Paints one accessory, chosen by the look's acc, onto a canvas. AccessoryFrame picks the part of
 * the body the picture covers, and PaintAccessory draws through a Pen set to that frame, so shapes
 * are written in body units with y down. Each case paints from back to front, since later fills
 * cover earlier ones, and leaves in ink a colour that suits its main surface. The single Finish
 * call at the end uses that ink, so a case must break and not return.
 */
#include "game/scene/art/AccessoryPainter.hpp"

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

// The slot table in the catalogue asks this same function for the frame, so the picture is placed
// where it was painted. A new kind that is not listed lands in the hand frame; one that reaches
// far above the hand needs the long frame, as the sword does with its tip 78 units up.
FrameBox AccessoryFrame(Acc a) {
    switch (a) {
        case Acc::Sunglasses:
            return kFaceFrame;
        case Acc::Chain:
        case Acc::Scarf:
        case Acc::Beads:
        case Acc::Pearls:
        case Acc::Garland:
        case Acc::Spiked:
            return kNeckFrame;
        case Acc::Badge:
            return kChestFrame;
        case Acc::Guitar:
            return kTorsoFrame;
        case Acc::Balloon:
        case Acc::Umbrella:
        case Acc::Parasol:
        case Acc::Wand:
        case Acc::Scepter:
        case Acc::Staff:
        case Acc::Sword:
        case Acc::Duster:
            return kLongFrame;
        default:
            return kHandFrame;
    }
}

void PaintAccessory(Canvas& c, const Look& l) {
    Pen pen(c, AccessoryFrame(l.acc));
    const Color m = l.main, s = l.second, a = l.accent;
    // Held things are drawn as offsets from this point, so a negative y offset lies above the
    // hand. Worn things and the guitar use plain body coordinates instead.
    const float hx = 102, hy = 152;  // the right hand
    // The starting value, kept by a case that chooses no other ink.
    Color ink = InkOf(m);
    // The handle is painted first, then the body over its feet. For a width of 30 the arch stands
    // at hx - 9 and hx + 9 on the body's top edge, hy + 4, and peaks at hy - 6. The body's outline
    // is returned so that a caller can add a shine to it.
    auto bag = [&](float w, float h, float r, Color body, bool printed) {
        pen.Fill(pen.Line(Pen::Arc(hx, hy + 4, w * 0.3f, 10, kPi, 2 * kPi, 10), 2.5f),
                 Darker(body, 0.3f));
        Path b = pen.RRect(hx - w / 2, hy + 4, w, h, r);
        Cloth(pen, b, l, body, printed);
        return b;
    };
    switch (l.acc) {
        case Acc::Tote:
            bag(30, 28, 4, a, false);
            // The body runs from hy + 4 to hy + 32, so hy + 18 is its middle.
            pen.Fill(pen.Heart(hx, hy + 18, 10), kWhite);
            ink = InkOf(a);
            break;
        case Acc::Clutch: {
            Path b = pen.RRect(hx - 16, hy - 6, 32, 16, 5);
            pen.Fill(b, kGold);
            Shine(pen, b);
            pen.Fill(pen.Circle(hx, hy + 2, 3), a);
            ink = InkOf(kGold);
            break;
        }
        case Acc::Designer: {
            Path b = bag(32, 24, 6, l.accent, false);
            pen.Fill(pen.RRect(hx - 16, hy + 4, 32, 9, 4), Darker(a, 0.25f));
            // The flap ends at hy + 13 and the clasp runs from hy + 10 to hy + 16, so it straddles
            // the flap's edge and has to be painted after it.
            pen.Fill(pen.RRect(hx - 4, hy + 10, 8, 6, 1), kGold);
            Shine(pen, b);
            break;
        }
        case Acc::Briefcase:
        case Acc::Suitcase: {
            bool suit = l.acc == Acc::Suitcase;
            if (suit)
                pen.Fill(
                    pen.Line(
                        {{hx - 6, hy - 8}, {hx - 6, hy + 6}, {hx + 6, hy + 6}, {hx + 6, hy - 8}},
                        3),
                    kSilver);
            // The two branches differ in effect: bag paints the briefcase at once, handle
            // included, while the suitcase is only an outline here and gets its cloth on the next
            // line.
            Path b =
                suit ? pen.RRect(hx - 16, hy + 6, 32, 40, 5) : bag(36, 24, 3, Hex(0x6F4518), false);
            if (suit) Cloth(pen, b, l, m, false);
            pen.Fill(pen.RRect(hx - 3, hy + 12, 6, 4, 1), kGold);
            if (suit) {
                pen.Fill(pen.Line({{hx - 8, hy + 10}, {hx - 8, hy + 34}}, 1.5f), Darker(m, 0.3f));
                pen.Fill(pen.Line({{hx + 8, hy + 10}, {hx + 8, hy + 34}}, 1.5f), Darker(m, 0.3f));
                pen.Fill(pen.Circle(hx - 10, hy + 38, 3), Hex(0x333333));
                pen.Fill(pen.Circle(hx + 10, hy + 38, 3), Hex(0x333333));
            }
            // The brown repeats the colour passed to bag above; change both together.
            ink = InkOf(suit ? m : Hex(0x6F4518));
            break;
        }
        case Acc::Book: {
            Path b = pen.RRect(hx - 14, hy - 16, 28, 36, 3);
            Cloth(pen, b, l, s, false);
            pen.Fill(pen.RRect(hx - 14, hy - 16, 5, 36, 2), Darker(s, 0.3f));
            // The spine takes 5 units on the left, which leaves hx - 9 to hx + 14 for the cover,
            // so the star sits at hx + 2 and not at hx.
            pen.Fill(pen.Star(hx + 2, hy + 2, 7), kGold);
            pen.Fill(pen.RRect(hx - 9, hy + 16, 22, 3, 1), kWhite);
            ink = InkOf(s);
            break;
        }
        case Acc::Ball: {
            Path b = pen.Circle(hx, hy, 18);
            Cloth(pen, b, l, Hex(0xF77F00), false);
            pen.Fill(pen.Line({{hx - 18, hy}, {hx + 18, hy}}, 1.5f), Hex(0x3D2314));
            pen.Fill(pen.Line({{hx, hy - 18}, {hx, hy + 18}}, 1.5f), Hex(0x3D2314));
            // The side seams are arcs of circles centred outside the ball. The left one comes as
            // far in as hx - 8, and its ends, about 13.3 across and 11 up or down, are some 17.2
            // from the centre, just inside the radius of 18. The right one is its mirror image,
            // swept around pi.
            pen.Fill(pen.Line(Pen::Arc(hx - 22, hy, 14, 14, -0.9f, 0.9f, 10), 1.5f), Hex(0x3D2314));
            pen.Fill(pen.Line(Pen::Arc(hx + 22, hy, 14, 14, kPi - 0.9f, kPi + 0.9f, 10), 1.5f),
                     Hex(0x3D2314));
            ink = InkOf(Hex(0xF77F00));
            break;
        }
        case Acc::Bouquet: {
            pen.Fill(pen.Poly({{hx - 8, hy}, {hx + 8, hy}, {hx + 3, hy + 26}, {hx - 3, hy + 26}}),
                     Hex(0x588157));
            // The wrap is white, or pale pink when the look's second colour is white itself. It is
            // painted over the stems, so only their lower part shows.
            pen.Fill(
                pen.Poly(
                    {{hx - 14, hy - 2}, {hx + 14, hy - 2}, {hx + 4, hy + 16}, {hx - 4, hy + 16}}),
                s == kWhite ? Hex(0xFFE5EC) : kWhite);
            const float fl[][2] = {{-10, -10}, {0, -16}, {10, -10}, {-5, -2}, {6, -3}};
            for (const auto& f : fl) {
                // The test is for one exact accent colour, and it does not depend on the flower,
                // so the whole bunch comes out in a single colour.
                Color col = l.accent == Hex(0xD4AF37) ? Hex(0xFFB3C6) : Hex(0xFFD60A);
                // Five petals, 72 degrees apart. Neighbouring centres are about 4.1 apart and the
                // petals have radius 3, so they overlap into one blossom; the half unit they leave
                // open in the middle is covered by the dot painted next.
                for (int i = 0; i < 5; ++i) {
                    float ang = 2 * kPi * static_cast<float>(i) / 5;
                    pen.Fill(pen.Circle(hx + f[0] + 3.5f * std::cos(ang),
                                        hy + f[1] + 3.5f * std::sin(ang), 3),
                             col);
                }
                pen.Fill(pen.Circle(hx + f[0], hy + f[1], 2.2f), Hex(0xE76F51));
            }
            ink = InkOf(Hex(0x588157));
            break;
        }
        case Acc::Pumpkin: {
            pen.Fill(pen.Line(Pen::Arc(hx, hy + 2, 14, 12, kPi, 2 * kPi, 10), 2), Hex(0x222222));
            Path p = pen.Ellipse(hx, hy + 16, 18, 14);
            Cloth(pen, p, l, Hex(0xFF7B00), false);
            // The eyes are mirror images about hx, so a change to one needs the opposite sign in
            // the other.
            pen.Fill(pen.Poly({{hx - 10, hy + 10}, {hx - 4, hy + 10}, {hx - 7, hy + 5}}),
                     Hex(0x240046));
            pen.Fill(pen.Poly({{hx + 10, hy + 10}, {hx + 4, hy + 10}, {hx + 7, hy + 5}}),
                     Hex(0x240046));
            pen.Fill(
                pen.Poly(
                    {{hx - 10, hy + 18}, {hx + 10, hy + 18}, {hx + 6, hy + 24}, {hx - 6, hy + 24}}),
                Hex(0x240046));
            ink = InkOf(Hex(0xFF7B00));
            break;
        }
        case Acc::Gift: {
            Path box = pen.RRect(hx - 15, hy - 4, 30, 26, 2);
            Cloth(pen, box, l, l.accent, false);
            // Both ribbons go over the cloth and cross near the box's middle. The bow's loops
            // reach down to hy - 4, exactly the lid's edge.
            pen.Fill(pen.RRect(hx - 3, hy - 4, 6, 26, 0), kGold);
            pen.Fill(pen.RRect(hx - 15, hy + 6, 30, 5, 0), kGold);
            pen.Fill(pen.Ellipse(hx - 6, hy - 8, 6, 4), kGold);
            pen.Fill(pen.Ellipse(hx + 6, hy - 8, 6, 4), kGold);
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Palette: {
            Path p = pen.Ellipse(hx, hy, 22, 16);
            // Calls made on the Path itself take canvas coordinates, unlike the pen's builders, so
            // the hole's centre goes through pen.P and its radius through pen.L.
            PointF hole = pen.P(hx + 9, hy + 6);
            p.Ellipse(hole.x, hole.y, pen.L(4), pen.L(4), true);  // thumb hole
            pen.Fill(p, Hex(0xD4A373));
            const Color paints[] = {Hex(0xE63946), Hex(0xFFD60A), Hex(0x3A86FF), Hex(0x2EC4B6),
                                    Hex(0x9D4EDD)};
            for (int i = 0; i < 5; ++i) {
                // The dabs run from 0.9 pi to 2.1 pi in steps of 54 degrees. With y down that is
                // the upper side, from left to right, on an ellipse of 13 by 9 inside the board's
                // 22 by 16.
                float ang = kPi * (0.9f + 0.3f * static_cast<float>(i));
                pen.Fill(pen.Circle(hx + 13 * std::cos(ang), hy + 9 * std::sin(ang), 4), paints[i]);
            }
            pen.Fill(pen.Line({{hx + 4, hy - 20}, {hx + 14, hy + 2}}, 2.5f), Hex(0x6F4518));
            ink = InkOf(Hex(0xD4A373));
            break;
        }
        case Acc::Tray: {
            Path t = pen.Ellipse(hx, hy - 6, 24, 6);
            pen.Fill(t, kSilver);
            Shine(pen, t);
            // Both glasses end at hy - 8, just behind the tray's centre line at hy - 6, so they
            // seem to stand on it although their heights differ. They must follow the tray, which
            // would otherwise cover their feet.
            pen.Fill(pen.RRect(hx - 12, hy - 22, 9, 14, 2), kWhite);
            pen.Fill(pen.RRect(hx + 2, hy - 26, 10, 18, 3), Alpha(Hex(0xFFB703), 230));
            pen.Fill(pen.Circle(hx - 8, hy - 24, 4), l.accent);
            ink = InkOf(kSilver);
            break;
        }
        case Acc::Fan:
        case Acc::RoundFan: {
            if (l.acc == Acc::Fan) {
                // A slice of a circle: the first point is the pivot, and the arc from 207 to 333
                // degrees follows from left to right over the top.
                std::vector<PointF> pts = {{hx, hy + 6}};
                for (PointF p : Pen::Arc(hx, hy + 6, 28, 28, kPi * 1.15f, kPi * 1.85f, 14))
                    pts.push_back(p);
                Path f = pen.Poly(pts);
                pen.Fill(f, MotifOf(l, s, pen.Size()));
                for (int i = 0; i <= 6; ++i) {
                    // Seven ribs, 21 degrees apart, the first and last lying on the slice's
                    // straight edges. Centre, radius and angles repeat those of the arc above, so
                    // they have to change together.
                    float ang = kPi * (1.15f + 0.7f * static_cast<float>(i) / 6);
                    pen.Fill(pen.Line({{hx, hy + 6},
                                       {hx + 28 * std::cos(ang), hy + 6 + 28 * std::sin(ang)}},
                                      1),
                             Darker(s, 0.4f));
                }
                ink = InkOf(s);
            } else {
                // The stick comes first because the disc, which reaches down to hy + 5, has to
                // cover its upper end at hy - 4.
                pen.Fill(pen.Line({{hx, hy - 4}, {hx, hy + 24}}, 3), Hex(0x6F4518));
                Path f = pen.Circle(hx, hy - 12, 17);
                Cloth(pen, f, l, s, false);
                pen.Fill(pen.Circle(hx, hy - 12, 9), MotifOf(l, m, pen.Size()));
                pen.Fill(pen.Line({{hx, hy + 24}, {hx + 2, hy + 36}}, 2), l.accent);
                ink = InkOf(s);
            }
            break;
        }
        case Acc::Candy: {
            Path tin = pen.Circle(hx, hy, 19);
            pen.Fill(tin, Hex(0xD4A017));
            // The smaller disc leaves a rim 3 units wide of the darker one.
            pen.Fill(pen.Circle(hx, hy, 16), Hex(0xE9B949));
            Path star = pen.Star(hx, hy, 9, 0.45f);
            pen.Fill(star, Hex(0x8B5A2B));
            pen.Fill(pen.Line({{hx - 3, hy - 20}, {hx + 12, hy - 30}}, 2), kSilver);
            ink = InkOf(Hex(0xD4A017));
            break;
        }
        case Acc::Wrench: {
            Path w = pen.Line({{hx - 4, hy + 18}, {hx + 6, hy - 14}}, 6);
            // The head joins the handle in one path, so the fill and the shine treat the tool as a
            // single piece.
            w.Append(pen.Circle(hx + 7, hy - 17, 8));
            PointF jaw = pen.P(hx + 9, hy - 24);
            // Cuts the jaw, again in canvas units. The notch spans hy - 30 to hy - 20 while the
            // head's top is at hy - 25, so it opens upward and goes about 5 units deep.
            w.Rect(jaw.x - pen.L(3), jaw.y - pen.L(6), pen.L(6), pen.L(10), true);
            const Color metal = Mix(kSilver, s, 0.3f);
            pen.Fill(w, metal);
            // At 9 wide against the handle's 6, the grip hides the metal under it, which is why it
            // is painted later.
            pen.Fill(pen.Line({{hx - 5, hy + 20}, {hx + 1, hy + 2}}, 9), l.main);
            Shine(pen, w);
            ink = InkOf(metal);
            break;
        }
        case Acc::Umbrella:
        case Acc::Parasol: {
            bool par = l.acc == Acc::Parasol;
            pen.Fill(pen.Line({{hx, hy + 10}, {hx, hy - 54}}, 2.5f), Hex(0x6F4518));
            // The hook starts at the shaft's lower end, (hx, hy + 10), and curls below it to hx -
            // 10. A parasol keeps a straight end.
            if (!par)
                pen.Fill(pen.Line(Pen::Arc(hx - 5, hy + 10, 5, 6, 0, kPi, 8), 2.5f), Hex(0x6F4518));
            // The dome runs from left to right, from hx - 40 over the top at hy - 82 to hx + 40.
            std::vector<PointF> pts = Pen::Arc(hx, hy - 52, 40, 30, kPi, 2 * kPi, 20);
            // The hem goes back from right to left to close the outline. For i = 4 it adds (hx +
            // 40, hy - 52) and then (hx + 30, hy - 47), and so on, giving four points that hang 5
            // units down. At i = 0 the left end is reached, so no further point is added.
            for (int i = 4; i >= 0; --i) {
                float x = hx - 40 + 20 * static_cast<float>(i);
                pts.push_back({x, hy - 52});
                if (i > 0) pts.push_back({x - 10, hy - 47});
            }
            Path top = pen.Poly(pts);
            Cloth(pen, top, l, par ? m : s, par);
            if (par) Scallops(pen, hx - 38, hx + 38, hy - 50, 4, kWhite);
            // Ribs run from the dome's top to the hem at hx - 20, hx and hx + 20. The hem's outer
            // ends, i = 0 and i = 4, are the canopy's own corners and get none.
            for (int i = 1; i < 4; ++i)
                pen.Fill(pen.Line({{hx, hy - 82}, {hx - 40 + 20.0f * i, hy - 52}}, 1),
                         Darker(par ? m : s, 0.35f));
            // A parasol wears the main colour and an umbrella the second; the cloth, the ribs and
            // this ink have to agree on that.
            ink = InkOf(par ? m : s);
            break;
        }
        case Acc::Balloon: {
            // The string is painted first, so the heart lies over whatever part of it they share.
            pen.Fill(pen.Line({{hx, hy}, {hx + 4, hy - 30}, {hx, hy - 50}}, 1.2f), Hex(0x555555));
            Path b = pen.Heart(hx, hy - 70, 40);
            Cloth(pen, b, l, l.accent, false);
            Shine(pen, pen.Ellipse(hx - 8, hy - 78, 6, 9));
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Wand:
        case Acc::Scepter:
        case Acc::Staff: {
            // The staff rises 86 units above the hand, the other two 48. The ornaments are placed
            // from topY, so they follow when a length changes.
            float topY = l.acc == Acc::Staff ? hy - 86 : hy - 48;
            Color stick = l.acc == Acc::Staff ? Hex(0x8B5A2B)
                                              : (l.acc == Acc::Scepter ? kGold : Hex(0x2A2030));
            pen.Fill(pen.Line({{hx, hy + 16}, {hx, topY}}, l.acc == Acc::Staff ? 4.0f : 3.0f),
                     stick);
            if (l.acc == Acc::Wand) {
                Path st = pen.Star(hx, topY - 6, 13);
                pen.Fill(st, kGold);
                Shine(pen, st);
                pen.Fill(pen.Star(hx - 16, topY + 8, 4), l.accent);
                pen.Fill(pen.Star(hx + 15, topY - 18, 3), l.accent);
            } else if (l.acc == Acc::Scepter) {
                Path orb = pen.Circle(hx, topY - 8, 10);
                pen.Fill(orb, l.main);
                Shine(pen, orb);
                // The orb's top is at topY - 18 and the cross's foot at topY - 16, so the two
                // overlap and no gap shows.
                pen.Fill(pen.Line({{hx, topY - 26}, {hx, topY - 16}}, 3), kGold);
                pen.Fill(pen.Line({{hx - 5, topY - 22}, {hx + 5, topY - 22}}, 3), kGold);
            } else {
                pen.Fill(pen.Circle(hx, topY, 4), kGold);
                pen.Fill(pen.Ellipse(hx - 6, topY + 22, 4, 6), l.accent);
                pen.Fill(pen.Line({{hx, topY + 6}, {hx - 6, topY + 16}}, 1), l.accent);
            }
            ink = InkOf(stick);
            break;
        }
        case Acc::Duster: {
            pen.Fill(pen.Line({{hx, hy + 16}, {hx, hy - 24}}, 3), Hex(0x6F4518));
            for (int i = 0; i < 7; ++i) {
                // Feather 3 points straight up and the others lean 0.28 radians apart, up to 0.84,
                // about 48 degrees, to each side. Painting goes from left to right, each over the
                // one before, and alternating the two shades keeps them apart.
                float ang = -kPi * 0.5f + (static_cast<float>(i) - 3) * 0.28f;
                Path f = pen.Ellipse(hx + std::cos(ang) * 16, hy - 26 + std::sin(ang) * 16, 7, 12);
                pen.Fill(f, i % 2 ? l.accent : Lighter(l.accent, 0.4f));
            }
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Sword: {
            Path blade = pen.Poly({{hx - 3, hy - 8},
                                   {hx + 3, hy - 8},
                                   {hx + 3, hy - 70},
                                   {hx, hy - 78},
                                   {hx - 3, hy - 70}});
            pen.Fill(blade, Hex(0xE0E6EE));
            Shine(pen, blade);
            // The guard starts at hy - 10 and so hides the blade's foot at hy - 8; blade, guard,
            // grip and pommel are painted in that order.
            pen.Fill(pen.RRect(hx - 12, hy - 10, 24, 5, 2), kGold);
            pen.Fill(pen.RRect(hx - 2.5f, hy - 6, 5, 18, 2), Hex(0x6F4518));
            pen.Fill(pen.Circle(hx, hy + 13, 3.5f), kGold);
            ink = InkOf(kSilver);
            break;
        }
        case Acc::Guitar: {
            // The neck goes under the body, which hides its lower end. The string further down
            // runs parallel to it, both at 45 degrees.
            pen.Fill(pen.Line({{56, 128}, {100, 84}}, 5), Hex(0x3D2314));
            pen.Fill(pen.RRect(96, 76, 10, 14, 2), Hex(0x3D2314));
            Path body = pen.Ellipse(50, 140, 18, 15);
            // Both bulges share one path, so the cloth covers them as one body.
            body.Append(pen.Ellipse(60, 124, 12, 10));
            Cloth(pen, body, l, l.second, false);
            pen.Fill(pen.Circle(53, 134, 5), Hex(0x111111));
            pen.Fill(pen.Line({{40, 146}, {98, 88}}, 0.8f), kSilver);
            ink = InkOf(l.second);
            break;
        }
        case Acc::Badge: {
            // Worn on the left breast: small on the doll, filling its own picture.
            Path shield = pen.Poly({{76, 86}, {85, 89}, {84, 100}, {76, 106}, {68, 100}, {67, 89}});
            // Centred on x = 76, to one side of the body's middle at 64. The star and dot sit at y
            // = 96, halfway between the shield's top at 86 and its tip at 106.
            pen.Fill(shield, kGold);
            Shine(pen, shield);
            pen.Fill(pen.Star(76, 96, 4.5f), Hex(0xE9B949));
            pen.Fill(pen.Circle(76, 96, 1.5f), l.main);
            ink = InkOf(kGold);
            break;
        }
        case Acc::Sunglasses: {
            // The one theme tested for here gets frames in its accent colour; the rest get
            // near-black ones.
            Color frame = l.Is("海滩") ? l.accent : Hex(0x111111);
            pen.Fill(pen.Line({{44, 42}, {84, 42}}, 2.5f), frame);
            // The lenses lie 11 units either side of x = 64. Their frames end at 63 and begin
            // again at 65, and the bar painted first bridges that gap. The dark glass is 2 units
            // smaller on each side, and the shine takes only its upper left quarter.
            for (float x : {53.0f, 75.0f}) {
                Path lens = pen.RRect(x - 10, 36, 20, 14, 6);
                pen.Fill(lens, frame);
                pen.Fill(pen.RRect(x - 8, 38, 16, 10, 5), Hex(0x1B263B));
                Shine(pen, pen.RRect(x - 8, 38, 8, 5, 2));
            }
            ink = InkOf(frame);
            break;
        }
        case Acc::Scarf: {
            Path wrap = pen.RRect(44, 68, 40, 14, 7);
            Path tail = pen.Poly({{70, 74}, {82, 78}, {84, 124}, {72, 124}});
            // Wrap and tail are joined before the cloth is applied, so they are treated as one
            // piece.
            Path all = wrap;
            all.Append(tail);
            Cloth(pen, all, l, l.accent, false);
            for (int i = 0; i < 4; ++i)
                pen.Fill(pen.Line({{73.0f + i * 3, 122}, {73.0f + i * 3, 130}}, 1.6f), l.accent);
            pen.Fill(pen.Line({{46, 75}, {82, 75}}, 1.5f), kWhite);
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Chain:
        case Acc::Beads:
        case Acc::Pearls:
        case Acc::Garland:
        case Acc::Spiked: {
            // The lower half of an ellipse around the neck, from right to left, lowest at y = 94.
            // The pendants below rely on that point, so changing the radius of 20 means moving
            // them as well.
            std::vector<PointF> arc = Pen::Arc(64, 74, 14, 20, 0.05f, kPi - 0.05f, 12);
            if (l.acc == Acc::Spiked) {
                // A collar is a straight band, so this kind makes no use of the arc.
                pen.Fill(pen.RRect(48, 66, 32, 8, 3), Hex(0x111111));
                for (int i = 0; i < 5; ++i)
                    pen.Fill(
                        pen.Poly({{50.0f + i * 7, 70}, {54.0f + i * 7, 70}, {52.0f + i * 7, 62}}),
                        kSilver);
                ink = InkOf(Hex(0x111111));
                break;
            }
            if (l.acc == Acc::Chain) {
                pen.Fill(pen.Line(arc, 2.5f), kGold);
                // The links sit on the arc's own points, so the number of segments asked for above
                // also sets how many links there are.
                for (const PointF& p : arc) pen.Fill(pen.Ellipse(p.x, p.y, 3, 2.2f), kGold);
                pen.Fill(pen.Circle(64, 96, 5), kGold);
                ink = InkOf(kGold);
                break;
            }
            // The two branches above have left the switch, so only Beads, Pearls and Garland get
            // here.
            Color bead =
                l.acc == Acc::Pearls ? kWhite : (l.acc == Acc::Garland ? Hex(0xFFF8E7) : l.second);
            pen.Fill(pen.Line(arc, 1.2f), kGold);
            for (std::size_t i = 0; i < arc.size(); ++i) {
                // Reads as (Beads and odd i) ? accent : bead: only Beads alternates two colours,
                // the others repeat one.
                Color cc = l.acc == Acc::Beads && i % 2 ? l.accent : bead;
                pen.Fill(pen.Circle(arc[i].x, arc[i].y, l.acc == Acc::Garland ? 4.0f : 3.0f), cc);
            }
            if (l.acc == Acc::Pearls) {
                // The drop starts at y = 92, above the string's lowest point, so it looks
                // attached.
                pen.Fill(pen.Poly({{64, 92}, {70, 100}, {64, 108}, {58, 100}}), l.main);
                Shine(pen, pen.Poly({{64, 92}, {70, 100}, {64, 108}, {58, 100}}));
            }
            if (l.acc == Acc::Garland) {
                pen.Fill(pen.Line({{64, 94}, {64, 122}}, 2), l.second);
                pen.Fill(pen.Circle(64, 120, 5), l.accent);
            }
            ink = InkOf(l.acc == Acc::Pearls ? kSilver : l.second);
            break;
        }
    }
    // Needs the finished picture, so it comes after all fills.
    Finish(c, ink);
}

}  // namespace game::art
