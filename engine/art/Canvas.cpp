/*
 * Draws antialiased shapes and scaled sprites into a straight-alpha pixel buffer in memory. A fill
 * sends its path through Rasterize, which has Accumulate leave area deltas in acc_ and sums them
 * into coverage; BlendSpan then weights that coverage by opacity and clip and mixes the paint in.
 * acc_ and the box fields are shared scratch, valid only until the next Rasterize. Outlines and
 * shadows are derived from the alpha already drawn and go underneath it, so they come after the
 * shapes. TakeSprite ends the work by moving the pixels out.
 */
#include "engine/art/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Sprites are bytes R, G, B, A in memory whatever the machine's byte order.
inline Color Unpack(std::uint32_t v) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    return Color(b[0], b[1], b[2], b[3]);
}

inline std::uint32_t Pack(Color c) {
    std::uint8_t b[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t v;
    std::memcpy(&v, b, 4);
    return v;
}

inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Straight-alpha "src over dst" with the source weighted by `coverage` (0..1), in
// integers: the same on every machine and quick for the common opaque cases.
inline void BlendOver(std::uint32_t& px, Color src, float coverage) {
    // Source alpha and coverage become one rounded weight: alpha 200 at coverage 0.25 gives 50.
    int a = static_cast<int>(static_cast<float>(src.a) * coverage + 0.5f);
    if (a <= 0) return;
    if (a >= 255) {
        px = Pack(src.WithAlpha(255));
        return;
    }
    Color d = Unpack(px);
    // A fully transparent pixel still holds some colour; replacing it outright keeps that colour
    // out of the mix.
    if (d.a == 0) {
        px = Pack(src.WithAlpha(static_cast<std::uint8_t>(a)));
        return;
    }
    const int k = 255 - a;
    if (d.a == 255) {
        auto mix = [a, k](int s, int t) {
            // Adding 127 before dividing by 255 rounds to nearest: s 255 over t 0 with a = 128
            // gives 32767 / 255 = 128.
            return static_cast<std::uint8_t>((s * a + t * k + 127) / 255);
        };
        px = Pack(Color(mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), 255));
        return;
    }
    // Both weights stay scaled by 255 to avoid rounding twice. With a = 128 over d.a = 128, keep
    // is 128 * 127 = 16256 and total is 48896, so the resulting alpha is 192. total cannot be
    // zero, since a is above zero here.
    const int keep = d.a * k;          // destination weight, x255
    const int total = a * 255 + keep;  // resulting alpha, x255
    auto ch = [&](int s, int t) {
        return static_cast<std::uint8_t>((s * a * 255 + t * keep + total / 2) / total);
    };
    px = Pack(Color(ch(src.r, d.r), ch(src.g, d.g), ch(src.b, d.b),
                    static_cast<std::uint8_t>((total + 127) / 255)));
}

// Max filter over a 3x3 square or plus-shaped neighbourhood; alternating the two
// grows an octagon, close enough to round for outlines a few pixels wide.
// `in` and `out` may not alias; `tmp` is scratch of the same size.
void Dilate(const std::uint8_t* in, std::uint8_t* tmp, std::uint8_t* out, int w, int h,
            bool square) {
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* r = in + static_cast<std::size_t>(y) * w;
        std::uint8_t* o = tmp + static_cast<std::size_t>(y) * w;
        // A single column has no neighbours, and r[1] would lie outside the row.
        if (w == 1) {
            o[0] = r[0];
            continue;
        }
        o[0] = std::max(r[0], r[1]);
        for (int x = 1; x + 1 < w; ++x) o[x] = std::max(std::max(r[x - 1], r[x]), r[x + 1]);
        o[w - 1] = std::max(r[w - 2], r[w - 1]);
    }
    // Square: the vertical pass runs over the horizontal result. Plus: over the input.
    const std::uint8_t* src = square ? tmp : in;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* mid = tmp + static_cast<std::size_t>(y) * w;
        // The top and bottom rows stand in for their own missing neighbour, so nothing beyond the
        // edge adds to the maximum.
        const std::uint8_t* up = src + static_cast<std::size_t>(y > 0 ? y - 1 : y) * w;
        const std::uint8_t* down = src + static_cast<std::size_t>(y + 1 < h ? y + 1 : y) * w;
        std::uint8_t* o = out + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) o[x] = std::max(std::max(up[x], mid[x]), down[x]);
    }
}

// One box blur pass of radius r along rows (stride 1) or columns (stride w).
void BoxPass(std::vector<float>& a, int w, int h, int r, bool rows) {
    if (r <= 0) return;
    int n = rows ? w : h, lines = rows ? h : w;
    std::size_t step = rows ? 1 : static_cast<std::size_t>(w);
    std::vector<float> line(static_cast<std::size_t>(n));
    float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        std::size_t base = rows ? static_cast<std::size_t>(l) * w : static_cast<std::size_t>(l);
        // The line is copied first because results overwrite `a` in place while the running sum
        // still needs the old values.
        for (int i = 0; i < n; ++i) line[i] = a[base + i * step];
        float sum = 0.0f;
        // Positions outside the line count as zero, yet the divisor stays 2r + 1, so values fade
        // towards the border.
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? line[i] : 0.0f;
        for (int i = 0; i < n; ++i) {
            a[base + i * step] = sum * norm;
            int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[out];
            if (in < n) sum += line[in];
        }
    }
}

}  // namespace

// Negative sizes become zero. pixels_ is sized from the clamped members, so width_ and height_
// must be initialised before it.
Canvas::Canvas(int width, int height, Color clear)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, Pack(clear)) {}

void Canvas::Clear(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), Pack(color));
}

// Takes points relative to the box and adds to acc_, which Rasterize must have sized and zeroed.
// Each row holds changes in coverage, not coverage itself.
void Canvas::Accumulate(PointF p0, PointF p1) {
    // Exact signed area of the edge's trapezoids per pixel: summing a row left to right
    // gives every pixel's coverage, no sampling and no seams between shapes.
    if (p0.y == p1.y) return;
    // Downward edges add and upward edges subtract, so the two sides of a shape cancel to the
    // right of it.
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    const int w = boxW_, h = boxH_;
    const std::size_t stride = static_cast<std::size_t>(w) + 2;
    float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    // An edge starting above the box is moved along to y = 0: from (2, -4) with dxdy 0.5, x
    // becomes 4.
    if (p0.y < 0.0f) x -= p0.y * dxdy;
    int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    const float fw = static_cast<float>(w);
    for (int y = yStart; y < yEnd; ++y) {
        float fy = static_cast<float>(y);
        // The height of the edge within this row, less than 1 where it starts or ends partway
        // through.
        float dy = std::min(fy + 1.0f, p1.y) - std::max(fy, p0.y);
        float xnext = x + dxdy * dy;
        float d = dy * dir;
        // An edge left of the box is pinned to column 0, so it still counts for the whole row. One
        // to the right lands in columns w and w + 1, the two spare entries that stride allows for.
        float xa = std::clamp(std::min(x, xnext), 0.0f, fw);
        float xb = std::clamp(std::max(x, xnext), 0.0f, fw);
        float* row = &acc_[static_cast<std::size_t>(y) * stride];
        float x0floor = std::floor(xa);
        int x0i = static_cast<int>(x0floor);
        float x1ceil = std::ceil(xb);
        int x1i = static_cast<int>(x1ceil);
        // Within one pixel column the mean x splits the change. From 2.25 to 2.75 with d = 1, xmf
        // is 0.5: column 2 gets 0.5 and column 3 the other 0.5, so the running sum is half in
        // column 2 and full after it.
        if (x1i <= x0i + 1) {
            float xmf = 0.5f * (xa + xb) - x0floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
        } else {
            // Across several columns, s is the share gained per full column, a0 the triangle in
            // the first and am the one in the last. From 0.5 to 1.5 with d = 1 the deltas are
            // 0.125, 0.75 and 0.125, which add up to d again.
            float s = 1.0f / (xb - xa);
            float x0f = xa - x0floor;
            float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            float x1f = xb - x1ceil + 1.0f;
            float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1.0f - a0 - am);
            } else {
                // a1 and a2 are the shares reached in the second and the last crossed column. From
                // 0 to 3 the deltas are 1/6, 1/3, 1/3 and 1/6, giving coverages of 1/6, 1/2 and
                // 5/6 before it is full.
                float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1.0f - a2 - am);
            }
            row[x1i] += d * am;
        }
        x = xnext;
    }
}

void Canvas::Rasterize(const Path& path) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& c : path.Contours()) {
        for (const PointF& p : c) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // The box rounds outwards and is cut to the canvas: x from 2.3 to 7.6 gives columns 2 to 7, a
    // width of 6.
    boxX_ = std::clamp(static_cast<int>(std::floor(minX)), 0, width_);
    boxY_ = std::clamp(static_cast<int>(std::floor(minY)), 0, height_);
    int x1 = std::clamp(static_cast<int>(std::ceil(maxX)), 0, width_);
    int y1 = std::clamp(static_cast<int>(std::ceil(maxY)), 0, height_);
    boxW_ = x1 - boxX_;
    boxH_ = y1 - boxY_;
    // A zero box makes the loops of Fill and Erase do nothing; acc_ keeps its old contents and
    // must not be read.
    if (boxW_ <= 0 || boxH_ <= 0) {
        boxW_ = boxH_ = 0;
        return;
    }
    acc_.assign((static_cast<std::size_t>(boxW_) + 2) * boxH_, 0.0f);
    const float ox = static_cast<float>(boxX_), oy = static_cast<float>(boxY_);
    for (const auto& c : path.Contours()) {
        // The modulo joins the last point to the first, so contours need not repeat it. Fewer than
        // three points enclose no area and are skipped.
        for (std::size_t i = 0, n = c.size(); n >= 3 && i < n; ++i) {
            const PointF& p = c[i];
            const PointF& q = c[(i + 1) % n];
            Accumulate({p.x - ox, p.y - oy}, {q.x - ox, q.y - oy});
        }
    }
    // Turn deltas into coverage in place: nonzero winding, clamped to full.
    const std::size_t stride = static_cast<std::size_t>(boxW_) + 2;
    for (int y = 0; y < boxH_; ++y) {
        float* row = &acc_[static_cast<std::size_t>(y) * stride];
        float sum = 0.0f;
        for (int x = 0; x < boxW_; ++x) {
            sum += row[x];
            // Taking the magnitude makes either drawing direction fill. Two overlapping contours
            // in the same direction sum to 2 and clamp to 1; in opposite directions they cancel to
            // 0, which is how a hole is cut.
            row[x] = std::min(std::fabs(sum), 1.0f);
        }
    }
}

// `coverage` starts at x0, not at column 0, and null means full coverage. The row and the range
// must already lie inside the canvas, as nothing is checked here.
void Canvas::BlendSpan(int y, int x0, int x1, const float* coverage, const Paint& paint,
                       float opacity) {
    std::uint32_t* row = &pixels_[static_cast<std::size_t>(y) * width_];
    const std::uint8_t* clip =
        clip_.empty() ? nullptr : &clip_[static_cast<std::size_t>(y) * width_];
    const bool solid = paint.IsSolid();
    const float fy = static_cast<float>(y) + 0.5f;
    for (int x = x0; x < x1; ++x) {
        float c = coverage ? coverage[x - x0] : 1.0f;
        c *= opacity;
        if (clip) c *= static_cast<float>(clip[x]) * (1.0f / 255.0f);
        // Such a weight would round to alpha 0 even for an opaque colour (255 / 512 is under 0.5),
        // so the paint is not evaluated.
        if (c < 1.0f / 512.0f) continue;
        Color col = solid ? paint.base : paint.At(static_cast<float>(x) + 0.5f, fy);
        BlendOver(row[x], col, c);
    }
}

void Canvas::Fill(const Path& path, const Paint& paint, float opacity) {
    Rasterize(path);
    const std::size_t stride = static_cast<std::size_t>(boxW_) + 2;
    for (int y = 0; y < boxH_; ++y) {
        BlendSpan(boxY_ + y, boxX_, boxX_ + boxW_, &acc_[static_cast<std::size_t>(y) * stride],
                  paint, opacity);
    }
}

// Lowers alpha by coverage and leaves the colour bytes alone: alpha 200 at coverage 0.25 becomes
// 150. The clip has no effect here.
void Canvas::Erase(const Path& path) {
    Rasterize(path);
    const std::size_t stride = static_cast<std::size_t>(boxW_) + 2;
    for (int y = 0; y < boxH_; ++y) {
        const float* cov = &acc_[static_cast<std::size_t>(y) * stride];
        std::uint32_t* row = &pixels_[static_cast<std::size_t>(boxY_ + y) * width_ + boxX_];
        for (int x = 0; x < boxW_; ++x) {
            if (cov[x] <= 0.0f) continue;
            Color c = Unpack(row[x]);
            c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * (1.0f - cov[x]) + 0.5f);
            row[x] = Pack(c);
        }
    }
}

void Canvas::FillRect(float x, float y, float w, float h, const Paint& paint) {
    Fill(Path().Rect(x, y, w, h), paint);
}

void Canvas::FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    Fill(Path().RoundedRect(x, y, w, h, radius), paint);
}

void Canvas::FillCircle(float cx, float cy, float r, const Paint& paint) {
    Fill(Path().Circle(cx, cy, r), paint);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    Fill(Path().Ellipse(cx, cy, rx, ry), paint);
}

void Canvas::FillPolygon(const std::vector<PointF>& points, const Paint& paint) {
    Fill(Path().Polygon(points), paint);
}

// Skips the rasterizer because every pixel is fully covered; the clip still applies through
// BlendSpan.
void Canvas::FillAll(const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y) BlendSpan(y, 0, width_, nullptr, paint, opacity);
}

void Canvas::Stroke(const std::vector<PointF>& points, float width, const Paint& paint) {
    Fill(Path().Polyline(points, width), paint);
}

void Canvas::StrokePath(const Path& path, float width, const Paint& paint) {
    Path stroke;
    for (const auto& c : path.Contours()) {
        if (c.size() < 2) continue;
        std::vector<PointF> loop = c;
        // Polyline is given an open list of points, so the first is repeated to draw the closing
        // side.
        loop.push_back(c.front());
        stroke.Polyline(loop, width);
    }
    // All contours are filled in one go, so a translucent paint is blended once per pixel even
    // where strokes meet.
    Fill(stroke, paint);
}

// Takes a copy of the present alpha, so later drawing does not widen the clip. It limits fills and
// Blit, but not Erase, outlines or shadows. Calling it again replaces the old clip with the alpha
// of that moment.
void Canvas::ClipToAlpha() {
    clip_.resize(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) clip_[i] = Unpack(pixels_[i]).a;
}

void Canvas::ClearClip() {
    clip_.clear();
}

// `alpha` needs one entry for each pixel of the canvas, in the same row order.
void Canvas::Composite(const std::vector<float>& alpha, Color color) {
    // Puts `color` with the given coverage underneath every existing pixel.
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        float a = alpha[i];
        if (a <= 1.0f / 512.0f) continue;
        Color top = Unpack(pixels_[i]);
        if (top.a == 255) continue;  // nothing shows through
        std::uint32_t under =
            Pack(Color(color.r, color.g, color.b, ToByte(color.a * std::min(a, 1.0f))));
        // Going underneath means swapping roles: the new colour becomes the destination, and the
        // old pixel is blended over it.
        BlendOver(under, top, 1.0f);
        pixels_[i] = under;
    }
}

void Canvas::OutlineBehind(Color color, int radius) {
    if (radius <= 0 || pixels_.empty()) return;
    // Work only around what has been drawn: most pieces fill a small part of their frame.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = &pixels_[static_cast<std::size_t>(y) * width_];
        for (int x = 0; x < width_; ++x) {
            if (Unpack(row[x]).a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // Nothing has been drawn, so there is no shape to surround.
    if (x1 < 0) return;
    // The box grows by the radius, the furthest the outline can reach, and stops at the canvas
    // edge.
    x0 = std::max(0, x0 - radius);
    y0 = std::max(0, y0 - radius);
    x1 = std::min(width_ - 1, x1 + radius);
    y1 = std::min(height_ - 1, y1 + radius);
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    std::vector<std::uint8_t> a(static_cast<std::size_t>(bw) * bh), t(a.size()), o(a.size());
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            a[static_cast<std::size_t>(y) * bw + x] =
                Unpack(pixels_[static_cast<std::size_t>(y + y0) * width_ + x + x0]).a;
    // Each round grows the mask by one pixel, starting with the square. The swap makes the result
    // the next input, so after the loop it is in `a` whatever the radius.
    for (int i = 0; i < radius; ++i) {
        Dilate(a.data(), t.data(), o.data(), bw, bh, (i % 2) == 0);
        a.swap(o);
    }
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) {
            std::uint8_t cov = a[static_cast<std::size_t>(y) * bw + x];
            std::uint32_t& px = pixels_[static_cast<std::size_t>(y + y0) * width_ + x + x0];
            Color top = Unpack(px);
            if (cov == 0 || top.a == 255) continue;
            // The outline takes on the soft edge of the grown mask: colour alpha 200 with cov 128
            // gives 100.
            std::uint32_t under =
                Pack(color.WithAlpha(static_cast<std::uint8_t>(color.a * cov / 255)));
            BlendOver(under, top, 1.0f);
            px = under;
        }
    }
}

// Uses the alpha of everything drawn so far. After OutlineBehind the shadow includes the outline;
// called before it, the shadow would itself be outlined.
void Canvas::ShadowBehind(float dx, float dy, float blur, Color color) {
    if (pixels_.empty()) return;
    std::vector<float> a(pixels_.size(), 0.0f);
    int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < height_; ++y) {
        // Each pixel looks back by the offset to the one that casts on it; sources outside the
        // canvas leave it at zero.
        int sy = y - oy;
        if (sy < 0 || sy >= height_) continue;
        for (int x = 0; x < width_; ++x) {
            int sx = x - ox;
            if (sx < 0 || sx >= width_) continue;
            a[static_cast<std::size_t>(y) * width_ + x] =
                Unpack(pixels_[static_cast<std::size_t>(sy) * width_ + sx]).a / 255.0f;
        }
    }
    // Two box passes each way: a soft enough falloff for a drop shadow.
    int r = std::max(0, static_cast<int>(std::lround(blur / 2.0f)));
    // One pass spreads r pixels, so two reach about the full blur: a blur of 6 gives r = 3 and a
    // reach of 6.
    for (int pass = 0; pass < 2; ++pass) {
        BoxPass(a, width_, height_, r, true);
        BoxPass(a, width_, height_, r, false);
    }
    Composite(a, color);
}

void Canvas::Blit(const Sprite& sprite, float x, float y, float scale, float opacity) {
    if (sprite.width <= 0 || sprite.height <= 0 || scale <= 0.0f) return;
    const std::vector<std::uint32_t>& pixels = sprite.Pixels();
    // A sprite with fewer pixels than its size calls for is skipped, which keeps texel reads
    // within the array.
    if (pixels.size() < static_cast<std::size_t>(sprite.width) * sprite.height) return;
    int x0 = std::max(0, static_cast<int>(std::floor(x)));
    int y0 = std::max(0, static_cast<int>(std::floor(y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(x + sprite.width * scale)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(y + sprite.height * scale)));
    auto texel = [&](int tx, int ty) {
        // Clamping repeats the border texels, so sampling just past the edge neither leaves the
        // array nor fades out.
        tx = std::clamp(tx, 0, sprite.width - 1);
        ty = std::clamp(ty, 0, sprite.height - 1);
        return Unpack(pixels[static_cast<std::size_t>(ty) * sprite.width + tx]);
    };
    for (int py = y0; py < y1; ++py) {
        // Maps pixel centres to texel centres. With y = 10 and scale 2, row 10 gives 0.5 / 2 - 0.5
        // = -0.25, so ty is -1 and fy 0.75, and the clamp makes both rows texel row 0.
        float sy = (static_cast<float>(py) + 0.5f - y) / scale - 0.5f;
        int ty = static_cast<int>(std::floor(sy));
        float fy = sy - static_cast<float>(ty);
        for (int px = x0; px < x1; ++px) {
            float sx = (static_cast<float>(px) + 0.5f - x) / scale - 0.5f;
            // Texel centres lie on whole numbers, so the sprite's own edges are half a texel
            // beyond the first and last.
            if (sx < -0.5f || sy < -0.5f || sx > sprite.width - 0.5f || sy > sprite.height - 0.5f)
                continue;
            int tx = static_cast<int>(std::floor(sx));
            float fx = sx - static_cast<float>(tx);
            // Premultiplied bilinear so transparent texels don't bleed black.
            if ((texel(tx, ty).a | texel(tx + 1, ty).a | texel(tx, ty + 1).a |
                 texel(tx + 1, ty + 1).a) == 0)
                continue;
            float acc[4] = {0, 0, 0, 0};
            const int ox[4] = {0, 1, 0, 1}, oy[4] = {0, 0, 1, 1};
            const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            for (int k = 0; k < 4; ++k) {
                Color c = texel(tx + ox[k], ty + oy[k]);
                // Colour counts in proportion to alpha. Halfway between opaque red and a clear
                // texel, acc[0] / acc[3] is still 255 and only the alpha drops to half.
                float a = c.a * wt[k];
                acc[0] += c.r * a;
                acc[1] += c.g * a;
                acc[2] += c.b * a;
                acc[3] += a;
            }
            // Drops samples that are practically invisible and keeps the divisions below away from
            // zero.
            if (acc[3] <= 0.5f) continue;
            Color c(ToByte(acc[0] / acc[3]), ToByte(acc[1] / acc[3]), ToByte(acc[2] / acc[3]), 255);
            // The sampled alpha is passed as coverage with an opaque colour, so it is not applied
            // twice.
            float cov = acc[3] / 255.0f * opacity;
            if (!clip_.empty()) cov *= clip_[static_cast<std::size_t>(py) * width_ + px] / 255.0f;
            BlendOver(pixels_[static_cast<std::size_t>(py) * width_ + px], c, cov);
        }
    }
}

// Positions outside the canvas read as transparent black, so callers may probe past the edges.
Color Canvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    return Unpack(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

Sprite Canvas::TakeSprite(std::string name) {
    Sprite s;
    s.name = std::move(name);
    s.width = width_;
    s.height = height_;
    // The pixels are moved, not copied. The canvas is left at size 0 by 0 without a clip, so later
    // drawing on it changes nothing.
    s.pixels = std::move(pixels_);
    pixels_.clear();
    clip_.clear();
    width_ = height_ = 0;
    return s;
}

}  // namespace engine
