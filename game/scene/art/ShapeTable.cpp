/*
 * Turns shape records into paint on a canvas. For each record Draw gets a path from Outline, works
 * out the colour from the tone and the look, and fills according to the coat. Records marked join
 * are collected first and painted with the record that ends their run.
 */
#include "game/scene/art/ShapeTable.hpp"

#include <vector>

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"

namespace game::art::shape {

using engine::Color;
using engine::Path;
using engine::PointF;

namespace {

// The shade is applied before the alpha, and hex counts only for Role::Fixed.
// kSecond.Darker(0.1f), for example, stores a shade of -0.1, which darkens the look's second
// colour by 0.1; an alpha of -1 leaves the opacity alone.
Color ColorOf(const Tone& t, const Look& l) {
    Color c;
    switch (t.role) {
        case Role::Main:
            c = l.main;
            break;
        case Role::Second:
            c = l.second;
            break;
        case Role::Accent:
            c = l.accent;
            break;
        case Role::Hair:
            c = l.hair;
            break;
        case Role::Gold:
            c = kGold;
            break;
        case Role::Silver:
            c = kSilver;
            break;
        case Role::White:
            c = kWhite;
            break;
        case Role::Straw:
            c = kStraw;
            break;
        case Role::Fixed:
            c = Hex(t.hex);
            break;
    }
    if (t.shade < 0) c = game::art::Darker(c, -t.shade);
    if (t.shade > 0) c = game::art::Lighter(c, t.shade);
    if (t.alpha >= 0) c = game::art::Alpha(c, t.alpha);
    return c;
}

std::vector<PointF> Moved(const Shape& s, float dx, float dy) {
    std::vector<PointF> pts;
    // Stops at n because the rest of the fixed array holds unused zero points, which would pull
    // the outline to the origin.
    for (int i = 0; i < s.n; ++i) pts.push_back({dx + s.pts[i].x, dy + s.pts[i].y});
    return pts;
}

// Only the centre moves; radii and angles stay as they are. The step count is stored among the
// floats and cast back here.
std::vector<PointF> ArcOf(const Shape& s, float dx, float dy) {
    return Pen::Arc(dx + s.v[0], dy + s.v[1], s.v[2], s.v[3], s.v[4], s.v[5],
                    static_cast<int>(s.v[6]));
}

}  // namespace

// The meaning of each v slot depends on the form: a line's width is in v[0], an arc line's in
// v[7]. A new form needs its maker and its case here to agree on the order.
Path Outline(const Pen& pen, const Shape& s, float dx, float dy) {
    const float* v = s.v;
    Path p;
    switch (s.form) {
        case Form::Ellipse:
            p = pen.Ellipse(dx + v[0], dy + v[1], v[2], v[3]);
            break;
        case Form::RRect:
            p = pen.RRect(dx + v[0], dy + v[1], v[2], v[3], v[4]);
            break;
        case Form::Star:
            p = pen.Star(dx + v[0], dy + v[1], v[2], v[3]);
            break;
        case Form::Heart:
            p = pen.Heart(dx + v[0], dy + v[1], v[2]);
            break;
        case Form::Poly:
            p = pen.Poly(Moved(s, dx, dy));
            break;
        case Form::Sym:
            p = pen.Sym(Moved(s, dx, dy));
            break;
        case Form::Line:
            p = pen.Line(Moved(s, dx, dy), v[0]);
            break;
        case Form::ArcLine:
            p = pen.Line(ArcOf(s, dx, dy), v[7]);
            break;
        case Form::ArcPoly:
            p = pen.Poly(ArcOf(s, dx, dy));
            break;
        case Form::Top:
            p = TopShape(pen, static_cast<Sleeve>(v[0]), dy + v[1], dx + v[2], dy + v[3]);
            break;
    }
    // The mirror image is made after the move and about the fixed centre line. A circle at x = 40
    // with dx = 5 lands at 45 and its twin at 83, so dx changes the gap between a pair instead of
    // shifting both the same way.
    return s.both ? pen.Both(p) : p;
}

void Draw(Pen& pen, const Look& l, std::span<const Shape> shapes, float dx, float dy) {
    Path joined;
    for (const Shape& s : shapes) {
        Path p = Outline(pen, s, dx, dy);
        // A non-empty joined path means a run is open. In Join(A), Join(B), C all three outlines
        // are filled at once with C's tone and coat, and those of A and B are ignored. A run has
        // to end in a shape without join, since the fill happens only there.
        if (s.join || !joined.Empty()) {
            joined.Append(p);
            if (s.join) continue;
            p = joined;
            joined = Path();
        }
        const Color c = ColorOf(s.tone, l);
        switch (s.coat) {
            case Coat::Flat:
                pen.Fill(p, c);
                break;
            case Coat::Cloth:
                Cloth(pen, p, l, c, false);
                break;
            case Coat::Print:
                Cloth(pen, p, l, c, true);
                break;
            case Coat::Motif:
                pen.Fill(p, MotifOf(l, c, pen.Size()));
                break;
            case Coat::Shine:
                // The gloss alone is drawn, so the colour worked out above goes unused; Glossy
                // needs its fill first for the gloss to lie on top.
                Shine(pen, p);
                break;
            case Coat::Glossy:
                pen.Fill(p, c);
                Shine(pen, p);
                break;
        }
    }
}

}  // namespace game::art::shape
