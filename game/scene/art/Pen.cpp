/*
 * Turns shapes given in body units into canvas-pixel paths: P shifts and scales points, L scales
 * lengths. Returned paths are already in pixels, whereas Arc returns body points to pass on to
 * Line or Poly.
 */
#include "game/scene/art/Pen.hpp"

#include <cmath>

namespace game::art {

using engine::Path;
using engine::PointF;

Path Pen::Poly(const std::vector<PointF>& pts) const {
    std::vector<PointF> q;
    q.reserve(pts.size());
    for (const PointF& p : pts) q.push_back(P(p.x, p.y));
    return Path().Polygon(q);
}

Path Pen::Sym(const std::vector<PointF>& half) const {
    std::vector<PointF> all = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        // Centre points are their own mirror image and would be doubled. Others are added in
        // reverse so the outline runs on: (42, 126) gives (86, 126).
        if (std::fabs(it->x - 64.0f) < 0.01f) continue;
        all.push_back({128.0f - it->x, it->y});
    }
    return Poly(all);
}

Path Pen::Ellipse(float cx, float cy, float rx, float ry) const {
    PointF c = P(cx, cy);
    return Path().Ellipse(c.x, c.y, L(rx), L(ry));
}

Path Pen::RRect(float x, float y, float w, float h, float r) const {
    PointF a = P(x, y);
    return Path().RoundedRect(a.x, a.y, L(w), L(h), L(r));
}

Path Pen::Line(const std::vector<PointF>& pts, float width) const {
    std::vector<PointF> q;
    for (const PointF& p : pts) q.push_back(P(p.x, p.y));
    return Path().Polyline(q, L(width));
}

Path Pen::Star(float cx, float cy, float r, float inner, int n) const {
    PointF c = P(cx, cy);
    // The inner radius is a share of the outer one: 0.45 of 3.5 gives 1.575 units.
    return Path().Star(c.x, c.y, L(r), L(r) * inner, n);
}

Path Pen::Heart(float cx, float cy, float size) const {
    PointF c = P(cx, cy);
    return Path().Heart(c.x, c.y, L(size));
}

std::vector<PointF> Pen::Arc(float cx, float cy, float rx, float ry, float a0, float a1, int n) {
    std::vector<PointF> pts;
    // Both ends are included, giving n + 1 points; n must be above zero.
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

Path Pen::Both(const Path& p) const {
    Path q = p;
    q.Append(Mirror(p));
    return q;
}

}  // namespace game::art
