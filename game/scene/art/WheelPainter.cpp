/*
 * Draws the prize wheel's disc, its pointer and the upright prize pictures, each on its own canvas
 * that is handed back as an unnamed sprite. The disc takes one sector from each row of
 * Spin::kPrizes and its colour from a table indexed by the same row. Prize pictures are composed
 * around their own centre, and a Frame maps every point onto the canvas. Shapes are layered from
 * back to front, and the disc and pointer get their dark outline at the end.
 */
#include "game/scene/art/WheelPainter.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/art/Canvas.hpp"
#include "game/meta/Spin.hpp"
#include "game/scene/art/Palette.hpp"

namespace game::art {

namespace {

using engine::Canvas;
using engine::Paint;
using engine::Path;
using engine::PointF;
using engine::Sprite;

// Neighbours differ, and the outfit's sector stands out in gold.
const std::array<std::uint32_t, 6> kSectorFill = {0xFFC83D, 0xFF5FA2, 0x8B5CF6,
                                                  0x3CC98A, 0x4FB3FF, 0xFF8A5B};
const Color kInk = Hex(0x3B1747);

// Points of a circle arc, degrees clockwise from the top (y down).
std::vector<PointF> ArcPoints(float cx, float cy, float r, float from, float to, int n) {
    // Gives n + 1 points, both ends included, so n must be above zero. Angle 0 is (cx, cy - r) and
    // 90 is (cx + r, cy).
    std::vector<PointF> pts;
    for (int i = 0; i <= n; ++i) {
        float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return pts;
}

// Digit strokes in a 0.6 x 1 box (y down), as arcs and lines: rounded, legible when
// small and turned.
std::vector<std::vector<PointF>> Glyph(char d) {
    // Unlike ArcPoints, angles here start at the right and pass the bottom at 90 and the top at
    // 270. An end above 360 carries the arc past the start: the 2 runs from 190 over the top to
    // 380, which is 20.
    auto arc = [](float cx, float cy, float rx, float ry, float a0, float a1) {
        std::vector<PointF> pts;
        for (int i = 0; i <= 20; ++i) {
            float a = (a0 + (a1 - a0) * static_cast<float>(i) / 20) * kPi / 180;
            pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        return pts;
    };
    // Appends the tail to the arc so that both form one unbroken stroke.
    auto join = [](std::vector<PointF> a, std::initializer_list<PointF> tail) {
        a.insert(a.end(), tail);
        return a;
    };
    switch (d) {
        case '0':
            return {arc(0.3f, 0.5f, 0.24f, 0.42f, 0, 360)};
        case '1':
            return {{{0.12f, 0.22f}, {0.34f, 0.08f}, {0.34f, 0.92f}}};
        case '2':
            return {
                join(arc(0.3f, 0.3f, 0.22f, 0.22f, 190, 380), {{0.06f, 0.92f}, {0.56f, 0.92f}})};
        case '3':
            // The lobes meet in one point: 450 is the bottom of the upper arc, 0.29 + 0.21 = 0.5,
            // and 270 the top of the lower one, 0.71 - 0.21 = 0.5.
            return {arc(0.3f, 0.29f, 0.21f, 0.21f, 200, 450),
                    arc(0.3f, 0.71f, 0.24f, 0.21f, 270, 520)};
        case '5':
            return {{{0.54f, 0.08f}, {0.12f, 0.08f}, {0.08f, 0.46f}},
                    arc(0.3f, 0.66f, 0.26f, 0.26f, 235, 505)};
        case '8':
            return {arc(0.3f, 0.28f, 0.2f, 0.2f, 0, 360), arc(0.3f, 0.72f, 0.25f, 0.2f, 0, 360)};
        // A character without strokes leaves a gap, since Amount still advances past it. A prize
        // amount containing 4, 6, 7 or 9 needs its glyph added first.
        default:
            return {};
    }
}

// Maps the upright prize frame (x right, y down, origin the prize's centre) onto the
// canvas: turned clockwise by `degrees` about (cx, cy), the prize `radius` above it.
struct Frame {
    float cx, cy, radius, degrees, scale;
    // Scales, lifts, then turns; the radius is in canvas units and isn't scaled. With radius 100
    // and 90 degrees the origin lands at (cx + 100, cy), right of the hub.
    PointF operator()(PointF p) const {
        float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
        float x = p.x * scale, y = p.y * scale - radius;
        return {cx + x * cs - y * sn, cy + x * sn + y * cs};
    }
    std::vector<PointF> operator()(const std::vector<PointF>& pts) const {
        std::vector<PointF> out;
        for (PointF p : pts) out.push_back((*this)(p));
        return out;
    }
};

// A number centred on (0, y), `h` tall, white on a dark rim.
void Amount(Canvas& c, const Frame& f, const std::string& text, float y, float h) {
    // Glyphs are 0.6h wide with 0.12h between them, and the gap after the last one is taken off
    // again. Two digits at h = 10 give 14.4 - 1.2 = 13.2.
    const float advance = 0.72f * h, width = advance * static_cast<float>(text.size()) - 0.12f * h;
    // The whole text is stroked dark before any white goes on, so one digit's rim can't cover its
    // neighbour's white. The dark stroke is twice as wide, leaving 0.075h of rim on each side.
    for (int pass = 0; pass < 2; ++pass) {
        float x0 = -width / 2;
        for (char d : text) {
            for (const auto& stroke : Glyph(d)) {
                std::vector<PointF> pts;
                for (PointF p : stroke) pts.push_back({x0 + p.x * h, y - h / 2 + p.y * h});
                if (pass == 0)
                    c.Stroke(f(pts), 0.3f * h * f.scale, Paint::Flat(kInk));
                else
                    c.Stroke(f(pts), 0.15f * h * f.scale, Paint::Flat(kWhite));
            }
            x0 += advance;
        }
    }
}

// A cut gem centred on (0, y), `w` wide.
void Gem(Canvas& c, const Frame& f, float y, float w) {
    // The outline runs from v = 0.12 to 0.92, so subtracting its middle, 0.52, centres the gem on
    // y.
    auto P = [&](float u, float v) { return PointF{(u - 0.5f) * w, y + (v - 0.52f) * w}; };
    auto poly = [&](std::initializer_list<PointF> pts, std::uint32_t colour) {
        c.FillPolygon(f(std::vector<PointF>(pts)), Paint::Flat(Hex(colour)));
    };
    // Repeats the first point to close the line. It is stroked before the fills, which cover its
    // inner half.
    std::vector<PointF> rim = {P(0.04f, 0.36f), P(0.26f, 0.12f), P(0.74f, 0.12f),
                               P(0.96f, 0.36f), P(0.5f, 0.92f),  P(0.04f, 0.36f)};
    c.Stroke(f(rim), 0.08f * w * f.scale, Paint::Flat(Hex(0x1B5E8C)));
    poly({P(0.04f, 0.36f), P(0.26f, 0.12f), P(0.74f, 0.12f), P(0.96f, 0.36f), P(0.5f, 0.92f)},
         0x4FD8FF);
    poly({P(0.26f, 0.12f), P(0.74f, 0.12f), P(0.63f, 0.36f), P(0.37f, 0.36f)}, 0xC9F6FF);
    poly({P(0.04f, 0.36f), P(0.37f, 0.36f), P(0.5f, 0.92f)}, 0x2AA6E0);
    poly({P(0.63f, 0.36f), P(0.96f, 0.36f), P(0.5f, 0.92f)}, 0x7FE6FF);
}

// The outfit sign: a dress on a hanger with a sparkle, centred on (0, y), `h` tall.
void Dress(Canvas& c, const Frame& f, float y, float h) {
    auto P = [&](float u, float v) { return PointF{u * h, y + (v - 0.5f) * h}; };
    std::vector<PointF> hook = {P(-0.05f, 0.02f), P(0.0f, -0.04f), P(0.06f, 0.02f), P(0.0f, 0.1f)};
    c.Stroke(f(hook), 0.05f * h * f.scale, Paint::Flat(kInk));
    c.Stroke(f({P(-0.26f, 0.22f), P(0.0f, 0.1f), P(0.26f, 0.22f)}), 0.05f * h * f.scale,
             Paint::Flat(kInk));
    // Straps, a fitted bodice, a belt and a full skirt with a scalloped hem.
    c.Stroke(f({P(-0.1f, 0.3f), P(-0.12f, 0.16f)}), 0.04f * h * f.scale, Paint::Flat(kInk));
    c.Stroke(f({P(0.1f, 0.3f), P(0.12f, 0.16f)}), 0.04f * h * f.scale, Paint::Flat(kInk));
    std::vector<PointF> dress = {P(-0.14f, 0.3f), P(0.0f, 0.34f), P(0.14f, 0.3f), P(0.1f, 0.52f),
                                 P(0.38f, 0.94f)};
    // Walks the hem from right to left: each step dips to v = 1 halfway and returns to 0.94, at x
    // = 0.19, 0, -0.19 and -0.38.
    for (int i = 1; i <= 4; ++i) {
        const float x = 0.38f - 0.19f * static_cast<float>(i);
        dress.push_back(P(x + 0.095f, 1.0f));
        dress.push_back(P(x, 0.94f));
    }
    dress.push_back(P(-0.1f, 0.52f));
    std::vector<PointF> loop = dress;
    loop.push_back(dress.front());
    c.Stroke(f(loop), 0.07f * h * f.scale, Paint::Flat(kInk));
    c.FillPolygon(f(dress), Paint::Flat(Hex(0xFF5FA2)));
    c.FillPolygon(f({P(-0.1f, 0.5f), P(0.1f, 0.5f), P(0.11f, 0.57f), P(-0.11f, 0.57f)}),
                  Paint::Flat(kWhite));
    Path star;
    // Only the star's centre goes through the frame, so the star itself doesn't turn with it.
    const PointF s = f(P(0.3f, 0.2f));
    star.Star(s.x, s.y, 0.12f * h * f.scale, 0.05f * h * f.scale, 4);
    c.Fill(star, Paint::Flat(kWhite));
}

// Row `prize`'s picture in frame `f`, `h` tall about the frame's centre.
void Prize(Canvas& c, const Frame& f, std::size_t prize, float h) {
    // Zero diamonds marks the outfit row.
    const int diamonds = Spin::kPrizes[prize].diamonds;
    if (diamonds == 0) {
        Dress(c, f, 0, h);
        return;
    }
    Gem(c, f, -0.26f * h, 0.44f * h);
    Amount(c, f, std::to_string(diamonds), 0.22f * h, 0.32f * h);
}

}  // namespace

// Throws std::out_of_range for a row beyond the six colours, so a longer prize table needs more
// fills.
Color WheelSectorColour(std::size_t prize) {
    return Hex(kSectorFill.at(prize));
}

Sprite PaintWheel(int size) {
    Canvas c(size, size);
    const float S = static_cast<float>(size), cx = S / 2, cy = S / 2, R = S * 0.48f;
    c.FillCircle(cx, cy, R, Paint::Flat(Hex(0xFFF3FA)));
    // Half a sector's width, 30 degrees for six rows. The sectors meet edge to edge only if the
    // rows' angles are evenly spaced.
    const float half = 180.0f / static_cast<float>(Spin::kPrizes.size());
    for (std::size_t i = 0; i < Spin::kPrizes.size(); ++i) {
        const float at = Spin::kPrizes[i].angle;
        std::vector<PointF> sector = ArcPoints(cx, cy, R * 0.9f, at - half, at + half, 24);
        // Starting at the hub turns the arc into a wedge.
        sector.insert(sector.begin(), PointF{cx, cy});
        c.FillPolygon(sector, Paint::Flat(WheelSectorColour(i)));
    }
    // Spokes between the sectors, the rim with its studs, and the hub.
    for (std::size_t i = 0; i < Spin::kPrizes.size(); ++i) {
        // Each row draws just the spoke at its clockwise edge, so every border gets one. This is a
        // second loop because a later sector would cover half of an earlier spoke.
        const float a = (Spin::kPrizes[i].angle + half) * kPi / 180;
        c.Stroke({{cx, cy}, {cx + R * 0.9f * std::sin(a), cy - R * 0.9f * std::cos(a)}}, S * 0.012f,
                 Paint::Flat(kWhite));
    }
    Path rim;
    // The inner circle is cut out, leaving a ring from 0.9R to R that doesn't hide the sectors.
    rim.Circle(cx, cy, R).Circle(cx, cy, R * 0.9f, true);
    c.Fill(rim, Paint::Vertical(Hex(0xFFE27A), Hex(0xE09400), cy - R, cy + R));
    for (int i = 0; i < 24; ++i) {
        // 24 studs, 15 degrees apart, run along the middle of the rim at 0.95R.
        const float a = static_cast<float>(i) * kPi / 12;
        c.FillCircle(cx + R * 0.95f * std::sin(a), cy - R * 0.95f * std::cos(a), S * 0.011f,
                     Paint::Flat(i % 2 ? kWhite : Hex(0xFF5FA2)));
    }
    c.FillCircle(cx, cy, R * 0.14f,
                 Paint::Vertical(Hex(0xFFE27A), Hex(0xE09400), cy - R * 0.14f, cy + R * 0.14f));
    c.FillCircle(cx, cy, R * 0.08f, Paint::Flat(kWhite));
    // The integer division gives 5 for a size of 600 and 0 below 120, where max keeps an outline
    // of 1. The disc's radius of 0.48 leaves a margin of 0.02 of the size for it.
    c.OutlineBehind(kInk, std::max(1, size / 120));
    return c.TakeSprite("");
}

Sprite PaintWheelPointer(int size) {
    Canvas c(size, size);
    const float S = static_cast<float>(size);
    c.FillPolygon({{S * 0.2f, S * 0.12f}, {S * 0.8f, S * 0.12f}, {S * 0.5f, S * 0.94f}},
                  Paint::Vertical(Hex(0xFF86C0), Hex(0xD12F78), 0, S));
    c.FillCircle(S * 0.5f, S * 0.26f, S * 0.1f, Paint::Flat(kWhite));
    c.OutlineBehind(kInk, std::max(1, size / 30));
    return c.TakeSprite("");
}

Sprite PaintWheelPrize(std::size_t prize, int size) {
    Canvas c(size, size);
    const float S = static_cast<float>(size);
    // With no radius, no turn and scale 1 the frame only moves the prize to the middle. The factor
    // 0.9 is the one kWheelPrizeSide divides by, so change both together.
    Prize(c, Frame{S / 2, S / 2, 0, 0, 1}, prize, S * 0.9f);
    return c.TakeSprite("");
}

}  // namespace game::art
