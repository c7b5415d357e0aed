/*
 * Paints the headwear or hairdo of a look, with one branch per head style. Plain styles are
 * constant lists of shapes that Draw fills in order, so a later shape covers an earlier one and
 * the order within a list is part of the picture. Styles with repeated or computed parts build
 * their paths with the pen by hand, and some mix both ways. Coordinates are body units with x = 64
 * as the middle and y growing downwards, which is why hat tops reach negative y. Whichever branch
 * runs, one closing Finish call works on the completed canvas.
 */
#include "game/scene/art/HeadPainter.hpp"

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

namespace {

using namespace shape;

// The crown of a hat: half an ellipse over the head's centre line.
constexpr Shape Dome(float cy, float rx, float ry, Tone t, Coat k = Coat::Print) {
    // With y pointing down, the angles from pi to 2 pi run over the top, and the closing chord
    // becomes the flat lower edge at cy. The cap's Dome(30, 25, 22) starts at (39, 30), peaks at
    // (64, 8) and ends at (89, 30); the peak drawn after it hides the flat edge.
    return ArcPoly(64, cy, rx, ry, kPi, 2 * kPi, 24, t, k);
}

// Each style's shapes, drawn in order over the head picture.
constexpr Shape kCap[] = {
    Dome(30, 25, 22, kMain),
    Ellipse(64, 31, 31, 6, kSecond.Darker(0.1f)),  // peak
    Line({{64, 9}, {64, 29}}, 1.2f, kMain.Darker(0.3f)),
    Circle(64, 9, 3, kSecond),
    Star(64, 21, 6, kAccent),
};
constexpr Shape kBeanie[] = {
    Dome(30, 25, 24, kMain), RRect(38, 24, 52, 13, 6, kSecond),  // turned-up brim, ribbed below
};
// Kept apart from kBeanie because the ribs are drawn between the two lists. The highlight sits 3
// units left of and above the ball's middle.
constexpr Shape kPompom[] = {
    Circle(64, 4, 9, kSecond),
    Circle(61, 1, 3, kWhiteTone.Alpha(180)),
};
// The visor has to follow the shell, which would otherwise cover it. The gloss comes last and
// stays in the visor's upper left, 44 to 66 across against the visor's 42 to 86.
constexpr Shape kHelmet[] = {
    Ellipse(64, 36, 30, 32, kMain, Coat::Cloth),
    RRect(34, 62, 60, 10, 5, kMain.Darker(0.3f)),
    Line({{64, 5}, {64, 22}}, 6, kSecond),
    RRect(42, 28, 44, 22, 10, Fixed(0x1B263B)),  // visor
    RRect(44, 30, 22, 8, 4, kWhiteTone, Coat::Shine),
};
// The band's last point, (88, 27), is also where both tails start, so moving the band means moving
// them too. The sweatband and the band of the feathers follow the same three points.
constexpr Shape kHeadband[] = {
    Line({{40, 27}, {64, 22}, {88, 27}}, 8, kAccent, Coat::Cloth),
    Circle(64, 23, 5, kSecond),
    Line({{88, 27}, {102, 44}}, 5, kAccent),  // tails of the knot
    Line({{88, 27}, {106, 34}}, 5, kAccent),
};
constexpr Shape kSweatband[] = {
    Line({{40, 27}, {64, 22}, {88, 27}}, 10, kSecond, Coat::Cloth),
    Line({{42, 25}, {86, 25}}, 1.5f, kMain),
    Circle(64, 23, 4, kMain),
};
constexpr Shape kWitchHat[] = {
    Ellipse(64, 26, 42, 9, kMain.Darker(0.15f)),
    Poly({{44, 26}, {84, 26}, {74, 2}, {86, -16}, {66, -4}}, kMain, Coat::Print),
    Poly({{45, 21}, {83, 21}, {82, 26}, {46, 26}}, kAccent),
    RRect(58, 19, 12, 9, 2, kSecond),  // buckle
};
// The three jewels in the second colour sit exactly on the raised points of the zigzag, at (42,
// -2), (64, -8) and (86, -2); a point that moves has to take its jewel along. The band covers the
// polygon's straight lower edge at y = 14.
constexpr Shape kCrown[] = {
    Poly({{42, 14}, {42, -2}, {52, 6}, {64, -8}, {76, 6}, {86, -2}, {86, 14}}, kGoldTone,
         Coat::Glossy),
    RRect(41, 12, 46, 9, 2, kGoldTone.Darker(0.15f)),
    Circle(42, -2, 3, kSecond),
    Circle(64, -8, 3, kSecond),
    Circle(86, -2, 3, kSecond),
    Circle(64, 15, 3.5f, kAccent),
    Circle(50, 16, 2.5f, kMain),
    Circle(78, 16, 2.5f, kMain),
};
constexpr Shape kTiara[] = {
    Poly({{42, 20}, {42, 14}, {52, 12}, {64, 8}, {76, 12}, {86, 14}, {86, 20}}, kSilverTone,
         Coat::Glossy),
    RRect(41, 18, 46, 5, 2, kSilverTone.Darker(0.15f)),
    Circle(42, 14, 3, kSecond),
    Circle(64, 8, 3, kSecond),
    Circle(86, 14, 3, kSecond),
    Circle(64, 21, 3.5f, kAccent),
};
// The sheet is half transparent so that the face shows through. The line traces its sides and top
// but leaves the hem at y = 88 without an edge. kVeil repeats this cut in theme colours, so a
// change of outline belongs in both lists.
constexpr Shape kBridalVeil[] = {
    Poly({{48, 16}, {80, 16}, {104, 88}, {24, 88}}, kWhiteTone.Alpha(120)),
    Line({{24, 88}, {48, 16}, {80, 16}, {104, 88}}, 2.5f, kWhiteTone.Alpha(230)),
    Line({{44, 20}, {64, 13}, {84, 20}}, 4, kSilverTone),
    Circle(50, 17, 3.5f, kWhiteTone),
    Circle(64, 13, 3.5f, kWhiteTone),
    Circle(78, 17, 3.5f, kWhiteTone),
};
constexpr Shape kVeil[] = {
    Poly({{48, 16}, {80, 16}, {104, 88}, {24, 88}}, kMain.Alpha(150)),
    Line({{24, 88}, {48, 16}, {80, 16}, {104, 88}}, 2.5f, kSecond),
    Line({{44, 20}, {64, 13}, {84, 20}}, 4, kSecond),
    Circle(50, 17, 3.5f, kAccent),
    Circle(64, 13, 3.5f, kAccent),
    Circle(78, 17, 3.5f, kAccent),
    Circle(64, 30, 3, kSecond),  // forehead jewel
};
constexpr Shape kPeakedCap[] = {
    Poly({{34, 4}, {94, 4}, {86, 22}, {42, 22}}, kMain, Coat::Cloth),
    RRect(42, 19, 44, 9, 2, Fixed(0x111111)),
    Ellipse(64, 29, 23, 5, Fixed(0x111111)),  // peak
    Ellipse(60, 28, 12, 2, kWhiteTone, Coat::Shine),
    Star(64, 12, 6, kSecond),
};
constexpr Shape kDinerCap[] = {
    Poly({{38, 26}, {90, 26}, {84, 10}, {64, 4}, {44, 10}}, kWhiteTone, Coat::Cloth),
    RRect(38, 20, 52, 7, 2, kMain),
    Circle(64, 14, 4, kAccent),
};
// The lighter ellipse spans 64 - 20 to 64 + 20, the same 44 to 84 as the box, and so reads as its
// flat lid seen from slightly above.
constexpr Shape kPillbox[] = {
    RRect(44, -2, 40, 24, 6, kMain, Coat::Cloth),
    Ellipse(64, -1, 20, 5, kMain.Lighter(0.2f)),
    RRect(44, 14, 40, 5, 1.5f, kSecond),
    Line({{54, 7}, {64, 4}, {74, 7}}, 2.5f, kGoldTone),
    Circle(64, 4, 2.5f, kAccent),
};
constexpr Shape kBeret[] = {
    Ellipse(60, 16, 31, 12, kMain, Coat::Print),
    RRect(42, 22, 44, 6, 3, kMain.Darker(0.25f)),
    Line({{62, 4}, {64, -1}}, 2.5f, kMain.Darker(0.3f)),
};
constexpr Shape kSunHat[] = {
    Ellipse(64, 26, 50, 12, kStrawTone),
    Dome(26, 22, 18, kStrawTone, Coat::Cloth),
    Poly({{42, 20}, {86, 20}, {86, 26}, {42, 26}}, kMain),  // ribbon and its flower
    Circle(82, 21, 6, kAccent),
    Circle(82, 21, 2.5f, kSecond),
};
constexpr Shape kRainHat[] = {
    Ellipse(64, 26, 38, 9, kMain),
    Dome(26, 24, 20, kMain),
    Line({{44, 30}, {48, 56}}, 1.5f, kMain.Darker(0.3f)),  // chin strings
    Line({{84, 30}, {80, 56}}, 1.5f, kMain.Darker(0.3f)),
};
// The white brim, 36 to 92 across, hides the base of the cloth at 40 to 88. The ball is centred
// one unit beyond the drooping tip at (98, 12) in both directions.
constexpr Shape kSantaHat[] = {
    Poly({{40, 24}, {88, 24}, {78, 2}, {98, 12}, {68, -8}, {50, 0}}, kMain, Coat::Cloth),
    RRect(36, 18, 56, 14, 7, kWhiteTone),
    Circle(99, 13, 8, kWhiteTone),
};
constexpr Shape kTopHat[] = {
    Ellipse(64, 24, 33, 6, Fixed(0x1A1A1A)),
    RRect(46, -14, 36, 38, 3, Fixed(0x1A1A1A), Coat::Cloth),
    RRect(46, 12, 36, 7, 1, kMain),
    Star(76, 15, 4, kSecond),
};
// One bun, dressed three ways: hairpins and dangles for the kimono, a long pin through a
// low knot for the hanbok, a flower for the rest.
constexpr Shape kKimonoBun[] = {
    ArcPoly(64, 32, 25, 22, kPi, 2 * kPi, 20, kHair),
    Ellipse(64, 4, 16, 14, kHair),
    Circle(60, 0, 7, kWhiteTone, Coat::Shine),
    Line({{44, -10}, {80, 14}}, 2.5f, kAccent),
    Line({{84, -10}, {48, 14}}, 2.5f, kAccent),
    Circle(44, -10, 4, kSecond),
    Line({{44, -6}, {44, 10}}, 1, kAccent),
    Circle(44, 12, 3, kMain),
    Circle(84, -10, 4, kSecond),
    Line({{84, -6}, {84, 10}}, 1, kAccent),
    Circle(84, 12, 3, kMain),
};
// The knot spans x = 76 to 100 and the pin 72 to 108, so the pin passes it on both sides. The last
// line, in lightened hair colour, marks the parting.
constexpr Shape kHanbokBun[] = {
    ArcPoly(64, 32, 25, 22, kPi, 2 * kPi, 20, kHair),
    Ellipse(88, 20, 12, 10, kHair),
    Circle(84, 16, 7, kWhiteTone, Coat::Shine),
    Line({{72, 20}, {108, 18}}, 3, kGoldTone),
    Circle(108, 18, 4, kAccent),
    Line({{64, 9}, {64, 26}}, 2.5f, kHair.Lighter(0.25f)),
};
constexpr Shape kFlowerBun[] = {
    ArcPoly(64, 32, 25, 22, kPi, 2 * kPi, 20, kHair),
    Ellipse(64, 4, 16, 14, kHair),
    Circle(60, 0, 7, kWhiteTone, Coat::Shine),
    Line({{48, -2}, {86, 14}}, 2.5f, kAccent),
    Circle(86, 14, 4, kSecond),
};
// Both supplies the right loop by mirroring the left one about x = 64. The knot goes last because
// it covers the place where loops and ribbon ends meet.
constexpr Shape kBow[] = {
    Both(Poly({{64, 14}, {40, 2}, {36, 14}, {40, 28}}, kSecond, Coat::Cloth)),
    Poly({{60, 16}, {52, 36}, {58, 36}, {64, 20}}, kSecond.Darker(0.15f)),  // ribbon ends
    Poly({{68, 16}, {76, 36}, {70, 36}, {64, 20}}, kSecond.Darker(0.15f)),
    RRect(58, 8, 12, 12, 4, kSecond.Darker(0.2f)),
};
// The second dome repeats the first one's numbers so that its gloss fits the shell and also runs
// over the ridge; resize the two together. Its tone has no effect under the Shine coat.
constexpr Shape kHardHat[] = {
    Dome(28, 26, 25, kMain, Coat::Cloth),
    Ellipse(64, 28, 33, 5, kMain.Darker(0.1f)),
    Line({{64, 4}, {64, 27}}, 5, kMain.Lighter(0.2f)),
    Dome(28, 26, 25, kWhiteTone, Coat::Shine),
};
// Circles of radius 9 and 6.5 about the same point leave a white ring 2.5 wide.
constexpr Shape kMask[] = {
    Ellipse(64, 40, 31, 36, kAccent, Coat::Glossy),
    Ellipse(64, 42, 22, 26, Fixed(0x111111)),
    Circle(64, 42, 9, kWhiteTone),  // the one eye
    Circle(64, 42, 6.5f, Fixed(0x111111)),
};
constexpr Shape kFedora[] = {
    Ellipse(64, 24, 38, 8, kMain.Darker(0.1f)),
    Poly({{44, 24}, {84, 24}, {80, 4}, {70, 0}, {64, 4}, {58, 0}, {48, 4}}, kMain, Coat::Print),
    Poly({{45, 17}, {83, 17}, {84, 24}, {44, 24}}, kAccent),
};
constexpr Shape kBucket[] = {
    Poly({{36, 24}, {92, 24}, {100, 35}, {28, 35}}, kMain.Darker(0.1f)),
    RRect(44, 2, 40, 24, 9, kMain, Coat::Print),
    Line({{44, 22}, {84, 22}}, 2.5f, kAccent),
};
constexpr Shape kEars[] = {
    ArcLine(64, 32, 24, 20, kPi * 1.05f, kPi * 1.95f, 12, 5, Fixed(0x222222)),
    Circle(40, 4, 13, Fixed(0x222222)),
    Circle(88, 4, 13, Fixed(0x222222)),
    Both(Poly({{64, 10}, {46, 0}, {44, 12}, {46, 22}}, kMain, Coat::Print)),  // bow
    Circle(64, 11, 4, kMain.Darker(0.2f)),
};
constexpr Shape kCowboy[] = {
    Poly({{22, 14}, {34, 24}, {64, 28}, {94, 24}, {106, 14}, {96, 30}, {64, 36}, {32, 30}},
         Fixed(0x8B5A2B)),
    Poly({{44, 26}, {84, 26}, {82, 4}, {72, 0}, {64, 6}, {56, 0}, {46, 4}}, Fixed(0xA0522D),
         Coat::Cloth),
    Poly({{45, 19}, {83, 19}, {84, 26}, {44, 26}}, kMain),
    Star(64, 22, 3.5f, kGoldTone),
};
constexpr Tone kWingMetal = Fixed(0xB8C0CC);
// The right wing is the left one written out with x replaced by 128 - x, so 42 becomes 86 and 20
// becomes 108; edit both. The metal dome follows the wings to cover their roots.
constexpr Shape kWinged[] = {
    Poly({{42, 24}, {20, 0}, {22, 10}, {14, 8}, {24, 24}, {38, 30}}, kWhiteTone),
    Line({{40, 26}, {20, 4}}, 1, kSilverTone),
    Poly({{86, 24}, {108, 0}, {106, 10}, {114, 8}, {104, 24}, {90, 30}}, kWhiteTone),
    Line({{88, 26}, {108, 4}}, 1, kSilverTone),
    ArcPoly(64, 32, 26, 26, kPi, 2 * kPi, 20, kWingMetal, Coat::Glossy),
    RRect(38, 26, 52, 8, 3, kAccent),
    RRect(61, 28, 6, 22, 3, kWingMetal),  // nose guard
};

}  // namespace

// The frame shows x from 8 to 120 and, on a square canvas, y from -21.6 to 90.4. A Head value
// without a case draws nothing here and goes straight to Finish.
void PaintHead(Canvas& c, const Look& l) {
    Pen pen(c, kHeadFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    switch (l.head) {
        case Head::Cap:
            Draw(pen, l, kCap);
            break;
        case Head::Beanie:
            Draw(pen, l, kBeanie);
            // The ribs stand 6.2 apart from x = 42 to 85.4, inside the brim's 38 to 90. They must
            // come after kBeanie, whose brim would cover them.
            for (int i = 0; i < 8; ++i)
                pen.Fill(pen.Line({{42.0f + i * 6.2f, 26}, {42.0f + i * 6.2f, 35}}, 1.5f),
                         Darker(s, 0.15f));
            Draw(pen, l, kPompom);
            break;
        case Head::Helmet:
            Draw(pen, l, kHelmet);
            break;
        case Head::Headband:
            Draw(pen, l, kHeadband);
            break;
        case Head::Sweatband:
            Draw(pen, l, kSweatband);
            break;
        case Head::WitchHat:
            Draw(pen, l, kWitchHat);
            break;
        case Head::Crown:
            Draw(pen, l, kCrown);
            break;
        case Head::Tiara:
            Draw(pen, l, kTiara);
            break;
        case Head::Veil:
            // The two lists differ in length and are therefore different array types. Naming the
            // span on one side gives the conditional a common type to convert the other to.
            Draw(pen, l, l.Is("婚礼") ? std::span<const Shape>(kBridalVeil) : kVeil);
            break;
        case Head::Frill: {
            std::vector<PointF> arc = Pen::Arc(64, 30, 24, 18, kPi * 1.05f, kPi * 1.95f, 10);
            Path band = pen.Line(arc, 8);
            pen.Fill(band, s);
            // Every second arc point gets a circle lifted by 3, so each scallop reaches 4.5 + 3 =
            // 7.5 above its point and shows past the band. The accent line is drawn afterwards, or
            // the scallops would cover it.
            for (std::size_t i = 0; i < arc.size(); i += 2)
                pen.Fill(pen.Circle(arc[i].x, arc[i].y - 3, 4.5f), s);
            pen.Fill(pen.Line(arc, 2), a);
            break;
        }
        case Head::PeakedCap:
            Draw(pen, l, kPeakedCap);
            break;
        case Head::Pillbox:
            Draw(pen, l, l.Is("服务员") ? std::span<const Shape>(kDinerCap) : kPillbox);
            break;
        case Head::Beret:
            Draw(pen, l, kBeret);
            break;
        case Head::SunHat:
            Draw(pen, l, kSunHat);
            break;
        case Head::RainHat:
            Draw(pen, l, kRainHat);
            break;
        case Head::SantaHat:
            Draw(pen, l, kSantaHat);
            break;
        case Head::TopHat:
            Draw(pen, l, kTopHat);
            break;
        case Head::Bun:
            if (l.Is("和服")) {
                Draw(pen, l, kKimonoBun);
            } else if (l.Is("韩式")) {
                Draw(pen, l, kHanbokBun);
            } else {
                Draw(pen, l, kFlowerBun);
                // The flower is drawn by hand because the shape lists have no petal form. Its
                // middle follows the petals to stay on top.
                Petals(pen, 46, 10, 5, 3.5f, m);
                pen.Fill(pen.Circle(46, 10, 2.5f), s);
            }
            break;
        case Head::Bow:
            Draw(pen, l, kBow);
            break;
        case Head::HardHat:
            Draw(pen, l, kHardHat);
            break;
        case Head::Mohawk: {
            // The scalp keeps a fixed dark colour; the look's hair colour goes to the spikes
            // alone.
            pen.Fill(pen.Poly(Pen::Arc(64, 32, 24, 20, kPi, 2 * kPi, 20)), Hex(0x2A2030));
            std::vector<PointF> spikes;
            // Each step adds a valley at y = 14 and a tip 1.7 to its right, half the 3.4 spacing.
            // Tips are highest in the middle: i = 3 gives -12, while i = 0 and i = 6 give -12 + 3
            // * 3 = -3. The two points after the loop close the crest along the scalp.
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
        case Head::Mask:
            Draw(pen, l, kMask);
            break;
        case Head::Feathers: {
            // The colours read the same from either end, which keeps the fan symmetric about the
            // middle feather.
            Color cs[5] = {m, s, a, s, m};
            for (int i = 0; i < 5; ++i) {  // fanned out from the band
                // Feather 2 points straight up, and its neighbours lean 0.38 radians more per
                // step. The tips lie 40 from (64, 22), so the middle one ends at (64, -18).
                float ang = -kPi * 0.5f + (static_cast<float>(i) - 2.0f) * 0.38f;
                float tx = 64 + std::cos(ang) * 40, ty = 22 + std::sin(ang) * 40;
                // A sideways vector of length 6, at right angles to the feather. The outline uses
                // 0.3 of it at the root and all of it halfway, making the feather 3.6 wide at the
                // band, 12 at its broadest and pointed at the tip.
                float nx = -std::sin(ang) * 6, ny = std::cos(ang) * 6;
                Path f = pen.Poly({{64 + nx * 0.3f, 22 + ny * 0.3f},
                                   {(64 + tx) / 2 + nx, (22 + ty) / 2 + ny},
                                   {tx, ty},
                                   {(64 + tx) / 2 - nx, (22 + ty) / 2 - ny},
                                   {64 - nx * 0.3f, 22 - ny * 0.3f}});
                pen.Fill(f, cs[i]);
                pen.Fill(pen.Line({{64, 22}, {tx, ty}}, 1), Darker(cs[i], 0.3f));
            }
            // Drawn after the feathers so that the band hides their roots.
            Path band = pen.Line({{40, 27}, {64, 22}, {88, 27}}, 8);
            Cloth(pen, band, l, m);
            break;
        }
        case Head::Spire: {
            Color g = kGold;
            pen.Fill(pen.Line({{40, 28}, {64, 22}, {88, 28}}, 7), g);
            // Each tier is 10 high and its top is 0.7 of its base. The first shrinks from 40 wide
            // at y = 22 to 28 at y = 12, where the next begins 32 wide and so forms a step. The
            // last one ends at y = -18, the base line of the point above.
            for (int i = 0; i < 4; ++i) {  // tiers narrowing upwards
                float y = 22 - i * 10.0f, w = 20 - i * 4.0f;
                Path tier = pen.Poly(
                    {{64 - w, y}, {64 + w, y}, {64 + w * 0.7f, y - 10}, {64 - w * 0.7f, y - 10}});
                pen.Fill(tier, Darker(g, 0.05f * i));
                pen.Fill(pen.Line({{64 - w, y}, {64 + w, y}}, 1.5f), Darker(g, 0.35f));
            }
            pen.Fill(pen.Poly({{60, -18}, {68, -18}, {64, -24}}), g);
            // One gloss runs over the stacked tiers; the two jewels come later so that it doesn't
            // tint them.
            Shine(pen, pen.Poly({{44, 22}, {84, 22}, {64, -24}}));
            pen.Fill(pen.Circle(64, 16, 3), a);
            pen.Fill(pen.Circle(64, 6, 2.5f), l.main);
            break;
        }
        case Head::Fedora:
            Draw(pen, l, kFedora);
            break;
        case Head::Bucket:
            Draw(pen, l, kBucket);
            break;
        case Head::Ears:
            Draw(pen, l, kEars);
            break;
        case Head::Cowboy:
            Draw(pen, l, kCowboy);
            break;
        case Head::Kasa: {
            Path cone = pen.Poly({{64, -14}, {116, 30}, {64, 36}, {12, 30}});
            pen.Fill(cone, kStraw);
            // The ribs end 12 apart, from x = 16 to 112. Their lower ends roughly follow the
            // sagging rim: the middle one reaches 31 + 4 * 1.2 = 35.8, the outer ones 31.
            for (int i = -4; i <= 4; ++i)  // the woven ribs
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
            // Rows climb by 11 while their half width shrinks by 3, from 26 at y = 24 to 17 at y =
            // -9. The mix is 0 on rows 0 and 2 and 0.3 on rows 1 and 3.
            for (int row = 0; row < 4; ++row) {  // rows of curls, every other one powdered
                float y = 24 - row * 11.0f, half = 26 - row * 3.0f;
                // A step of half the half width puts five curls in a row, the first at 38, 51, 64,
                // 77 and 90. The extra 0.1 keeps the fifth curl if another width makes the
                // repeated sum round up.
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
        case Head::Winged:
            Draw(pen, l, kWinged);
            break;
    }
    // The crown is painted in gold whatever the look's main colour is, so its ink has to come from
    // gold too. A case that returned early would miss this step.
    Finish(c, InkOf(l.head == Head::Crown ? kGold : l.main));
}

}  // namespace game::art
