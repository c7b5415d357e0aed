#pragma once
#include <cstdint>

#include "engine/core/Color.hpp"

namespace engine {

// What fills a shape on a Canvas: a flat colour, a gradient or a repeating motif.
// Motifs draw `ink` on `base` in square cells of `period` pixels; `size` is the motif's
// share of a cell (0..1) and `angle` (degrees) turns stripes and plaid.
struct Paint {
    enum class Kind {
        Solid,
        LinearGradient,  // base at (x0, y0) to ink at (x1, y1)
        RadialGradient,  // base at (x0, y0) to ink at radius x1
        Stripes,
        Checks,
        Plaid,     // two crossing translucent bands of ink and accent over base
        Dots,      // polka dots, every other row shifted half a cell
        Stars,     // five-point stars, shifted rows
        Hearts,    // hearts, shifted rows
        Flowers,   // five round petals around an accent centre
        Zigzag,    // chevrons across
        Diamonds,  // argyle lozenges with accent seams
        Waves,     // horizontal sine bands
        Spots,     // irregular animal spots with accent rims
        Scales,    // overlapping half circles (fish scales / seigaiha)
    };

    Kind kind = Kind::Solid;
    Color base;
    Color ink;
    Color accent;
    float period = 16.0f;
    float size = 0.5f;
    float angle = 0.0f;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Fabric lighting on top of any kind: when litTo > litFrom, a highlight fades out
    // from x = litFrom to the middle of the span and a shadow grows from there to litTo.
    float litFrom = 0, litTo = 0;
    std::uint8_t litAmount = 0;  // strength of highlight and shadow (alpha)

    static Paint Flat(Color c) {
        Paint p;
        p.base = c;
        return p;
    }
    static Paint Vertical(Color top, Color bottom, float y0, float y1) {
        Paint p;
        p.kind = Kind::LinearGradient;
        p.base = top;
        p.ink = bottom;
        p.y0 = y0;
        p.y1 = y1;
        return p;
    }
    static Paint Linear(Color from, Color to, float x0, float y0, float x1, float y1) {
        Paint p;
        p.kind = Kind::LinearGradient;
        p.base = from;
        p.ink = to;
        p.x0 = x0;
        p.y0 = y0;
        p.x1 = x1;
        p.y1 = y1;
        return p;
    }
    static Paint Radial(Color centre, Color edge, float cx, float cy, float radius) {
        Paint p;
        p.kind = Kind::RadialGradient;
        p.base = centre;
        p.ink = edge;
        p.x0 = cx;
        p.y0 = cy;
        p.x1 = radius;
        return p;
    }
    static Paint Motif(Kind kind, Color base, Color ink, Color accent, float period,
                       float size = 0.5f, float angle = 0.0f) {
        Paint p;
        p.kind = kind;
        p.base = base;
        p.ink = ink;
        p.accent = accent;
        p.period = period;
        p.size = size;
        p.angle = angle;
        return p;
    }

    Paint Lit(float from, float to, std::uint8_t amount) const {
        Paint p = *this;
        p.litFrom = from;
        p.litTo = to;
        p.litAmount = amount;
        return p;
    }

    // Straight (not premultiplied) colour at a pixel centre.
    Color At(float x, float y) const;
    // The colour before lighting.
    Color Pattern(float x, float y) const;
    // True when every pixel gets `base` unchanged.
    bool IsSolid() const { return kind == Kind::Solid && litTo <= litFrom; }
};

}  // namespace engine
