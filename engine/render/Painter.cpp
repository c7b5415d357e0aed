/*
 * Turns shapes, gradients, text and sprites given in canvas units into SDL draw calls. CanvasFit
 * maps positions to output pixels, and boxes are rounded there before they reach a flat fill, a
 * generated texture or a geometry batch. Rounded rectangles and shadows share one nine-slice path,
 * while polygons and lines go through triangulation. Sprite, corner and ellipse textures are
 * cached and belong to the current renderer, so they are dropped when it changes. A frame opens
 * with BeginFrame or BeginCoveredFrame, which count it, evict old sprites and reset the clip
 * before anything is drawn.
 */
#include "engine/render/Painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/art/Canvas.hpp"
#include "engine/render/Gradient.hpp"
#include "platform/Log.hpp"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends: a quarter of the way gives about
// 0.16, halfway gives 0.5. The two edges must differ, or the division has no meaning; SoftCorner
// calls this just when blur is above zero.
float SmoothStep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The caller owns the returned texture, and null means SDL could not create it. RGBA32 means the
// bytes lie in memory as r, g, b, a on either byte order, and the rows must be packed with no
// padding, since the pitch is w * 4.
SDL_Texture* UploadRgba(SDL_Renderer* renderer, const std::uint32_t* pixels, int w, int h) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Ear clipping: fine for the handful of corners UI and scenery polygons have.
std::vector<int> Triangulate(const std::vector<PointF>& p) {
    std::vector<int> out;
    int n = static_cast<int>(p.size());
    if (n < 3) return out;
    // Shoelace sum, twice the signed area. Its sign gives the winding: (0,0), (1,0), (1,1) sums to
    // 1, and the same corners backwards to -1.
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const PointF& a = p[static_cast<std::size_t>(i)];
        const PointF& b = p[static_cast<std::size_t>((i + 1) % n)];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> idx(static_cast<std::size_t>(n));
    // A negative winding is walked backwards, so that from here on a positive cross product means
    // a convex corner whichever way the caller listed the points.
    for (int i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = area >= 0 ? i : n - 1 - i;
    auto cross = [](PointF a, PointF b, PointF c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    int guard = 0;
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int ia = idx[static_cast<std::size_t>((i + m - 1) % m)];
            int ib = idx[static_cast<std::size_t>(i)];
            int ic = idx[static_cast<std::size_t>((i + 1) % m)];
            PointF a = p[static_cast<std::size_t>(ia)], b = p[static_cast<std::size_t>(ib)],
                   c = p[static_cast<std::size_t>(ic)];
            // Zero is refused too: three corners on one line would make an ear without area.
            if (cross(a, b, c) <= 0.0f) continue;  // reflex corner
            bool inside = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                PointF q = p[static_cast<std::size_t>(j)];
                // Points on an edge count as inside, so an ear that merely touches another corner
                // is put off until that corner is gone.
                if (cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Dropping the ear's tip joins its two neighbours. The scan must then start over,
            // because m and the indices around i no longer match the list.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate input: draw what we have
    }
    // The last three corners need no test. A triangle comes straight here, and a simple polygon of
    // n corners ends up as n - 2 triangles.
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace

// Neither pointer is owned: the destructor releases textures and leaves the renderer and the text
// renderer alone.
Painter::Painter(SDL_Renderer* renderer, TextRenderer* text) : renderer_(renderer), text_(text) {
    if (text_) text_->SetRenderer(renderer_);
}

Painter::~Painter() {
    ClearTextures();
}

// Must run while the renderer that made the textures still exists, because SDL frees a renderer's
// textures along with it. The fitted text answers stay, as they hold sizes and strings rather than
// textures.
void Painter::ClearTextures() {
    for (auto& [s, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sprites_.clear();
    spriteBytes_ = 0;
    for (auto& [k, t] : corners_)
        if (t.first) SDL_DestroyTexture(t.first);
    corners_.clear();
    for (auto& [k, t] : ellipses_)
        if (t) SDL_DestroyTexture(t);
    ellipses_.clear();
}

void Painter::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    // Comes before the pointer changes, since the cached textures are of no use to another
    // renderer.
    ClearTextures();
    renderer_ = renderer;
    if (text_) text_->SetRenderer(renderer_);
}

void Painter::SetTextRenderer(TextRenderer* text) {
    text_ = text;
    if (text_) text_->SetRenderer(renderer_);
}

// Clips are stored in canvas units, so a new fit just needs them converted again. Corner and
// ellipse textures are keyed by pixel size and stay valid.
void Painter::SetFit(const CanvasFit& fit) {
    fit_ = fit;
    ApplyClip();
}

Painter::PixelBox Painter::ToPixels(RectF r) const {
    // Whole pixels: pieces of one shape then meet without seams or overlaps.
    PixelBox b;
    b.x0 = static_cast<int>(std::lround(fit_.ToOutputX(r.x)));
    b.y0 = static_cast<int>(std::lround(fit_.ToOutputY(r.y)));
    // The far edge is rounded from its own position, not from a rounded width. If one box ends and
    // the next begins at output 1.5, both round to 2 and they meet exactly.
    b.x1 = static_cast<int>(std::lround(fit_.ToOutputX(r.x + r.w)));
    b.y1 = static_cast<int>(std::lround(fit_.ToOutputY(r.y + r.h)));
    return b;
}

// Ages are copied to a separate list first because Forget erases from sprites_, which must not
// happen while iterating over it.
void Painter::EvictSprites() {
    if (spriteBytes_ <= spriteBudget_) return;
    std::vector<std::pair<std::uint64_t, const Sprite*>> byAge;
    for (const auto& [sprite, t] : sprites_) byAge.emplace_back(t.lastFrame, sprite);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [frame, sprite] : byAge) {
        // Stops as soon as the total fits. With the 12 MiB default, four 1024 x 1024 sprites take
        // 16 MiB, so dropping the one unused for longest is enough.
        if (spriteBytes_ <= spriteBudget_) break;
        Forget(sprite);
    }
}

// Clears the whole output in the bar colour and then paints the canvas over it, so the bars need
// no geometry of their own. The clip goes on last.
void Painter::BeginFrame(Color background, Color bars) {
    if (!StartFrame()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    CanvasFit::PixelRect c = fit_.CanvasPixels();
    SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &rect);
    ApplyClip();
}

// Canvas pixels keep whatever they held before, so the caller has to paint all of them.
void Painter::BeginCoveredFrame(Color bars) {
    if (!StartFrame()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const CanvasFit::PixelRect c = fit_.CanvasPixels();
    // Above and below the canvas, then beside it.
    const SDL_Rect sides[4] = {{0, 0, w, c.y},
                               {0, c.y + c.h, w, h - c.y - c.h},
                               {0, c.y, c.x, c.h},
                               {c.x + c.w, c.y, w - c.x - c.w, c.h}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    // Bars without area are skipped. In a 1000 x 1000 output with a 600 x 1000 canvas at x = 200,
    // the top and bottom bars have no height and two side bars of 200 x 1000 remain.
    for (const SDL_Rect& bar : sides)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    ApplyClip();
}

// Returns false without a renderer, which tells the caller to draw nothing.
bool Painter::StartFrame() {
    if (!renderer_) return false;
    ++frame_;
    // Eviction belongs here, before the frame's first draw: later on it could drop a texture that
    // the frame has already fetched.
    EvictSprites();
    // Clips left over from an unfinished frame do not leak into this one.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void Painter::ApplyClip() {
    if (!renderer_) return;
    CanvasFit::PixelRect c = fit_.CanvasPixels();
    int x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    // The intersection is rebuilt from the whole stack each time, so popping needs no saved state.
    // Clips spanning 100..400 and 300..500 leave 300..400, and nothing reaches beyond the canvas.
    for (const RectF& r : clips_) {
        PixelBox b = ToPixels(r);
        x0 = std::max(x0, b.x0);
        y0 = std::max(y0, b.y0);
        x1 = std::min(x1, b.x1);
        y1 = std::min(y1, b.y1);
    }
    // An empty clip must hide everything; SDL reads a zero-size rectangle as "no clip",
    // so park a one-pixel clip outside the output instead.
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void Painter::PushClip(RectF r) {
    clips_.push_back(r);
    ApplyClip();
}

// Popping an empty stack is harmless: the clip goes back to the canvas.
void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// Takes output pixels, already rounded. The blend mode is set on each call because it is renderer
// state that other draws change.
void Painter::FillPixels(int x, int y, int w, int h, Color color) {
    if (w <= 0 || h <= 0 || color.a == 0) return;
    // Opaque fills skip blending: a straight copy in the software renderer.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(renderer_, &rect);
}

void Painter::FillRect(RectF r, Color color) {
    if (!renderer_) return;
    PixelBox b = ToPixels(r);
    FillPixels(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, color);
}

SDL_Texture* Painter::SoftCorner(int radius, int blur, int& extent) {
    // A small square holding the four corners of a rounded rectangle; the middle
    // row and column are one texel wide and get stretched over the sides.
    std::uint32_t key =
        (static_cast<std::uint32_t>(radius) << 16) | static_cast<std::uint32_t>(blur);
    // The key holds the radius in the upper 16 bits and the blur in the lower 16, both in output
    // pixels; radius 12 with blur 4 gives 786436. A blur of 65536 or more would run into the
    // radius.
    auto it = corners_.find(key);
    if (it != corners_.end()) {
        extent = it->second.second;
        return it->second.first;
    }
    // A corner needs the fade outside the edge plus the larger of the radius and the fade inside
    // it. Radius 12 with blur 4 gives E = 16 and a texture 33 texels wide.
    int E = blur + std::max(radius, blur);
    int S = 2 * E + 1;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(S) * S);
    // The shape's edge lies blur texels inside the texture's edge, which leaves room for the outer
    // fade: 16.5 - 4 = 12.5 in the same example.
    float half = static_cast<float>(S) * 0.5f - static_cast<float>(blur);
    float r = static_cast<float>(radius);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            // Signed distance to a rounded box: qx and qy measure how far the texel centre lies
            // past the straight part of each side, and sd comes out negative inside, zero on the
            // edge and positive outside.
            float qx = std::fabs(static_cast<float>(x) + 0.5f - S * 0.5f) - (half - r);
            float qy = std::fabs(static_cast<float>(y) + 0.5f - S * 0.5f) - (half - r);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float sd = outside + std::min(std::max(qx, qy), 0.0f) - r;
            // A soft edge fades over blur texels to either side of the outline and is half covered
            // on it. A sharp one fades within a single texel, which is the anti-aliasing.
            float a = blur > 0 ? 1.0f - SmoothStep(-static_cast<float>(blur),
                                                   static_cast<float>(blur), sd)
                               : std::clamp(0.5f - sd, 0.0f, 1.0f);
            // The texture is white with the shape in alpha, so the vertex colours can tint one
            // cached corner any way they like.
            std::uint8_t bytes[4] = {255, 255, 255,
                                     static_cast<std::uint8_t>(std::lround(a * 255.0f))};
            std::memcpy(&px[static_cast<std::size_t>(y) * S + x], bytes, 4);
        }
    }
    SDL_Texture* t = UploadRgba(renderer_, px.data(), S, S);
    // The cache is emptied after the new texture is made but before it is stored, so the one being
    // returned survives.
    if (corners_.size() > 96) {
        for (auto& [k, v] : corners_)
            if (v.first) SDL_DestroyTexture(v.first);
        corners_.clear();
    }
    corners_[key] = {t, E};
    extent = E;
    return t;
}

// The box must already include the outer fade, as Shadow arranges. Radius and blur are in output
// pixels and are reduced until the corners fit.
void Painter::NineSlice(PixelBox box, int radius, int blur, Color top, Color bottom) {
    int W = box.x1 - box.x0, H = box.y1 - box.y0;
    if (W <= 0 || H <= 0) return;
    // The largest corner that still leaves a middle row and column of at least one pixel.
    int emax = (std::min(W, H) - 1) / 2;
    radius = std::max(radius, 0);
    // A corner takes at least twice the blur, hence emax / 2. For a 20 x 20 box emax is 9, so blur
    // 6 becomes 4, radius 12 then becomes 5, and E is 4 + 5 = 9.
    blur = std::clamp(blur, 0, emax / 2);
    if (blur + std::max(radius, blur) > emax) radius = std::max(0, emax - blur);
    int E = 0;
    SDL_Texture* tex = SoftCorner(radius, blur, E);
    if (!tex) return;
    const float S = static_cast<float>(2 * E + 1);
    const float xs[4] = {static_cast<float>(box.x0), static_cast<float>(box.x0 + E),
                         static_cast<float>(box.x1 - E), static_cast<float>(box.x1)};
    const float ys[4] = {static_cast<float>(box.y0), static_cast<float>(box.y0 + E),
                         static_cast<float>(box.y1 - E), static_cast<float>(box.y1)};
    // The two inner values bracket the single middle texel, so stretching the sides repeats that
    // texel without pulling in the corner.
    const float uv[4] = {0.0f, E / S, (E + 1) / S, 1.0f};
    auto colorAt = [&](float y) {
        return ToSdl(MixColors(top, bottom, (y - static_cast<float>(box.y0)) / static_cast<float>(H)));
    };
    // The pieces that need the texture: the four corners always, the four sides only
    // when soft. Each is one quad; a sharp shape's sides and every centre are opaque in
    // the texture, so flat rectangles (far cheaper in software) cover them below.
    const bool sharp = blur == 0;
    std::vector<SDL_Vertex> v;
    v.reserve(9 * 6);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            bool corner = i != 1 && j != 1;
            if (!corner && (sharp || (i == 1 && j == 1))) continue;
            // Colours differ between the top and bottom of a quad, so the gradient runs on through
            // the textured pieces.
            SDL_Color ca = colorAt(ys[j]), cb = colorAt(ys[j + 1]);
            SDL_Vertex q[4] = {
                {SDL_FPoint{xs[i], ys[j]}, ca, SDL_FPoint{uv[i], uv[j]}},
                {SDL_FPoint{xs[i + 1], ys[j]}, ca, SDL_FPoint{uv[i + 1], uv[j]}},
                {SDL_FPoint{xs[i + 1], ys[j + 1]}, cb, SDL_FPoint{uv[i + 1], uv[j + 1]}},
                {SDL_FPoint{xs[i], ys[j + 1]}, cb, SDL_FPoint{uv[i], uv[j + 1]}}};
            for (int t : {0, 1, 2, 0, 2, 3}) v.push_back(q[t]);
        }
    }
    if (!v.empty())
        SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
    // Flat parts, in strips where the gradient steps.
    std::vector<int> cuts = GradientCuts(box.y0, box.y1, top, bottom);
    // Cutting at the slice borders as well keeps each strip wholly inside the corner rows or
    // wholly inside the middle rows, which the test below relies on.
    cuts.push_back(box.y0 + E);
    cuts.push_back(box.y1 - E);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        int ya = cuts[k], yb = cuts[k + 1];
        // A strip takes the gradient's colour at its centre: rows 40 to 60 of a 100-pixel box use
        // 0.5.
        Color c =
            MixColors(top, bottom, (static_cast<float>(ya + yb) * 0.5f - box.y0) / static_cast<float>(H));
        // A sharp middle strip spans the full width. Soft middle strips and sharp top or bottom
        // strips leave out E pixels at either end, which the quads cover. Soft top and bottom
        // strips are skipped, being fully textured already. Drawing a strip twice would darken
        // translucent colours.
        bool middle = ya >= box.y0 + E && yb <= box.y1 - E;
        if (middle && sharp) {
            FillPixels(box.x0, ya, W, yb - ya, c);
        } else if (middle || sharp) {
            FillPixels(box.x0 + E, ya, W - 2 * E, yb - ya, c);
        }
    }
}

void Painter::FillRoundedRect(RectF r, float radius, Color color) {
    FillRoundedRect(r, radius, color, color);
}

void Painter::FillRoundedRect(RectF r, float radius, Color top, Color bottom) {
    if (!renderer_ || (top.a == 0 && bottom.a == 0)) return;
    int rad = static_cast<int>(std::lround(radius * fit_.Scale()));
    NineSlice(ToPixels(r), rad, 0, top, bottom);
}

void Painter::Shadow(RectF r, float radius, float blur, Color color) {
    if (!renderer_ || color.a == 0) return;
    // At least one pixel, because a blur of zero would make NineSlice draw a sharp shape.
    int b = std::max(1, static_cast<int>(std::lround(blur * fit_.Scale())));
    int rad = static_cast<int>(std::lround(radius * fit_.Scale()));
    PixelBox box = ToPixels(r);
    // Growing the box by the blur puts the half-strength line back on the edge of r, as SoftCorner
    // insets its outline by the same amount. This holds while NineSlice does not have to reduce
    // the blur.
    box.x0 -= b;
    box.y0 -= b;
    box.x1 += b;
    box.y1 += b;
    NineSlice(box, rad, b, color, color);
}

// Drawn in white at the exact pixel size, so the copy is not scaled and one texture serves all
// colours. Width and height fill the two halves of the key.
SDL_Texture* Painter::EllipseTexture(int w, int h) {
    std::uint64_t key = (static_cast<std::uint64_t>(w) << 32) | static_cast<std::uint32_t>(h);
    auto it = ellipses_.find(key);
    if (it != ellipses_.end()) return it->second;
    Canvas canvas(w, h);
    canvas.FillEllipse(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, Paint::Flat(Color(255, 255, 255)));
    SDL_Texture* t = UploadRgba(renderer_, canvas.Pixels().data(), w, h);
    if (ellipses_.size() > 128) {
        for (auto& [k, v] : ellipses_)
            if (v) SDL_DestroyTexture(v);
        ellipses_.clear();
    }
    ellipses_[key] = t;
    return t;
}

void Painter::FillEllipse(RectF r, Color color) {
    if (!renderer_ || color.a == 0) return;
    PixelBox b = ToPixels(r);
    int w = b.x1 - b.x0, h = b.y1 - b.y0;
    if (w <= 0 || h <= 0) return;
    SDL_Texture* t = EllipseTexture(w, h);
    if (!t) return;
    // The tint stays on the shared texture after the draw, so colour and alpha have to be set
    // again for each ellipse.
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_Rect dst{b.x0, b.y0, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

void Painter::FillCircle(float cx, float cy, float radius, Color color) {
    FillEllipse(RectF{cx - radius, cy - radius, radius * 2, radius * 2}, color);
}

void Painter::FillPolygon(const std::vector<PointF>& points, Color color) {
    if (!renderer_ || points.size() < 3) return;
    std::vector<int> tris = Triangulate(points);
    std::vector<Vertex> v;
    v.reserve(points.size());
    for (const PointF& p : points) v.push_back(Vertex{p.x, p.y, color, 0, 0});
    Triangles(v, tris);
}

// Builds a rectangle around the segment by stepping half the width along its normal. From (0,0) to
// (10,0) with width 4 the corners lie at y = 2 and y = -2. The ends are cut flush with a and b.
void Painter::Line(PointF a, PointF b, float width, Color color) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::hypot(dx, dy);
    // A segment without length has no direction, and the division below would fail.
    if (len <= 0.0f) return;
    float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    FillPolygon(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        color);
}

void Painter::VerticalGradient(RectF r, Color top, Color bottom) {
    if (!renderer_) return;
    PixelBox b = ToPixels(r);
    FillVerticalGradient(renderer_, SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, top, bottom);
}

void Painter::HorizontalGradient(RectF r, Color left, Color right) {
    if (!renderer_) return;
    PixelBox b = ToPixels(r);
    // Also keeps W above zero for the division in the loop.
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    std::vector<int> cuts = GradientCuts(b.x0, b.x1, left, right);
    const float W = static_cast<float>(b.x1 - b.x0);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        Color c = MixColors(left, right, (static_cast<float>(cuts[k] + cuts[k + 1]) * 0.5f - b.x0) / W);
        FillPixels(cuts[k], b.y0, cuts[k + 1] - cuts[k], b.y1 - b.y0, c);
    }
}

// With an empty index list the vertices are used in order, three to a triangle.
void Painter::Triangles(const std::vector<Vertex>& vertices, const Sprite* texture) {
    Triangles(vertices, {}, texture);
}

void Painter::Triangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                        const Sprite* texture) {
    if (!renderer_ || vertices.empty()) return;
    SDL_Texture* tex = texture ? TextureFor(*texture) : nullptr;
    std::vector<SDL_Vertex> v(vertices.size());
    bool opaque = true;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& s = vertices[i];
        // One translucent vertex is enough to require blending, since alpha is interpolated across
        // the triangle.
        opaque = opaque && s.color.a == 255;
        // SDL drops the whole call for coordinates outside 0..1; callers tile by
        // splitting geometry, this only guards against float noise.
        v[i] = SDL_Vertex{SDL_FPoint{fit_.ToOutputX(s.x), fit_.ToOutputY(s.y)}, ToSdl(s.color),
                          SDL_FPoint{std::clamp(s.u, 0.0f, 1.0f), std::clamp(s.v, 0.0f, 1.0f)}};
    }
    // Flat triangles blend by the draw mode: opaque ones skip blending, which the
    // software renderer would do through a scratch surface per triangle.
    if (!tex)
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* Painter::TextureFor(const Sprite& sprite) {
    // The upload reads width * height pixels, so a shorter buffer is refused before it can be
    // overrun.
    if (!renderer_ || sprite.width <= 0 || sprite.height <= 0 ||
        sprite.Pixels().size() < static_cast<std::size_t>(sprite.width) * sprite.height)
        return nullptr;
    SpriteTexture& entry = sprites_[&sprite];
    // Marks the sprite as used in this frame, which puts it last in line for eviction.
    entry.lastFrame = frame_;
    // Compares the buffer's address and the size, not the contents. Pixels edited in place keep
    // the old texture until Forget is called.
    if (entry.texture && entry.pixels == sprite.pixels.data() && entry.width == sprite.width &&
        entry.height == sprite.height)
        return entry.texture;
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        // Must use the entry's old size, before it is overwritten, or the byte count drifts away
        // from what is really held.
        spriteBytes_ -= static_cast<std::size_t>(entry.width) * entry.height * 4;
    }
    entry.texture = UploadRgba(renderer_, sprite.pixels.data(), sprite.width, sprite.height);
    if (!entry.texture) {
        platform::LogWarning("Sprite upload failed for " + sprite.name + ": " + SDL_GetError());
        // The emptied entry adds no bytes, and having no texture it is tried again on the next
        // call.
        entry.width = entry.height = 0;
        entry.pixels = nullptr;
        return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.pixels = sprite.pixels.data();
    entry.width = sprite.width;
    entry.height = sprite.height;
    spriteBytes_ += static_cast<std::size_t>(sprite.width) * sprite.height * 4;
    return entry.texture;
}

// Uses the pointer purely as a key and does not read the sprite, so it also works for one already
// destroyed.
void Painter::Forget(const Sprite* sprite) {
    auto it = sprites_.find(sprite);
    if (it == sprites_.end()) return;
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        spriteBytes_ -= static_cast<std::size_t>(it->second.width) * it->second.height * 4;
    }
    sprites_.erase(it);
}

void Painter::DrawSprite(const Sprite& sprite, RectF dst, const SpriteStyle& style) {
    if (!renderer_) return;
    float fill = std::clamp(style.fill, 0.0f, 1.0f);
    if (fill <= 0.0f || style.alpha <= 0.0f) return;
    SDL_Texture* tex = TextureFor(sprite);
    if (!tex) return;
    if (style.keepAspect) {
        // A 200 x 100 sprite in a 300 x 300 box has sa = 2, wider than the box, so the width stays
        // 300, the height becomes 150 and the picture moves down by 75.
        float sa = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
        float w = dst.w, h = dst.h;
        if (w / std::max(h, 1e-6f) > sa) {
            w = h * sa;
        } else {
            h = w / sa;
        }
        dst = RectF{dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    SDL_Rect src{0, 0, sprite.width, sprite.height};
    if (fill < 1.0f) {
        if (style.fillMethod == SpriteStyle::Fill::Horizontal) {
            // Source and destination shrink by the same fraction, so the picture is cut off rather
            // than squeezed. At least one texel remains for very small fills.
            src.w = std::max(1, static_cast<int>(std::lround(sprite.width * fill)));
            // Flipping happens after the crop, so the source's right end is what shows at the left
            // of a mirrored sprite.
            if (style.flipX) src.x = sprite.width - src.w;
            dst.w *= fill;
        } else {
            src.h = std::max(1, static_cast<int>(std::lround(sprite.height * fill)));
            src.y = sprite.height - src.h;
            // Moves the top down by the hidden part so that the bottom stays put: a height of 100
            // at fill 0.25 starts 75 lower and is 25 high.
            dst.y += dst.h * (1.0f - fill);
            dst.h *= fill;
        }
    }
    // Not rounded to whole pixels, unlike the boxes of shapes, so a sprite can move by fractions
    // of a pixel.
    SDL_FRect out{fit_.ToOutputX(dst.x), fit_.ToOutputY(dst.y), dst.w * fit_.Scale(),
                  dst.h * fit_.Scale()};
    SDL_SetTextureColorMod(tex, style.tint.r, style.tint.g, style.tint.b);
    SDL_SetTextureAlphaMod(
        tex,
        static_cast<std::uint8_t>(std::lround(std::clamp(style.alpha, 0.0f, 1.0f) * style.tint.a)));
    SDL_RenderCopyExF(renderer_, tex, &src, &out, 0.0, nullptr,
                      style.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

TextRenderer::Size Painter::MeasureText(const std::string& text, const TextStyle& style) {
    if (!text_) return {};
    return text_->Measure(text, style, fit_.Scale());
}

FittedText Painter::FitText(const std::string& text, RectF box, const TextStyle& style) {
    const float scale = fit_.Scale();
    // Without a text renderer or a usable scale nothing can be measured, and 1 / scale below would
    // be undefined, so the text comes back as styled.
    if (!text_ || scale <= 0.0f) return {text, style.size, style.wrapWidth};
    char buf[96];
    // The separators keep neighbouring numbers from running together, such as 1 and 23 against 12
    // and 3. Scale is part of the key because a new output size changes the measurements.
    std::snprintf(buf, sizeof buf, "\x1f%g\x1f%g\x1f%g\x1f%g\x1f%g\x1f", style.size, style.outline,
                  box.w, box.h, scale);
    std::string key = text + buf + style.lang;
    auto it = fitted_.find(key);
    if (it != fitted_.end()) return it->second;
    TextStyle m = style;
    auto measure = [&](const std::string& t, float size, float wrap) {
        m.size = size;
        // The rim shrinks with the letters: size 48 with outline 4, tried at size 24, is measured
        // with outline 2.
        m.outline = style.size > 0 ? style.outline * size / style.size : 0;
        m.wrapWidth = wrap;
        return text_->Measure(t, m, scale);
    };
    // The engine:: prefix is needed because this method hides the free function of the same name.
    // The third box value is the size of one output pixel in canvas units, 2 at scale 0.5.
    FittedText result = engine::FitText(text, style.size, style.outline,
                                        TextBox{box.w, box.h, 1.0f / scale}, measure);
    if (fitted_.size() > 1024) fitted_.clear();
    fitted_.emplace(std::move(key), result);
    return result;
}

void Painter::DrawText(const std::string& text, RectF box, const TextStyle& style,
                       VerticalAlign valign, bool fit, float alpha, float rotation) {
    if (!renderer_ || !text_ || text.empty()) return;
    const float scale = fit_.Scale();
    TextStyle s = style;
    if (fit) s.wrapWidth = 0.0f;  // the fit decides the lines
    TextRenderer::Texture t = text_->Render(text, s, scale);
    // Most labels fit as authored: the picture drawn for them answers that, so they are
    // laid out once.
    if (fit && box.w > 0.0f &&
        !FitsBox({t.width / scale, t.height / scale, t.lines, t.cutWord},
                 TextBox{box.w, box.h, 1.0f / scale})) {
        // Passes the untouched style, not s, whose wrap width was cleared above. The outline is
        // then scaled just as FitText measured it, so the drawn text has the size that was found
        // to fit.
        FittedText f = FitText(text, box, style);
        s.outline = style.size > 0 ? style.outline * f.size / style.size : 0;
        s.size = f.size;
        s.wrapWidth = f.wrapWidth;
        t = text_->Render(f.text, s, scale);
    }
    if (!t.texture) return;
    PixelBox b = ToPixels(box);
    int x = b.x0, y = b.y0;
    // Text wider than the box spills over equally on both sides. In a box from 100 to 300, a width
    // of 80 starts at 160.
    if (s.align == TextAlign::Center) x = (b.x0 + b.x1 - t.width) / 2;
    if (s.align == TextAlign::Right) x = b.x1 - t.width;
    if (valign == VerticalAlign::Middle) y = (b.y0 + b.y1 - t.height) / 2;
    if (valign == VerticalAlign::Bottom) y = b.y1 - t.height;
    SDL_Rect dst{x, y, t.width, t.height};
    // The texture is shared through the cache: fade it for this draw only.
    const bool faded = alpha < 1.0f;
    if (faded)
        SDL_SetTextureAlphaMod(
            t.texture, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
    if (rotation == 0.0f) {
        SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
    } else {
        // SDL takes the pivot relative to the top left of dst. Subtracting x and y turns the text
        // about the box's centre even when it is aligned to one side.
        SDL_Point centre{(b.x0 + b.x1) / 2 - x, (b.y0 + b.y1) / 2 - y};
        SDL_RenderCopyEx(renderer_, t.texture, nullptr, &dst, rotation, &centre, SDL_FLIP_NONE);
    }
    if (faded) SDL_SetTextureAlphaMod(t.texture, 255);
}

}  // namespace engine
