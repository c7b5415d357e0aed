/*
 * While g_recording is set, the __wrap_ functions append what they are asked to draw to g_ops,
 * then call the matching __real_ function with the caller's own arguments, so the frame is drawn
 * as usual. Texture copies pass through RecordCopy, which works out the four corners itself.
 * Replay walks a list of Ops in order and calls the __real_ functions directly, so a replay is
 * never recorded. The including benchmark sets g_recording around the frame it wants and empties
 * g_ops before another recording, as nothing here does either.
 */
#pragma once
// Records one frame's SDL drawing calls so a benchmark can replay them bare. The
// renderer's entry points are wrapped at link time (see CMakeLists.txt): include in
// exactly one .cpp of a benchmark executable linked with those wraps. Every texture
// copy is recorded as the two textured triangles it is, so a replay is nothing but
// SDL_RenderGeometry, fills, clears and clips.
#include <SDL.h>

#include <cmath>
#include <vector>

namespace bench_support {

// ---- Recording of one frame's SDL drawing.

struct Op {
    // Decides which fields Replay reads: Clear uses color, Clip uses clipped and clip, Fill uses
    // blend, color and rect, and Geometry uses the texture, vertices and indices. The other fields
    // keep their defaults.
    enum class Kind { Clear, Clip, Fill, Geometry } kind = Kind::Geometry;
    // Borrowed, not owned: the texture must still exist when the op is replayed. Null means
    // untextured geometry.
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{};     // clear and fill colour
    SDL_FRect rect{};      // fill
    bool clipped = false;  // clip set (else cleared)
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    // Empty when the call had no index array; the vertices are then taken in order, three to a
    // triangle.
    std::vector<int> indices;
};

bool g_recording = false;
std::vector<Op> g_ops;

// The draw colour is renderer state and not an argument of the fill and clear calls, so it has to
// be read at the moment of the call, before later drawing changes it.
SDL_Color DrawColor(SDL_Renderer* r) {
    SDL_Color c;
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A texture copy as the quad of two triangles SDL itself would draw, texture colour and
// alpha modulation folded into the vertex colours.
void RecordCopy(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst,
                double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    // Starting from 1 keeps the divisions below defined if the query fails and leaves the sizes
    // untouched.
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
    // Source pixels become fractions of the texture: in one 64 pixels wide, a source with x 16 and
    // w 32 gives u from 0.25 to 0.75.
    float u0 = static_cast<float>(s.x) / tw, u1 = static_cast<float>(s.x + s.w) / tw;
    float v0 = static_cast<float>(s.y) / th, v1 = static_cast<float>(s.y + s.h) / th;
    // A flip swaps texture coordinates and leaves the corners alone, so the rectangle and its
    // rotation stay the same and only the picture is mirrored.
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    // The pivot is measured from the top left corner of dst, and null means the middle, as in
    // SDL's own rotated copies.
    SDL_FPoint c = centre ? *centre : SDL_FPoint{dst.w * 0.5f, dst.h * 0.5f};
    float rad = static_cast<float>(angle * M_PI / 180.0), cs = std::cos(rad), sn = std::sin(rad);
    // Corners run from the top left to the top right, bottom right and bottom left. The texture
    // coordinates below must keep this order, or the picture is twisted.
    const float xs[4] = {0, dst.w, dst.w, 0}, ys[4] = {0, 0, dst.h, dst.h};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    Op op;
    op.texture = tex;
    SDL_GetTextureBlendMode(tex, &op.blend);
    for (int i = 0; i < 4; ++i) {
        float x = xs[i] - c.x, y = ys[i] - c.y;
        SDL_Vertex v;
        // Rotates the corner about the pivot, then moves it into place; with y pointing down, a
        // positive angle turns clockwise. For dst {100, 50, 40, 20} at 90 degrees the pivot offset
        // is (20, 10), so the top left corner starts at (-20, -10) and lands on (130, 40).
        v.position = SDL_FPoint{dst.x + c.x + x * cs - y * sn, dst.y + c.y + x * sn + y * cs};
        v.color = SDL_Color{r, g, b, a};
        v.tex_coord = SDL_FPoint{us[i], vs[i]};
        op.vertices.push_back(v);
    }
    // Both triangles share the diagonal from corner 0 to corner 2, so together they cover the quad
    // once.
    op.indices = {0, 1, 2, 0, 2, 3};
    g_ops.push_back(std::move(op));
    (void)renderer;
}

// A null rectangle means the whole target to SDL, so it is written out as the renderer's output
// size and the op needs no null case.
SDL_FRect ToF(const SDL_Rect* r, SDL_Renderer* renderer) {
    if (r) return SDL_FRect{float(r->x), float(r->y), float(r->w), float(r->h)};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return SDL_FRect{0, 0, float(w), float(h)};
}

}  // namespace bench_support

// The wrapped entry points: pass through, and note the call while recording.
extern "C" {
// With the linker's wrap option, calls to SDL_X arrive at __wrap_SDL_X, and __real_SDL_X names
// SDL's own function. C linkage carries no parameter types, so these declarations must match SDL's
// by hand.
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyEx(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                            const SDL_Point*, SDL_RendererFlip);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);

int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n,
                              const int* idx, int m) {
    // A call without vertices leaves no op, but it still reaches SDL below, so the caller gets the
    // same result as without recording.
    if (bench_support::g_recording && n > 0) {
        bench_support::Op op;
        op.texture = t;
        // SDL blends textured geometry by the texture's mode and untextured geometry by the
        // renderer's draw mode, so the mode is read from whichever applies.
        if (t) {
            SDL_GetTextureBlendMode(t, &op.blend);
        } else {
            SDL_GetRenderDrawBlendMode(r, &op.blend);
        }
        // Copied, because the caller may reuse or free its arrays as soon as the call returns.
        op.vertices.assign(v, v + n);
        if (idx) op.indices.assign(idx, idx + m);
        // (no texture modulation here: the software renderer ignores it for geometry)
        bench_support::g_ops.push_back(std::move(op));
    }
    return __real_SDL_RenderGeometry(r, t, v, n, idx, m);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d) {
    if (bench_support::g_recording)
        bench_support::RecordCopy(r, t, s, bench_support::ToF(d, r), 0, nullptr, SDL_FLIP_NONE);
    return __real_SDL_RenderCopy(r, t, s, d);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d) {
    if (bench_support::g_recording)
        bench_support::RecordCopy(r, t, s, d ? *d : bench_support::ToF(nullptr, r), 0, nullptr,
                                  SDL_FLIP_NONE);
    return __real_SDL_RenderCopyF(r, t, s, d);
}
int __wrap_SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d,
                            double angle, const SDL_Point* c, SDL_RendererFlip f) {
    if (bench_support::g_recording) {
        // The null test is repeated in the call below: a missing pivot must reach RecordCopy as
        // null to mean the middle, since a zero point would mean the top left corner.
        SDL_FPoint fc = c ? SDL_FPoint{float(c->x), float(c->y)} : SDL_FPoint{};
        bench_support::RecordCopy(r, t, s, bench_support::ToF(d, r), angle, c ? &fc : nullptr, f);
    }
    return __real_SDL_RenderCopyEx(r, t, s, d, angle, c, f);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d,
                             double angle, const SDL_FPoint* c, SDL_RendererFlip f) {
    if (bench_support::g_recording)
        bench_support::RecordCopy(r, t, s, d ? *d : bench_support::ToF(nullptr, r), angle, c, f);
    return __real_SDL_RenderCopyExF(r, t, s, d, angle, c, f);
}
int __wrap_SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (bench_support::g_recording) {
        // Flat rectangles stay rectangles: the renderer fills those without the
        // triangle rasterizer, and so does the replay.
        bench_support::Op op;
        op.kind = bench_support::Op::Kind::Fill;
        SDL_GetRenderDrawBlendMode(r, &op.blend);
        op.color = bench_support::DrawColor(r);
        op.rect = bench_support::ToF(rect, r);
        bench_support::g_ops.push_back(op);
    }
    return __real_SDL_RenderFillRect(r, rect);
}
int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    if (bench_support::g_recording) {
        bench_support::Op op;
        op.kind = bench_support::Op::Kind::Fill;
        SDL_GetRenderDrawBlendMode(r, &op.blend);
        op.color = bench_support::DrawColor(r);
        op.rect = rect ? *rect : bench_support::ToF(nullptr, r);
        bench_support::g_ops.push_back(op);
    }
    return __real_SDL_RenderFillRectF(r, rect);
}
int __real_SDL_RenderFillRects(SDL_Renderer*, const SDL_Rect*, int);
// Each rectangle becomes its own Fill op, as Replay has no op for a batch. One op is reused for
// all of them because the colour and blend mode cannot change within the call.
int __wrap_SDL_RenderFillRects(SDL_Renderer* r, const SDL_Rect* rects, int n) {
    if (bench_support::g_recording) {
        bench_support::Op op;
        op.kind = bench_support::Op::Kind::Fill;
        SDL_GetRenderDrawBlendMode(r, &op.blend);
        op.color = bench_support::DrawColor(r);
        for (int i = 0; i < n; ++i) {
            op.rect = bench_support::ToF(&rects[i], r);
            bench_support::g_ops.push_back(op);
        }
    }
    return __real_SDL_RenderFillRects(r, rects, n);
}
int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    if (bench_support::g_recording) {
        bench_support::Op op;
        op.kind = bench_support::Op::Kind::Clear;
        // No blend mode is noted, since a clear overwrites the target instead of blending with it.
        op.color = bench_support::DrawColor(r);
        bench_support::g_ops.push_back(op);
    }
    return __real_SDL_RenderClear(r);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (bench_support::g_recording) {
        bench_support::Op op;
        op.kind = bench_support::Op::Kind::Clip;
        // Null switches clipping off, which no rectangle value can express, hence the separate
        // flag.
        op.clipped = rect != nullptr;
        if (rect) op.clip = *rect;
        bench_support::g_ops.push_back(op);
    }
    return __real_SDL_RenderSetClipRect(r, rect);
}
}

namespace bench_support {

// The bare loop: the recorded frame as plain geometry calls (and flat fills).
void Replay(SDL_Renderer* r, const std::vector<Op>& ops) {
    // Order matters: later ops paint over earlier ones, and a clip holds until the next Clip op.
    // The renderer should start with the clip that was in force when recording began, as that is
    // not in the list, and it is left with the last op's colour, blend mode and clip.
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Kind::Clear:
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                __real_SDL_RenderClear(r);
                break;
            case Op::Kind::Clip:
                __real_SDL_RenderSetClipRect(r, op.clipped ? &op.clip : nullptr);
                break;
            case Op::Kind::Fill:
                SDL_SetRenderDrawBlendMode(r, op.blend);
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                __real_SDL_RenderFillRectF(r, &op.rect);
                break;
            case Op::Kind::Geometry:
                // Textured geometry blends by the mode the texture has at replay time, so op.blend
                // is applied only when there is no texture.
                if (!op.texture) SDL_SetRenderDrawBlendMode(r, op.blend);
                __real_SDL_RenderGeometry(r, op.texture, op.vertices.data(),
                                          static_cast<int>(op.vertices.size()),
                                          op.indices.empty() ? nullptr : op.indices.data(),
                                          static_cast<int>(op.indices.size()));
                break;
        }
    }
}

}  // namespace bench_support
