/*
 * Turns a theme's Look into paints and draws the small trims garments share. Cloth builds on
 * MotifOf and then adds the light; Finish comes after the drawing, since it outlines what is
 * already on the canvas.
 */
#include "game/scene/art/Fabric.hpp"

#include <algorithm>
#include <cmath>

#include "game/scene/art/Palette.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::PointF;
using Kind = Paint::Kind;

Paint MotifOf(const Look& l, Color base, float size) {
    if (l.motif == Kind::Solid) return Paint::Flat(base);
    // The 0.14 ties the print to the picture: 256 pixels give about 35.8, so the motif keeps its
    // proportion at other sizes.
    return Paint::Motif(l.motif, base, l.second, l.accent, size * 0.14f, l.motifSize, l.motifAngle);
}

void Cloth(Pen& pen, const Path& shape, const Look& l, Color base, bool printed) {
    float S = pen.Size();
    Paint p = printed ? MotifOf(l, base, S) : Paint::Flat(base);
    // The light spans the whole picture, not the shape, so separate parts of a garment are shaded
    // alike.
    pen.Fill(shape, p.Lit(0, S, 70));
}

void Shine(Pen& pen, const Path& shape) {
    float S = pen.Size();
    pen.Fill(shape, Paint::Linear(Alpha(kWhite, 120), Alpha(kWhite, 0), 0, 0, S * 0.5f, S * 0.5f));
}

Color InkOf(Color c) {
    return Mix(Darker(c, 0.55f), kPlum, 0.45f);
}

void Finish(Canvas& c, Color ink) {
    // Whole-number division: a width of 256 gives 4, and below 60 the minimum of 1 applies.
    c.OutlineBehind(ink, std::max(1, c.Width() / 60));
}

void Digit(Pen& pen, int d, float x, float y, float w, float h, float stroke, Color c) {
    static const int seg[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const PointF a{x, y}, b{x + w, y}, cpt{x + w, y + h * 0.5f}, dpt{x + w, y + h}, e{x, y + h},
        f{x, y + h * 0.5f};
    // Bit s of a seg entry draws stroke s, so both tables must keep one order.
    const PointF ends[7][2] = {{a, b}, {b, cpt}, {cpt, dpt}, {dpt, e}, {e, f}, {f, a}, {f, cpt}};
    Path p;
    for (int s = 0; s < 7; ++s)
        if (seg[d] & (1 << s)) p.Append(pen.Line({ends[s][0], ends[s][1]}, stroke));
    pen.Fill(p, c);
}

void Scallops(Pen& pen, float x0, float x1, float y, float r, Color c) {
    // Steps of 1.6 radii make neighbours overlap; r must be above zero for the loop to advance.
    // The 0.1 keeps rounding from dropping a circle at x1.
    for (float x = x0; x <= x1 + 0.1f; x += r * 1.6f) pen.Fill(pen.Circle(x, y, r), c);
}

void Petals(Pen& pen, float cx, float cy, float d, float r, Color c) {
    for (int i = 0; i < 5; ++i) {
        float ang = 2 * kPi * static_cast<float>(i) / 5;
        pen.Fill(pen.Circle(cx + d * std::cos(ang), cy + d * std::sin(ang), r), c);
    }
}

}  // namespace game::art
