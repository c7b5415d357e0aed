#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

#include "game/scene/art/GarmentShape.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ThemeLook.hpp"

// A style drawn as a list of plain shapes, one record each: its outline in body
// coordinates, where its colour comes from and how it is filled. The painters keep hand
// code only for what needs a loop or a computed curve.
namespace game::art::shape {

// Where a shape's colour comes from: the look's colours, a shared named colour, or `hex`.
enum class Role : std::uint8_t { Main, Second, Accent, Hair, Gold, Silver, White, Straw, Fixed };

struct Tone {
    Role role = Role::Fixed;
    std::uint32_t hex = 0;
    float shade = 0;  // below 0 darker by -shade, above 0 lighter by shade
    int alpha = -1;   // -1 keeps the colour's own

    constexpr Tone Darker(float k) const { return {role, hex, -k, alpha}; }
    constexpr Tone Lighter(float k) const { return {role, hex, k, alpha}; }
    constexpr Tone Alpha(int a) const { return {role, hex, shade, a}; }
};
inline constexpr Tone kMain{Role::Main}, kSecond{Role::Second}, kAccent{Role::Accent},
    kHair{Role::Hair}, kGoldTone{Role::Gold}, kSilverTone{Role::Silver}, kWhiteTone{Role::White},
    kStrawTone{Role::Straw};
constexpr Tone Fixed(std::uint32_t hex) {
    return {Role::Fixed, hex};
}

// How the shape is filled.
enum class Coat : std::uint8_t {
    Flat,    // one colour
    Cloth,   // fabric, lit from the upper left
    Print,   // fabric printed with the theme's motif, lit
    Motif,   // the motif over the colour, unlit
    Shine,   // only the white gloss (the tone is unused)
    Glossy,  // one colour, then the gloss
};

enum class Form : std::uint8_t {
    Ellipse,
    RRect,
    Star,
    Heart,
    Poly,
    Sym,
    Line,
    ArcLine,
    ArcPoly,
    Top,
};

inline constexpr int kMaxPoints = 10;

struct Shape {
    Form form;
    float v[8];  // the form's numbers, in the order of its maker below
    engine::PointF pts[kMaxPoints];
    int n;  // points used
    Tone tone;
    Coat coat;
    bool both;  // with its mirror image about the centre line
    bool join;  // filled together with the next shape, as one outline
};

namespace detail {
constexpr Shape Make(Form f, std::initializer_list<float> v, Tone t, Coat k) {
    Shape s{f, {}, {}, 0, t, k, false, false};
    int i = 0;
    for (float x : v) s.v[i++] = x;
    return s;
}
constexpr Shape Points(Form f, std::initializer_list<engine::PointF> pts, float width, Tone t,
                       Coat k) {
    Shape s = Make(f, {width}, t, k);
    for (engine::PointF p : pts) s.pts[s.n++] = p;
    return s;
}
}  // namespace detail

constexpr Shape Ellipse(float cx, float cy, float rx, float ry, Tone t, Coat k = Coat::Flat) {
    return detail::Make(Form::Ellipse, {cx, cy, rx, ry}, t, k);
}
constexpr Shape Circle(float cx, float cy, float r, Tone t, Coat k = Coat::Flat) {
    return Ellipse(cx, cy, r, r, t, k);
}
constexpr Shape RRect(float x, float y, float w, float h, float r, Tone t, Coat k = Coat::Flat) {
    return detail::Make(Form::RRect, {x, y, w, h, r}, t, k);
}
constexpr Shape Star(float cx, float cy, float r, Tone t, Coat k = Coat::Flat,
                     float inner = 0.45f) {
    return detail::Make(Form::Star, {cx, cy, r, inner}, t, k);
}
constexpr Shape Heart(float cx, float cy, float size, Tone t, Coat k = Coat::Flat) {
    return detail::Make(Form::Heart, {cx, cy, size}, t, k);
}
constexpr Shape Poly(std::initializer_list<engine::PointF> pts, Tone t, Coat k = Coat::Flat) {
    return detail::Points(Form::Poly, pts, 0, t, k);
}
// Left half of a shape symmetric about the centre line (as Pen::Sym).
constexpr Shape Sym(std::initializer_list<engine::PointF> half, Tone t, Coat k = Coat::Flat) {
    return detail::Points(Form::Sym, half, 0, t, k);
}
constexpr Shape Line(std::initializer_list<engine::PointF> pts, float width, Tone t,
                     Coat k = Coat::Flat) {
    return detail::Points(Form::Line, pts, width, t, k);
}
// A stroke along an elliptical arc of n steps (angles in radians, y down).
constexpr Shape ArcLine(float cx, float cy, float rx, float ry, float a0, float a1, int n,
                        float width, Tone t) {
    return detail::Make(Form::ArcLine, {cx, cy, rx, ry, a0, a1, static_cast<float>(n), width}, t,
                        Coat::Flat);
}
// The polygon closed by an elliptical arc's chord.
constexpr Shape ArcPoly(float cx, float cy, float rx, float ry, float a0, float a1, int n, Tone t,
                        Coat k = Coat::Flat) {
    return detail::Make(Form::ArcPoly, {cx, cy, rx, ry, a0, a1, static_cast<float>(n)}, t, k);
}
// A top's body and sleeves (as TopShape).
constexpr Shape Garment(Sleeve sl, float hemY, float hemX, float neckY, Tone t,
                        Coat k = Coat::Print) {
    return detail::Make(Form::Top, {static_cast<float>(sl), hemY, hemX, neckY}, t, k);
}
constexpr Shape Both(Shape s) {
    s.both = true;
    return s;
}
constexpr Shape Join(Shape s) {
    s.join = true;
    return s;
}

// The outline of one shape, moved by (dx, dy).
engine::Path Outline(const Pen& pen, const Shape& s, float dx = 0, float dy = 0);
// Paints the shapes in order, each moved by (dx, dy).
void Draw(Pen& pen, const Look& l, std::span<const Shape> shapes, float dx = 0, float dy = 0);

}  // namespace game::art::shape
