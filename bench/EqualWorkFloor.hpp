#pragma once
// The floor a frame is measured against: a bare SDL program that draws as much as the
// frame's picture holds, its own way. What a picture holds is counted from one recorded
// frame (SdlRecorder.hpp): every distinct triangle and rectangle once, as the part of it
// inside the clip and the output. A shape sent again with the same corners, colours and
// texture adds nothing to the picture, so a frame drawn twice counts once, and so do a
// clear and any fill of the whole output (the floor clears once a frame).
//
// The floor keeps none of the recorded calls: it makes its own textures of the recorded
// sizes, and for every counted triangle one of its own with the same bounding box and
// the same area, packed in rows across the output; rectangles of the recorded sizes and
// colours. It draws the way a plain program does: one blend mode for everything (its
// picture has see-through parts), the untextured triangles in one call, the textured
// ones in one call per texture, each rectangle with its colour.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SdlRecorder.hpp"

namespace bench_support {

struct PictureWork {
    struct Shape {
        float w = 0, h = 0;  // bounding box of the visible part, output pixels
        double area = 0;     // visible area
        SDL_Color color{};   // the first corner's
        bool shaded = false; // corners of different colours
    };
    std::vector<Shape> flat;                                // untextured triangles
    std::map<std::pair<int, int>, std::vector<Shape>> tex;  // by texture size
    std::vector<Shape> rects;
    double TriangleArea() const {
        double a = 0;
        for (const Shape& s : flat) a += s.area;
        for (const auto& [size, list] : tex)
            for (const Shape& s : list) a += s.area;
        return a;
    }
    std::size_t Triangles() const {
        std::size_t n = flat.size();
        for (const auto& [size, list] : tex) n += list.size();
        return n;
    }
    double RectArea() const {
        double a = 0;
        for (const Shape& s : rects) a += s.area;
        return a;
    }
};

namespace floor_detail {

struct P {
    double x, y;
};

// The polygon cut to the box (one edge at a time).
inline std::vector<P> ClipTo(std::vector<P> poly, double x0, double y0, double x1, double y1) {
    auto cut = [&](auto inside, auto cross) {
        std::vector<P> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            P a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](P a, P b, double x) { return P{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](P a, P b, double y) { return P{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    cut([&](P p) { return p.x >= x0; }, [&](P a, P b) { return atX(a, b, x0); });
    cut([&](P p) { return p.x <= x1; }, [&](P a, P b) { return atX(a, b, x1); });
    cut([&](P p) { return p.y >= y0; }, [&](P a, P b) { return atY(a, b, y0); });
    cut([&](P p) { return p.y <= y1; }, [&](P a, P b) { return atY(a, b, y1); });
    return poly;
}

inline bool Visible(const std::vector<P>& poly, PictureWork::Shape& s) {
    if (poly.size() < 3) return false;
    double area = 0, minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
    }
    s.area = std::abs(area) * 0.5;
    s.w = static_cast<float>(maxX - minX);
    s.h = static_cast<float>(maxY - minY);
    return s.area >= 0.5 && s.w >= 1 && s.h >= 1;
}

}  // namespace floor_detail

// What the recorded frame shows, on an output of w x h pixels.
inline PictureWork CountWork(const std::vector<Op>& ops, int w, int h) {
    using floor_detail::P;
    PictureWork work;
    SDL_Rect clip{0, 0, w, h};
    std::set<std::string> seen;
    auto fresh = [&](const void* texture, const void* bytes, std::size_t n) {
        std::string key(reinterpret_cast<const char*>(&texture), sizeof texture);
        key.append(static_cast<const char*>(bytes), n);
        key.append(reinterpret_cast<const char*>(&clip), sizeof clip);
        return seen.insert(key).second;
    };
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Kind::Clear:
                break;
            case Op::Kind::Clip:
                clip = op.clipped ? op.clip : SDL_Rect{0, 0, w, h};
                break;
            case Op::Kind::Fill: {
                struct {
                    SDL_FRect r;
                    SDL_Color c;
                } key{op.rect, op.color};
                if (!fresh(nullptr, &key, sizeof key)) break;
                const double x0 = std::max<double>(op.rect.x, clip.x);
                const double y0 = std::max<double>(op.rect.y, clip.y);
                const double x1 = std::min<double>(op.rect.x + op.rect.w, clip.x + clip.w);
                const double y1 = std::min<double>(op.rect.y + op.rect.h, clip.y + clip.h);
                if (x1 - x0 < 1 || y1 - y0 < 1) break;
                // The whole output: the floor's own clear.
                if ((x1 - x0) * (y1 - y0) >= 0.999 * w * h) break;
                PictureWork::Shape s;
                s.w = static_cast<float>(x1 - x0);
                s.h = static_cast<float>(y1 - y0);
                s.area = (x1 - x0) * (y1 - y0);
                s.color = op.color;
                work.rects.push_back(s);
                break;
            }
            case Op::Kind::Geometry: {
                std::vector<SDL_Vertex> list;
                if (op.indices.empty()) {
                    list = op.vertices;
                } else {
                    for (int i : op.indices) list.push_back(op.vertices[static_cast<std::size_t>(i)]);
                }
                int tw = 0, th = 0;
                if (op.texture) SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th);
                for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
                    if (!fresh(op.texture, &list[t], 3 * sizeof(SDL_Vertex))) continue;
                    std::vector<P> poly;
                    for (int k = 0; k < 3; ++k)
                        poly.push_back(P{list[t + k].position.x, list[t + k].position.y});
                    PictureWork::Shape s;
                    if (!floor_detail::Visible(
                            floor_detail::ClipTo(poly, clip.x, clip.y, clip.x + clip.w,
                                                 clip.y + clip.h),
                            s))
                        continue;
                    s.color = list[t].color;
                    for (int k = 1; k < 3; ++k)
                        s.shaded = s.shaded || std::memcmp(&list[t + k].color, &list[t].color,
                                                           sizeof(SDL_Color)) != 0;
                    (op.texture ? work.tex[{tw, th}] : work.flat).push_back(s);
                }
                break;
            }
        }
    }
    return work;
}

// The bare program for one picture's work, on its own renderer's target.
class EqualWorkFloor {
  public:
    EqualWorkFloor(SDL_Renderer* r, const PictureWork& work, int w, int h) : r_(r), w_(w), h_(h) {
        Place(work.flat, flat_);
        for (const auto& [size, list] : work.tex) {
            Textured t;
            t.texture = MakeTexture(size.first, size.second);
            Place(list, t.vertices);
            for (SDL_Vertex& v : t.vertices) v.color = SDL_Color{255, 255, 255, 255};
            textured_.push_back(std::move(t));
        }
        for (const PictureWork::Shape& s : work.rects) {
            SDL_FRect at = Next(s.w, s.h);
            rects_.push_back({at, s.color});
        }
    }
    ~EqualWorkFloor() {
        for (Textured& t : textured_) SDL_DestroyTexture(t.texture);
    }
    EqualWorkFloor(const EqualWorkFloor&) = delete;
    EqualWorkFloor& operator=(const EqualWorkFloor&) = delete;

    void Draw() {
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, 20, 16, 40, 255);
        SDL_RenderClear(r_);
        if (!flat_.empty())
            SDL_RenderGeometry(r_, nullptr, flat_.data(), static_cast<int>(flat_.size()), nullptr, 0);
        for (const Textured& t : textured_)
            SDL_RenderGeometry(r_, t.texture, t.vertices.data(), static_cast<int>(t.vertices.size()),
                               nullptr, 0);
        for (const auto& [rect, c] : rects_) {
            SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r_, &rect);
        }
    }

  private:
    struct Textured {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
    };

    // A texture of its own: a soft-edged pattern, see-through at the rim.
    SDL_Texture* MakeTexture(int tw, int th) {
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           std::max(tw, 1), std::max(th, 1));
        if (!t) return nullptr;
        std::vector<std::uint32_t> px(static_cast<std::size_t>(std::max(tw, 1) * std::max(th, 1)));
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                const bool rim = x < 2 || y < 2 || x >= tw - 2 || y >= th - 2;
                const std::uint32_t a = rim ? 0 : ((x / 8 + y / 8) % 2 ? 255 : 160);
                px[static_cast<std::size_t>(y * tw + x)] =
                    a << 24 | static_cast<std::uint32_t>((x * 255) / std::max(tw, 1)) << 16 |
                    static_cast<std::uint32_t>((y * 255) / std::max(th, 1)) << 8 | 0x80;
            }
        SDL_UpdateTexture(t, nullptr, px.data(), std::max(tw, 1) * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // The next free place for a box of w x h, in rows across the output, from the top
    // again once the output is full.
    SDL_FRect Next(float w, float h) {
        w = std::min(w, static_cast<float>(w_));
        h = std::min(h, static_cast<float>(h_));
        if (x_ + w > static_cast<float>(w_)) {
            x_ = 0;
            y_ += row_;
            row_ = 0;
        }
        if (y_ + h > static_cast<float>(h_)) y_ = 0;
        SDL_FRect at{x_, y_, w, h};
        x_ += w;
        row_ = std::max(row_, h);
        return at;
    }

    // Each shape as a triangle of its own with the shape's bounding box and area: two
    // corners on the box's diagonal, the third on its top edge.
    void Place(const std::vector<PictureWork::Shape>& shapes, std::vector<SDL_Vertex>& out) {
        for (const PictureWork::Shape& s : shapes) {
            SDL_FRect box = Next(s.w, s.h);
            const float share = std::clamp(static_cast<float>(2 * s.area / (box.w * box.h)), 0.f, 1.f);
            const SDL_FPoint corners[3] = {
                {box.x, box.y}, {box.x + box.w, box.y + box.h}, {box.x + share * box.w, box.y}};
            const SDL_FPoint uv[3] = {{0, 0}, {1, 1}, {share, 0}};
            for (int k = 0; k < 3; ++k) {
                SDL_Vertex v;
                v.position = corners[k];
                v.tex_coord = uv[k];
                v.color = s.color;
                // A shaded triangle stays shaded: its last corner a colour of its own.
                if (s.shaded && k == 2)
                    v.color = SDL_Color{static_cast<Uint8>(255 - s.color.r),
                                        static_cast<Uint8>(255 - s.color.g), s.color.b, s.color.a};
                out.push_back(v);
            }
        }
    }

    SDL_Renderer* r_;
    int w_, h_;
    float x_ = 0, y_ = 0, row_ = 0;
    std::vector<SDL_Vertex> flat_;
    std::vector<Textured> textured_;
    std::vector<std::pair<SDL_FRect, SDL_Color>> rects_;
};

}  // namespace bench_support
