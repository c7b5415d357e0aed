#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/Paint.hpp"
#include "engine/art/Path.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Color.hpp"

namespace engine {

// A CPU picture in RGBA32 that shapes are drawn into with exact-area anti-aliasing.
// Everything is plain float arithmetic in a fixed order, so the same calls give the
// same pixels on every machine; the game's art is generated with it at start-up.
class Canvas {
  public:
    Canvas(int width, int height, Color clear = Color(0, 0, 0, 0));

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(Color color);

    // Fills the inside of every contour (nonzero winding), `opacity` scaling the paint.
    void Fill(const Path& path, const Paint& paint, float opacity = 1.0f);
    void FillRect(float x, float y, float w, float h, const Paint& paint);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void FillCircle(float cx, float cy, float r, const Paint& paint);
    void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
    void FillPolygon(const std::vector<PointF>& points, const Paint& paint);
    // Covers the whole picture (through the clip, when one is set).
    void FillAll(const Paint& paint, float opacity = 1.0f);
    // A line of `width` through the points, round joins.
    void Stroke(const std::vector<PointF>& points, float width, const Paint& paint);
    // The border of every contour of `path`, `width` wide, centred on the edge.
    void StrokePath(const Path& path, float width, const Paint& paint);

    // Takes the shape out of what is drawn (alpha scaled by 1 - coverage): cut-outs
    // across several overlapping shapes, which a reversed contour cannot do.
    void Erase(const Path& path);

    // Later drawing lands only where the picture is opaque now (weighted by its alpha):
    // how a motif gets printed on a garment without leaking outside its silhouette.
    void ClipToAlpha();
    void ClearClip();

    // Effects on what has been drawn so far, placed behind it.
    void OutlineBehind(Color color, int radius);
    void ShadowBehind(float dx, float dy, float blur, Color color);

    // Draws another picture scaled by `scale` with its top-left at (x, y), bilinear.
    void Blit(const Sprite& sprite, float x, float y, float scale, float opacity = 1.0f);

    Color PixelAt(int x, int y) const;
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    // Hands the pixels over; the canvas is empty afterwards.
    Sprite TakeSprite(std::string name);

  private:
    void Rasterize(const Path& path);
    void Accumulate(PointF p0, PointF p1);
    void BlendSpan(int y, int x0, int x1, const float* coverage, const Paint& paint, float opacity);
    void Composite(const std::vector<float>& alpha, Color color);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint8_t> clip_;  // empty: no clip
    // Scratch for the rasterizer: signed area deltas for the current shape's box.
    std::vector<float> acc_;
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
};

}  // namespace engine
