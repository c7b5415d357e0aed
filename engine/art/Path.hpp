#pragma once
#include <vector>

namespace engine {

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

// A shape outline made of closed polygons (contours), curves already flattened.
// Contours of the same winding add up; an opposite winding cuts a hole, so rings
// and cut-outs need no boolean geometry.
class Path {
  public:
    using Contour = std::vector<PointF>;

    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& Close();

    // Whole contours. `reverse` flips the winding to cut a hole in earlier contours.
    Path& Rect(float x, float y, float w, float h, bool reverse = false);
    Path& RoundedRect(float x, float y, float w, float h, float radius, bool reverse = false);
    Path& Ellipse(float cx, float cy, float rx, float ry, bool reverse = false);
    Path& Circle(float cx, float cy, float r, bool reverse = false) {
        return Ellipse(cx, cy, r, r, reverse);
    }
    Path& Polygon(const std::vector<PointF>& points, bool reverse = false);
    // A star with `points` tips, the first one pointing up.
    Path& Star(float cx, float cy, float outer, float inner, int points, bool reverse = false);
    // A heart filling the box, tip at the bottom.
    Path& Heart(float cx, float cy, float size, bool reverse = false);
    // A stroke of `width` along an open polyline, with round joins and caps.
    Path& Polyline(const std::vector<PointF>& points, float width);

    // Adds every contour of `other` (windings kept).
    Path& Append(const Path& other);

    // Every contour moved by (dx, dy) and scaled around the origin first.
    Path Transformed(float scaleX, float scaleY, float dx, float dy) const;
    // Mirror image around the vertical line x = axis (winding kept).
    Path MirroredX(float axis) const;

    const std::vector<Contour>& Contours() const { return contours_; }
    bool Empty() const { return contours_.empty(); }

  private:
    Contour& Current();
    void Finish(bool reverse);

    std::vector<Contour> contours_;
    bool open_ = false;
};

}  // namespace engine
