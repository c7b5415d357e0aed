/*
 * Paints one accessory of a look, in the look's main, second and accent colours or in fixed ones.
 * AccessoryFrame picks the part of the body the picture covers, and PaintAccessory aims its Pen
 * through that frame, so all coordinates below are body units, with y growing downwards. Simple
 * things are constexpr shape tables handed to Draw, either offset from the right hand or already
 * in body coordinates; those that need loops, cut-outs or colour choices are built in the switch.
 * Each case may choose an ink, and Finish ends every painting with it.
 */
#include "game/scene/art/AccessoryPainter.hpp"

#include <cmath>
#include <vector>

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ShapeTable.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Path;
using engine::PointF;

// The frame goes by where the thing sits and how far it reaches. Anything not listed, such as
// Acc::Tote, falls to kHandFrame, so a new accessory worn on the face or neck, or one as tall as
// the staff, needs its own case here as well as in PaintAccessory.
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

namespace {

using namespace shape;

// A held thing's shapes are given from the right hand, where the tables are drawn.
constexpr float kHandX = 102, kHandY = 152;

// A bag hanging from the hand: its handle, then its body `w` wide and `h` tall.
constexpr Shape Handle(float w, Tone body) {
    // Angles from pi to 2 pi give the upper half of the ellipse, since y grows downwards. For w =
    // 30 the ends stand at (-9, 4) and (9, 4) and the top reaches y = -6. The ends meet the bag's
    // top edge, which Bag also puts at y = 4, so the two values must move together.
    return ArcLine(0, 4, w * 0.3f, 10, kPi, 2 * kPi, 10, 2.5f, body.Darker(0.3f));
}
constexpr Shape Bag(float w, float h, float r, Tone body, Coat k = Coat::Cloth) {
    return RRect(-w / 2, 4, w, h, r, body, k);
}

// The briefcase's ink in PaintAccessory repeats this brown as a plain Hex value, so a change here
// has to be made there too.
constexpr Tone kLeather = Fixed(0x6F4518);

constexpr Shape kTote[] = {
    Handle(30, kAccent),
    Bag(30, 28, 4, kAccent),
    Heart(0, 18, 10, kWhiteTone),
};
constexpr Shape kClutch[] = {
    RRect(-16, -6, 32, 16, 5, kGoldTone, Coat::Glossy), Circle(0, 2, 3, kAccent),  // clasp
};
// The last entry repeats the body's width, height and radius for the shine, so resizing the bag
// means changing both Bag lines. The flap starts at the body's top edge, y = 4, and the lock at y
// = 10 straddles the flap's lower edge at y = 13.
constexpr Shape kDesigner[] = {
    Handle(32, kAccent),
    Bag(32, 24, 6, kAccent),
    RRect(-16, 4, 32, 9, 4, kAccent.Darker(0.25f)),  // flap and its gold lock
    RRect(-4, 10, 8, 6, 1, kGoldTone),
    Bag(32, 24, 6, kWhiteTone, Coat::Shine),
};
constexpr Shape kBriefcase[] = {
    Handle(36, kLeather),
    Bag(36, 24, 3, kLeather),
    RRect(-3, 12, 6, 4, 1, kGoldTone),
};
constexpr Shape kSuitcase[] = {
    Line({{-6, -8}, {-6, 6}, {6, 6}, {6, -8}}, 3, kSilverTone),  // pulled-out handle
    RRect(-16, 6, 32, 40, 5, kMain, Coat::Cloth),
    RRect(-3, 12, 6, 4, 1, kGoldTone),
    Line({{-8, 10}, {-8, 34}}, 1.5f, kMain.Darker(0.3f)),
    Line({{8, 10}, {8, 34}}, 1.5f, kMain.Darker(0.3f)),
    Circle(-10, 38, 3, Fixed(0x333333)),  // wheels
    Circle(10, 38, 3, Fixed(0x333333)),
};
constexpr Shape kBook[] = {
    RRect(-14, -16, 28, 36, 3, kSecond, Coat::Cloth),
    RRect(-14, -16, 5, 36, 2, kSecond.Darker(0.3f)),                // spine
    Star(2, 2, 7, kGoldTone), RRect(-9, 16, 22, 3, 1, kWhiteTone),  // pages
};
constexpr Tone kSeam = Fixed(0x3D2314);
// The side seams are arcs of circles centred outside the ball, at x = -22 and x = 22. The left one
// comes in to x = -8 at its middle and ends near (-13.3, 11) and (-13.3, -11), about 17.2 from the
// centre, so it stops just inside the radius of 18. A longer sweep would run past the edge.
constexpr Shape kBall[] = {
    Circle(0, 0, 18, Fixed(0xF77F00), Coat::Cloth),
    Line({{-18, 0}, {18, 0}}, 1.5f, kSeam),
    Line({{0, -18}, {0, 18}}, 1.5f, kSeam),
    ArcLine(-22, 0, 14, 14, -0.9f, 0.9f, 10, 1.5f, kSeam),
    ArcLine(22, 0, 14, 14, kPi - 0.9f, kPi + 0.9f, 10, 1.5f, kSeam),
};
constexpr Shape kPumpkin[] = {
    ArcLine(0, 2, 14, 12, kPi, 2 * kPi, 10, 2, Fixed(0x222222)),  // handle
    Ellipse(0, 16, 18, 14, Fixed(0xFF7B00), Coat::Cloth),
    Poly({{-10, 10}, {-4, 10}, {-7, 5}}, Fixed(0x240046)),  // the face
    Poly({{10, 10}, {4, 10}, {7, 5}}, Fixed(0x240046)),
    Poly({{-10, 18}, {10, 18}, {6, 24}, {-6, 24}}, Fixed(0x240046)),
};
// The box's top edge is y = -4, and the bow's loops, centred at y = -8 with a half height of 4,
// rest exactly on it.
constexpr Shape kGift[] = {
    RRect(-15, -4, 30, 26, 2, kAccent, Coat::Cloth),
    RRect(-3, -4, 6, 26, 0, kGoldTone),  // ribbon and bow
    RRect(-15, 6, 30, 5, 0, kGoldTone),
    Ellipse(-6, -8, 6, 4, kGoldTone),
    Ellipse(6, -8, 6, 4, kGoldTone),
};
// The cup and the drink differ in height but both end at y = -8, inside the tray's ellipse, so
// they stand on it: -22 + 14 and -26 + 18.
constexpr Shape kTray[] = {
    Ellipse(0, -6, 24, 6, kSilverTone, Coat::Glossy),
    RRect(-12, -22, 9, 14, 2, kWhiteTone),  // a cup, a drink, a bun
    RRect(2, -26, 10, 18, 3, Fixed(0xFFB703).Alpha(230)),
    Circle(-8, -24, 4, kAccent),
};
// The stick comes first so that the disc, reaching down to y = 5, covers its upper end.
constexpr Shape kRoundFan[] = {
    Line({{0, -4}, {0, 24}}, 3, kLeather), Circle(0, -12, 17, kSecond, Coat::Cloth),
    Circle(0, -12, 9, kMain, Coat::Motif), Line({{0, 24}, {2, 36}}, 2, kAccent),  // tassel
};
constexpr Shape kCandy[] = {
    Circle(0, 0, 19, Fixed(0xD4A017)),  // a tin of butter biscuits
    Circle(0, 0, 16, Fixed(0xE9B949)),
    Star(0, 0, 9, Fixed(0x8B5A2B)),
    Line({{-3, -20}, {12, -30}}, 2, kSilverTone),
};
constexpr Shape kBalloon[] = {
    Line({{0, 0}, {4, -30}, {0, -50}}, 1.2f, Fixed(0x555555)),
    Heart(0, -70, 40, kAccent, Coat::Cloth),
    Ellipse(-8, -78, 6, 9, kWhiteTone, Coat::Shine),
};
constexpr Shape kWand[] = {
    Line({{0, 16}, {0, -48}}, 3, Fixed(0x2A2030)),
    Star(0, -54, 13, kGoldTone, Coat::Glossy),
    Star(-16, -40, 4, kAccent),  // sparkles
    Star(15, -66, 3, kAccent),
};
constexpr Shape kScepter[] = {
    Line({{0, 16}, {0, -48}}, 3, kGoldTone),
    Circle(0, -56, 10, kMain, Coat::Glossy),  // orb and cross
    Line({{0, -74}, {0, -64}}, 3, kGoldTone),
    Line({{-5, -70}, {5, -70}}, 3, kGoldTone),
};
// The cord's lower end (-6, -70) is the top of the charm, whose centre is at y = -64 with a half
// height of 6. Move one and the other must follow.
constexpr Shape kStaff[] = {
    Line({{0, 16}, {0, -86}}, 4, Fixed(0x8B5A2B)),
    Circle(0, -86, 4, kGoldTone),
    Ellipse(-6, -64, 4, 6, kAccent),  // a charm on a cord
    Line({{0, -80}, {-6, -70}}, 1, kAccent),
};
// The parts overlap on purpose of order: the guard, from y = -10 to -5, lies over the blade's base
// at -8, and the pommel over the grip's end at 12. Listed the other way round, the joints would
// show.
constexpr Shape kSword[] = {
    Poly({{-3, -8}, {3, -8}, {3, -70}, {0, -78}, {-3, -70}}, Fixed(0xE0E6EE), Coat::Glossy),
    RRect(-12, -10, 24, 5, 2, kGoldTone),  // guard, grip, pommel
    RRect(-2.5f, -6, 5, 18, 2, kLeather),
    Circle(0, 13, 3.5f, kGoldTone),
};
// The guitar is slung across the torso, the badge pinned on the left breast (small on the
// doll, filling its own picture), the scarf and spiked collar round the neck: in body
// coordinates.
constexpr Shape kGuitar[] = {
    Line({{56, 128}, {100, 84}}, 5, kSeam),  // neck and head
    RRect(96, 76, 10, 14, 2, kSeam),
    Join(Ellipse(50, 140, 18, 15, kSecond)),
    Ellipse(60, 124, 12, 10, kSecond, Coat::Cloth),
    Circle(53, 134, 5, Fixed(0x111111)),
    Line({{40, 146}, {98, 88}}, 0.8f, kSilverTone),
};
// Everything is centred on x = 76, the shield's points lying in pairs at equal distances from it,
// so the badge moves as a whole only if all three entries shift together.
constexpr Shape kBadge[] = {
    Poly({{76, 86}, {85, 89}, {84, 100}, {76, 106}, {68, 100}, {67, 89}}, kGoldTone, Coat::Glossy),
    Star(76, 96, 4.5f, Fixed(0xE9B949)),
    Circle(76, 96, 1.5f, kMain),
};
// The fringe threads start at y = 122, two units above the tail's lower edge at 124, so no gap
// opens between them and the cloth.
constexpr Shape kScarf[] = {
    Join(RRect(44, 68, 40, 14, 7, kAccent)),
    Poly({{70, 74}, {82, 78}, {84, 124}, {72, 124}}, kAccent, Coat::Cloth),
    Line({{73, 122}, {73, 130}}, 1.6f, kAccent),  // fringe
    Line({{76, 122}, {76, 130}}, 1.6f, kAccent),
    Line({{79, 122}, {79, 130}}, 1.6f, kAccent),
    Line({{82, 122}, {82, 130}}, 1.6f, kAccent),
    Line({{46, 75}, {82, 75}}, 1.5f, kWhiteTone),
};
// Each spike has a base 4 units wide at y = 70, within the band, and a tip at y = 62, 4 units
// above the band's top. The next one starts 7 units further right.
constexpr Shape kSpiked[] = {
    RRect(48, 66, 32, 8, 3, Fixed(0x111111)),
    Poly({{50, 70}, {54, 70}, {52, 62}}, kSilverTone),
    Poly({{57, 70}, {61, 70}, {59, 62}}, kSilverTone),
    Poly({{64, 70}, {68, 70}, {66, 62}}, kSilverTone),
    Poly({{71, 70}, {75, 70}, {73, 62}}, kSilverTone),
    Poly({{78, 70}, {82, 70}, {80, 62}}, kSilverTone),
};

}  // namespace

// Expects a canvas meant for the frame that AccessoryFrame gives for the same accessory. The
// switch has no default: a value without a case paints no shape, yet still reaches Finish with the
// main colour's ink.
void PaintAccessory(Canvas& c, const Look& l) {
    Pen pen(c, AccessoryFrame(l.acc));
    const Color m = l.main, s = l.second, a = l.accent;
    const float hx = kHandX, hy = kHandY;
    // Adds the hand's position to a table's coordinates, so the sword's tip at (0, -78) lands at
    // (102, 74) on the body. Tables already in body coordinates must go to Draw directly, or they
    // would be shifted twice.
    auto held = [&](std::span<const Shape> shapes) { Draw(pen, l, shapes, hx, hy); };
    // This ink stands for every case that does not set its own.
    Color ink = InkOf(m);
    switch (l.acc) {
        case Acc::Tote:
            held(kTote);
            ink = InkOf(a);
            break;
        case Acc::Clutch:
            held(kClutch);
            ink = InkOf(kGold);
            break;
        case Acc::Designer:
            held(kDesigner);
            break;
        case Acc::Briefcase:
            held(kBriefcase);
            ink = InkOf(Hex(0x6F4518));
            break;
        case Acc::Suitcase:
            held(kSuitcase);
            break;
        case Acc::Book:
            held(kBook);
            ink = InkOf(s);
            break;
        case Acc::Ball:
            held(kBall);
            ink = InkOf(Hex(0xF77F00));
            break;
        case Acc::Bouquet: {
            pen.Fill(pen.Poly({{hx - 8, hy}, {hx + 8, hy}, {hx + 3, hy + 26}, {hx - 3, hy + 26}}),
                     Hex(0x588157));
            // The wrapping is white, but turns pale pink when the look's second colour is white,
            // so the two never coincide. It is painted after the stems and covers their upper
            // part.
            pen.Fill(
                pen.Poly(
                    {{hx - 14, hy - 2}, {hx + 14, hy - 2}, {hx + 4, hy + 16}, {hx - 4, hy + 16}}),
                s == kWhite ? Hex(0xFFE5EC) : kWhite);
            const float fl[][2] = {{-10, -10}, {0, -16}, {10, -10}, {-5, -2}, {6, -3}};
            for (const auto& f : fl) {
                Petals(pen, hx + f[0], hy + f[1], 3.5f, 3,
                       a == Hex(0xD4AF37) ? Hex(0xFFB3C6) : Hex(0xFFD60A));
                pen.Fill(pen.Circle(hx + f[0], hy + f[1], 2.2f), Hex(0xE76F51));
            }
            ink = InkOf(Hex(0x588157));
            break;
        }
        case Acc::Pumpkin:
            held(kPumpkin);
            ink = InkOf(Hex(0xFF7B00));
            break;
        case Acc::Gift:
            held(kGift);
            ink = InkOf(a);
            break;
        case Acc::Palette: {
            Path p = pen.Ellipse(hx, hy, 22, 16);
            PointF hole = pen.P(hx + 9, hy + 6);
            // A Path works in canvas units, unlike the pen's own shapes, so the centre goes
            // through pen.P and the radii through pen.L. The final flag makes this ellipse a hole
            // in the palette rather than more of it.
            p.Ellipse(hole.x, hole.y, pen.L(4), pen.L(4), true);  // thumb hole
            pen.Fill(p, Hex(0xD4A373));
            const Color paints[] = {Hex(0xE63946), Hex(0xFFD60A), Hex(0x3A86FF), Hex(0x2EC4B6),
                                    Hex(0x9D4EDD)};
            for (int i = 0; i < 5; ++i) {
                // Five blobs 54 degrees apart, from 162 degrees at the left over 270 at the top to
                // 378, which is 18, at the right. The orbit of 13 by 9 plus a blob's radius of 4
                // stays inside the palette's 22 by 16.
                float ang = kPi * (0.9f + 0.3f * static_cast<float>(i));
                pen.Fill(pen.Circle(hx + 13 * std::cos(ang), hy + 9 * std::sin(ang), 4), paints[i]);
            }
            pen.Fill(pen.Line({{hx + 4, hy - 20}, {hx + 14, hy + 2}}, 2.5f), Hex(0x6F4518));
            ink = InkOf(Hex(0xD4A373));
            break;
        }
        case Acc::Tray:
            held(kTray);
            ink = InkOf(kSilver);
            break;
        case Acc::Fan: {
            // The pivot is the first point, so closing the polygon after the arc gives a wedge
            // instead of a bare segment.
            std::vector<PointF> pts = {{hx, hy + 6}};
            for (PointF p : Pen::Arc(hx, hy + 6, 28, 28, kPi * 1.15f, kPi * 1.85f, 14))
                pts.push_back(p);
            pen.Fill(pen.Poly(pts), MotifOf(l, s, pen.Size()));
            for (int i = 0; i <= 6; ++i) {  // the ribs
                // The ribs use the pivot, radius and angles of the arc above: i = 0 gives 1.15 pi
                // and i = 6 gives 1.85 pi, the wedge's two straight edges. Change the arc and
                // these must change with it.
                float ang = kPi * (1.15f + 0.7f * static_cast<float>(i) / 6);
                pen.Fill(
                    pen.Line({{hx, hy + 6}, {hx + 28 * std::cos(ang), hy + 6 + 28 * std::sin(ang)}},
                             1),
                    Darker(s, 0.4f));
            }
            ink = InkOf(s);
            break;
        }
        case Acc::RoundFan:
            held(kRoundFan);
            ink = InkOf(s);
            break;
        case Acc::Candy:
            held(kCandy);
            ink = InkOf(Hex(0xD4A017));
            break;
        case Acc::Wrench: {
            Path w = pen.Line({{hx - 4, hy + 18}, {hx + 6, hy - 14}}, 6);
            w.Append(pen.Circle(hx + 7, hy - 17, 8));
            PointF jaw = pen.P(hx + 9, hy - 24);
            // Cuts the jaw out of the head. The notch runs from about hy - 30 to hy - 20 while the
            // head's top is at hy - 25, so it opens upwards and goes about 5 units deep. Handle,
            // head and notch share one path so that the fill and the shine follow the same
            // outline.
            w.Rect(jaw.x - pen.L(3), jaw.y - pen.L(6), pen.L(6), pen.L(10), true);
            const Color metal = Mix(kSilver, s, 0.3f);
            pen.Fill(w, metal);
            pen.Fill(pen.Line({{hx - 5, hy + 20}, {hx + 1, hy + 2}}, 9), l.main);
            Shine(pen, w);
            ink = InkOf(metal);
            break;
        }
        case Acc::Umbrella:
        case Acc::Parasol: {
            bool par = l.acc == Acc::Parasol;
            pen.Fill(pen.Line({{hx, hy + 10}, {hx, hy - 54}}, 2.5f), Hex(0x6F4518));
            // The umbrella's hook starts at (hx, hy + 10), where the pole ends, and curls down and
            // round to hx - 10. The parasol keeps a straight pole.
            if (!par)
                pen.Fill(pen.Line(Pen::Arc(hx - 5, hy + 10, 5, 6, 0, kPi, 8), 2.5f), Hex(0x6F4518));
            std::vector<PointF> pts = Pen::Arc(hx, hy - 52, 40, 30, kPi, 2 * kPi, 20);
            // The arc ends at the right, so the rim is walked back from i = 4 at hx + 40 to i = 0
            // at hx - 40, with a dip to hy - 47 midway between ribs. Walking it left to right
            // would make the outline cross itself.
            for (int i = 4; i >= 0; --i) {  // the scalloped rim between the ribs
                float x = hx - 40 + 20 * static_cast<float>(i);
                pts.push_back({x, hy - 52});
                if (i > 0) pts.push_back({x - 10, hy - 47});
            }
            Path top = pen.Poly(pts);
            Cloth(pen, top, l, par ? m : s, par);
            if (par) Scallops(pen, hx - 38, hx + 38, hy - 50, 4, kWhite);
            // The inner ribs run from the canopy's top, hy - 82, to the rim points at hx - 20, hx
            // and hx + 20, the same 20 unit steps as the rim above.
            for (int i = 1; i < 4; ++i)
                pen.Fill(pen.Line({{hx, hy - 82}, {hx - 40 + 20.0f * i, hy - 52}}, 1),
                         Darker(par ? m : s, 0.35f));
            ink = InkOf(par ? m : s);
            break;
        }
        case Acc::Balloon:
            held(kBalloon);
            ink = InkOf(a);
            break;
        case Acc::Wand:
            held(kWand);
            ink = InkOf(Hex(0x2A2030));
            break;
        case Acc::Scepter:
            held(kScepter);
            ink = InkOf(kGold);
            break;
        case Acc::Staff:
            held(kStaff);
            ink = InkOf(Hex(0x8B5A2B));
            break;
        case Acc::Duster: {
            pen.Fill(pen.Line({{hx, hy + 16}, {hx, hy - 24}}, 3), Hex(0x6F4518));
            for (int i = 0; i < 7; ++i) {  // a fan of feathers, two shades
                // The middle feather, i = 3, points straight up, and the others lean 0.28 radians
                // more each step, to about 48 degrees either way. Even ones take the lighter
                // shade, so both outer feathers match.
                float ang = -kPi * 0.5f + (static_cast<float>(i) - 3) * 0.28f;
                Path f = pen.Ellipse(hx + std::cos(ang) * 16, hy - 26 + std::sin(ang) * 16, 7, 12);
                pen.Fill(f, i % 2 ? a : Lighter(a, 0.4f));
            }
            ink = InkOf(a);
            break;
        }
        case Acc::Sword:
            held(kSword);
            ink = InkOf(kSilver);
            break;
        case Acc::Guitar:
            Draw(pen, l, kGuitar);
            ink = InkOf(s);
            break;
        case Acc::Badge:
            Draw(pen, l, kBadge);
            ink = InkOf(kGold);
            break;
        case Acc::Sunglasses: {
            Color frame = l.Is("海滩") ? a : Hex(0x111111);
            pen.Fill(pen.Line({{44, 42}, {84, 42}}, 2.5f), frame);
            // The lenses are centred 11 units either side of x = 64. Each glass is inset 2 units
            // in its rim, and the glint covers the glass's upper left quarter.
            for (float x : {53.0f, 75.0f}) {
                pen.Fill(pen.RRect(x - 10, 36, 20, 14, 6), frame);
                pen.Fill(pen.RRect(x - 8, 38, 16, 10, 5), Hex(0x1B263B));
                Shine(pen, pen.RRect(x - 8, 38, 8, 5, 2));
            }
            ink = InkOf(frame);
            break;
        }
        case Acc::Scarf:
            Draw(pen, l, kScarf);
            ink = InkOf(a);
            break;
        case Acc::Spiked:
            Draw(pen, l, kSpiked);
            ink = InkOf(Hex(0x111111));
            break;
        case Acc::Chain:
        case Acc::Beads:
        case Acc::Pearls:
        case Acc::Garland: {
            // The lower half of an ellipse, hanging from the neck to y = 94 at its lowest. All
            // four necklaces string their parts on these points, and the pendants are placed by
            // hand near that low point, so moving the arc means moving them too.
            std::vector<PointF> arc = Pen::Arc(64, 74, 14, 20, 0.05f, kPi - 0.05f, 12);
            if (l.acc == Acc::Chain) {
                pen.Fill(pen.Line(arc, 2.5f), kGold);
                for (const PointF& p : arc) pen.Fill(pen.Ellipse(p.x, p.y, 3, 2.2f), kGold);
                pen.Fill(pen.Circle(64, 96, 5), kGold);
                ink = InkOf(kGold);
                // Leaves the whole switch, so the chain skips the beads below and goes on to
                // Finish.
                break;
            }
            Color bead =
                l.acc == Acc::Pearls ? kWhite : (l.acc == Acc::Garland ? Hex(0xFFF8E7) : s);
            pen.Fill(pen.Line(arc, 1.2f), kGold);
            for (std::size_t i = 0; i < arc.size(); ++i) {
                // The condition groups as (Beads and odd i): beads alternate between second and
                // accent colour, while pearls and garland keep one colour throughout.
                Color cc = l.acc == Acc::Beads && i % 2 ? a : bead;
                pen.Fill(pen.Circle(arc[i].x, arc[i].y, l.acc == Acc::Garland ? 4.0f : 3.0f), cc);
            }
            if (l.acc == Acc::Pearls) {
                pen.Fill(pen.Poly({{64, 92}, {70, 100}, {64, 108}, {58, 100}}), m);
                Shine(pen, pen.Poly({{64, 92}, {70, 100}, {64, 108}, {58, 100}}));
            }
            if (l.acc == Acc::Garland) {
                pen.Fill(pen.Line({{64, 94}, {64, 122}}, 2), s);
                pen.Fill(pen.Circle(64, 120, 5), a);
            }
            ink = InkOf(l.acc == Acc::Pearls ? kSilver : s);
            break;
        }
    }
    // Runs once, after all shapes are on the canvas, and works on the canvas itself rather than
    // through the pen. A case must therefore leave by break, not return.
    Finish(c, ink);
}

}  // namespace game::art
