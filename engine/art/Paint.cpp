/*
 * Works out the colour of one point of a fill. Paint::At asks Pattern for the unlit colour, then
 * lays highlight or shadow over it. Pattern answers solid colours and gradients directly; for
 * motifs it folds the point into the repeat, measures a signed distance in pixels to the motif's
 * edge, turns that into coverage with Cover and mixes the colours with Over. No state is kept
 * between calls, so pixels can be evaluated in any order.
 */
#include "engine/art/Paint.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

inline float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Straight-alpha "src over dst" with src weighted by coverage, in integers.
Color Over(Color dst, Color src, float coverage) {
    int a = static_cast<int>(static_cast<float>(src.a) * Clamp01(coverage) + 0.5f);
    if (a <= 0) return dst;
    if (a >= 255) return src.WithAlpha(255);
    // A fully transparent destination has no colour worth mixing in, so the source channels are
    // taken as they are.
    if (dst.a == 0) return src.WithAlpha(static_cast<std::uint8_t>(a));
    const int k = 255 - a;
    if (dst.a == 255) {
        auto mix = [a, k](int s, int t) {
            return static_cast<std::uint8_t>((s * a + t * k + 127) / 255);
        };
        return Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255);
    }
    // Both weights are scaled by 255 to stay in integers: a = 70 over dst.a = 100 gives keep =
    // 18500, total = 36350 and a result alpha of 143. Since a is at least 1 here, total is never
    // zero, and the products in ch stay far below the int limit.
    const int keep = dst.a * k;
    const int total = a * 255 + keep;
    auto ch = [&](int s, int t) {
        return static_cast<std::uint8_t>((s * a * 255 + t * keep + total / 2) / total);
    };
    return Color(ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b),
                 static_cast<std::uint8_t>((total + 127) / 255));
}

Color Lerp(Color a, Color b, float t) {
    // Clamping makes gradients hold their end colours beyond the ends; the callers pass t
    // unclamped.
    t = Clamp01(t);
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - x) * t +
                                         0.5f);
    };
    return Color(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a));
}

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
float Cover(float d) {
    // The ramp is one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0. Distances
    // therefore have to be in pixels, or edges turn blurred or jagged.
    return Clamp01(0.5f - d);
}

// Signed distance to the repeating band [0, width) of a pattern with this period.
float BandDistance(float u, float period, float width) {
    // floor, unlike fmod, keeps s in [0, period) for negative u too. With period 16 and width 8, u
    // = -3 gives s = 13, which is 3 from the next band; u = 3 lies inside and gives -3.
    float s = u - std::floor(u / period) * period;
    if (s < width) return -std::min(s, width - s);
    return std::min(s - width, period - s);
}

std::uint32_t Hash(int x, int y) {
    // Unsigned arithmetic wraps by definition, so negative cell indices also hash to the same
    // value on every machine.
    auto h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A point folded into its cell: fx and fy feed the distance functions, while cx and cy identify
// the cell so that Spots can vary from one to the next.
struct Cell {
    float fx, fy;  // position relative to the cell centre
    int cx, cy;
};

// Square cells, every other row shifted half a cell, as printed fabric motifs are.
Cell ShiftedCell(float x, float y, float period) {
    // With period 16, the point (3, 20) falls in row 1, is shifted by 8 into column 0 and ends up
    // at (3, -4) from the centre. floor and the bit test also hold for negative rows.
    int row = static_cast<int>(std::floor(y / period));
    float sx = (row & 1) ? period * 0.5f : 0.0f;
    int col = static_cast<int>(std::floor((x + sx) / period));
    return {x + sx - (static_cast<float>(col) + 0.5f) * period,
            y - (static_cast<float>(row) + 0.5f) * period, col, row};
}

float StarDistance(float fx, float fy, float outer, float inner) {
    float r = Len(fx, fy);
    float a = std::atan2(fx, -fy);  // 0 at the top tip
    float seg = 2.0f * kPi / 5.0f;
    // fmod keeps the sign of its argument, so 100 whole segments are added first to make the angle
    // positive. t then falls from 1 at a tip to 0 halfway to the next, and squaring it below makes
    // the sides curve inwards.
    float t = std::fabs(std::fmod(a + 100.0f * seg, seg) / seg * 2.0f - 1.0f);  // 1 at tips
    float edge = inner + (outer - inner) * t * t;
    // The gap along the radius is longer than the shortest way to a slanted side, so it is scaled
    // down before Cover sees it.
    return (r - edge) * 0.7f;
}

float HeartDistance(float fx, float fy, float s) {
    // A square turned 45 degrees with a disc on each upper edge.
    float x = std::fabs(fx) / s, y = fy / s + 0.15f;
    float u = (x + y) * 0.7071f, v = (y - x) * 0.7071f;
    float box = std::max(std::fabs(u), std::fabs(v)) - 0.42f;
    float lobe = Len(x - 0.30f, y + 0.30f) - 0.42f;
    return std::min(box, lobe) * s;
}

}  // namespace

Color Paint::At(float x, float y) const {
    Color c = Pattern(x, y);
    // This also keeps the division below away from a zero span.
    if (litTo <= litFrom || litAmount == 0) return c;
    float t = (x - litFrom) / (litTo - litFrom);
    Color light = t < 0.5f ? Color(255, 255, 255) : Color(59, 23, 71);
    // Both ramps reach 0 at the middle, so the switch of colour leaves no seam. For a span of 0 to
    // 100, x = 25 gets half the highlight and x = 75 half the shadow; outside the span the nearer
    // one stays at full strength.
    float k = t < 0.5f ? 1.0f - Clamp01(t * 2.0f) : Clamp01(t * 2.0f - 1.0f);
    return Over(c, light.WithAlpha(litAmount), k);
}

Color Paint::Pattern(float x, float y) const {
    switch (kind) {
        case Kind::Solid:
            return base;
        case Kind::LinearGradient: {
            float dx = x1 - x0, dy = y1 - y0;
            float len2 = dx * dx + dy * dy;
            // Projects the point onto the gradient line: from y0 = 10 to y1 = 30 with equal x, y =
            // 15 gives 5 * 20 / 400 = 0.25. Coinciding end points yield the base colour.
            float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
            return Lerp(base, ink, t);
        }
        case Kind::RadialGradient: {
            float t = x1 > 0 ? Len(x - x0, y - y0) / x1 : 0.0f;
            return Lerp(base, ink, t);
        }
        default:
            break;
    }

    float ca = 1.0f, sa = 0.0f;
    if (angle != 0.0f) {
        float rad = angle * kPi / 180.0f;
        ca = std::cos(rad);
        sa = std::sin(rad);
    }
    // u runs across the bands and v along them, so angle 0 gives upright stripes and 90 level
    // ones. Only Stripes, Plaid, Zigzag and Waves use them; the other motifs read x and y and
    // ignore the angle.
    float u = x * ca + y * sa, v = -x * sa + y * ca;
    // The lower bound keeps the divisions by the period valid.
    float P = std::max(period, 2.0f);

    switch (kind) {
        case Kind::Stripes:
            return Over(base, ink, Cover(BandDistance(u, P, P * size)));
        case Kind::Checks: {
            float cx = Cover(BandDistance(x, 2 * P, P));
            float cy = Cover(BandDistance(y, 2 * P, P));
            // A soft exclusive-or: ink shows where just one of the two bands covers the point, and
            // edges still blend.
            return Over(base, ink, cx * (1 - cy) + (1 - cx) * cy);
        }
        case Kind::Plaid: {
            float w = P * size;
            // Partial alpha lets the crossings build up: one band is about 55% ink, two about 80%.
            Color c = Over(base, ink.WithAlpha(140), Cover(BandDistance(u, P, w)));
            c = Over(c, ink.WithAlpha(140), Cover(BandDistance(v, P, w)));
            float line = 1.2f;
            // With P = 16 and size 0.5 the band spans u = 0 to 8 and this line starts at 12, the
            // middle of the gap.
            c = Over(c, accent, Cover(BandDistance(u + w * 0.5f, P, line)));
            return Over(c, accent, Cover(BandDistance(v + w * 0.5f, P, line)));
        }
        case Kind::Dots: {
            Cell c = ShiftedCell(x, y, P);
            return Over(base, ink, Cover(Len(c.fx, c.fy) - P * size * 0.5f));
        }
        case Kind::Stars: {
            Cell c = ShiftedCell(x, y, P);
            float outer = P * size * 0.5f;
            return Over(base, ink, Cover(StarDistance(c.fx, c.fy, outer, outer * 0.45f)));
        }
        case Kind::Hearts: {
            Cell c = ShiftedCell(x, y, P);
            return Over(base, ink, Cover(HeartDistance(c.fx, c.fy, P * size * 0.55f)));
        }
        case Kind::Flowers: {
            Cell c = ShiftedCell(x, y, P);
            float R = P * size * 0.5f;
            float petal = R * 0.42f;
            float d = 1e9f;
            // Petal directions, starting straight up.
            static const float dir[5][2] = {{0.0f, -1.0f},
                                            {0.95106f, -0.30902f},
                                            {0.58779f, 0.80902f},
                                            {-0.58779f, 0.80902f},
                                            {-0.95106f, -0.30902f}};
            for (const auto& dv : dir) {
                // Petal centres sit at R - petal, so the tips reach exactly R. Taking the minimum
                // joins the petals into one shape that is blended once.
                d = std::min(d,
                             Len(c.fx - dv[0] * (R - petal), c.fy - dv[1] * (R - petal)) - petal);
            }
            Color col = Over(base, ink, Cover(d));
            return Over(col, accent, Cover(Len(c.fx, c.fy) - R * 0.28f));
        }
        case Kind::Zigzag: {
            float phase = u / P - std::floor(u / P);
            // tri rises and falls with slope 1, bending straight bands into 45 degree chevrons.
            // Distance along v overstates the gap to a slanted edge, hence the factor below 1.
            float tri = std::fabs(phase * 2.0f - 1.0f) * P * 0.5f;
            return Over(base, ink, Cover(BandDistance(v + tri, P, P * size) * 0.8f));
        }
        case Kind::Diamonds: {
            float du = (x + y) * 0.7071f, dv = (y - x) * 0.7071f;
            float cu = Cover(BandDistance(du, 2 * P, P));
            float cv = Cover(BandDistance(dv, 2 * P, P));
            Color c = Over(base, ink, cu * (1 - cv) + (1 - cu) * cv);
            // Lozenge borders lie at multiples of P, so the half-period shift runs the seams
            // through the middles.
            c = Over(c, accent, Cover(BandDistance(du + P * 0.5f, P, 1.0f)));
            return Over(c, accent, Cover(BandDistance(dv + P * 0.5f, P, 1.0f)));
        }
        case Kind::Waves: {
            float w = v + std::sin(u / P * 2.0f * kPi) * P * 0.18f;
            return Over(base, ink, Cover(BandDistance(w, P, P * size) * 0.9f));
        }
        case Kind::Spots: {
            Cell c = ShiftedCell(x, y, P);
            std::uint32_t h = Hash(c.cx, c.cy);
            // Separate hash bytes drive offset, radius and stretch. The offset stays within P / 8
            // either way.
            float jx = (static_cast<float>(h & 255u) / 255.0f - 0.5f) * P * 0.25f;
            float jy = (static_cast<float>((h >> 8) & 255u) / 255.0f - 0.5f) * P * 0.25f;
            float r = P * size * (0.32f + 0.14f * static_cast<float>((h >> 16) & 255u) / 255.0f);
            float stretch = 0.75f + 0.5f * static_cast<float>((h >> 24) & 255u) / 255.0f;
            // Multiplying one axis and dividing the other changes the shape but keeps the area.
            float d = Len((c.fx - jx) * stretch, (c.fy - jy) / stretch) - r;
            // The rim covers d from -0.48r to 0.08r and the ink starts at -0.45r; this small
            // overlap keeps base from showing between them.
            Color col = Over(base, accent, Cover(std::fabs(d + r * 0.2f) - r * 0.28f));
            return Over(col, ink, Cover(d + r * 0.45f));
        }
        case Kind::Scales: {
            // Rows of discs where each lower row covers the one above, like roof tiles.
            float best = 1e9f;
            float row = std::floor(y / (P * 0.5f));
            for (int k = 0; k <= 1; ++k) {
                float r0 = row + static_cast<float>(k);
                float sx = (static_cast<int>(r0) & 1) ? P * 0.5f : 0.0f;
                float col = std::floor((x + sx) / P);
                float cx = (col + 0.5f) * P - sx;
                float cy = r0 * P * 0.5f;
                float dist = Len(x - cx, y - cy);
                // The second pass is the lower row, so its disc replaces the upper one where both
                // contain the point.
                if (dist < P * 0.5f) best = dist;
            }
            if (best > 1e8f) return base;
            // Bands over the distance from the centre form concentric rings: P = 16 and size 0.5
            // give rings 1.44 pixels thick, repeating every 2.88.
            float ring = BandDistance(best, P * 0.18f, P * 0.09f * size * 2.0f);
            return Over(base, ink, Cover(ring));
        }
        default:
            return base;
    }
}

}  // namespace engine
