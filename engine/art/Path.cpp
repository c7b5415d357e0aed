/*
 * Builds outlines as contours of straight edges, flattening curves as they are added. Pen calls
 * extend the open contour, while built-in shapes start their own and pass it to Finish, which
 * settles its winding. The shared open_ flag decides this: once it is false, the next call to
 * Current begins a new contour. Winding matters because fills use the nonzero rule, where an
 * oppositely wound contour can cut a hole. Transformed and MirroredX leave the path alone and
 * return a changed copy.
 */
#include "engine/art/Path.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Segments for an arc of `radius` pixels sweeping `angle` radians: fine enough that
// the chord error stays under a tenth of a pixel, the AA edge hides the rest.
int ArcSegments(float radius, float angle) {
    // The lower bound avoids dividing by zero for tiny radii. A radius of 10 gives a step of about
    // 0.283 radians, so a quarter turn takes 6 segments and a full circle 23.
    float r = std::max(radius, 0.5f);
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.1f / r));
    int n = static_cast<int>(std::ceil(std::fabs(angle) / std::max(step, 0.01f)));
    // The upper limit bounds the cost; full circles reach it at a radius of roughly 1300 pixels,
    // beyond which the chord error grows.
    return std::clamp(n, 2, 256);
}

// Radius scale that gives a polygon of segments spanning `step` radians the same area
// as the true curve, so flattened circles are neither smaller nor larger than asked.
float AreaKeepingScale(float step) {
    // A slice of the polygon has area r * r * sin(step) / 2 against r * r * step / 2 for the
    // curve. Eight segments need a scale of about 1.054. step must lie above 0 and below pi; the
    // callers stay at pi / 4 or less.
    return std::sqrt(step / std::sin(step));
}

float SignedArea(const Path::Contour& c) {
    float a = 0.0f;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const PointF& p = c[i];
        // The modulo joins the last point to the first, so contours need no repeated closing
        // point. With y pointing down, a positive result means clockwise on screen.
        const PointF& q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

}  // namespace

Path::Contour& Path::Current() {
    // Contours are created on demand, so a LineTo after Close starts a fresh one at its own point.
    if (!open_) {
        contours_.emplace_back();
        open_ = true;
    }
    return contours_.back();
}

Path& Path::MoveTo(float x, float y) {
    open_ = false;
    Current().push_back({x, y});
    return *this;
}

Path& Path::LineTo(float x, float y) {
    Current().push_back({x, y});
    return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
    Contour& c = Current();
    // Copied rather than referenced, because push_back below may move the contour's storage. With
    // no current point, the control point stands in as the start.
    PointF p0 = c.empty() ? PointF{cx, cy} : c.back();
    float len = std::hypot(cx - p0.x, cy - p0.y) + std::hypot(x - cx, y - cy);
    // The control polygon is never shorter than the curve, so this aims for pieces of at most
    // about 3 pixels: a length of 30 gives 10. The limits override that for very short or long
    // curves.
    int n = std::clamp(static_cast<int>(len / 3.0f), 2, 64);
    // Starting at 1 avoids repeating the point already stored, and the last step has t = 1, which
    // lands exactly on the end point.
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        float u = 1.0f - t;
        c.push_back(
            {u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y});
    }
    return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    Contour& c = Current();
    PointF p0 = c.empty() ? PointF{c1x, c1y} : c.back();
    float len = std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) +
                std::hypot(x - c2x, y - c2y);
    int n = std::clamp(static_cast<int>(len / 3.0f), 2, 96);
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        float u = 1.0f - t;
        // The four weights sum to 1, so the curve stays within the hull of its control points.
        float a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
        c.push_back({a * p0.x + b * c1x + d * c2x + e * x, a * p0.y + b * c1y + d * c2y + e * y});
    }
    return *this;
}

Path& Path::Close() {
    open_ = false;
    return *this;
}

void Path::Finish(bool reverse) {
    open_ = false;
    if (contours_.empty()) return;
    Contour& c = contours_.back();
    // Every built-in contour is stored with positive area so that `reverse` means
    // the same thing whatever order the points were generated in.
    bool positive = SignedArea(c) >= 0.0f;
    // Equality means the winding is opposite to the one asked for: positive area with reverse set,
    // or negative area without it.
    if (positive == reverse) std::reverse(c.begin(), c.end());
}

Path& Path::Rect(float x, float y, float w, float h, bool reverse) {
    open_ = false;
    Contour& c = Current();
    c = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Finish(reverse);
    return *this;
}

Path& Path::RoundedRect(float x, float y, float w, float h, float radius, bool reverse) {
    // Half the shorter side is the most that fits: a 40 by 10 box asked for radius 8 gets 5.
    float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    if (r <= 0.01f) return Rect(x, y, w, h, reverse);
    open_ = false;
    Contour& c = Current();
    int n = ArcSegments(r, kPi * 0.5f);
    const float rr = r * AreaKeepingScale(kPi * 0.5f / static_cast<float>(n));
    // Corner centres clockwise from top-left, each sweeping a quarter turn.
    const float cx[4] = {x + r, x + w - r, x + w - r, x + r};
    const float cy[4] = {y + r, y + r, y + h - r, y + h - r};
    for (int k = 0; k < 4; ++k) {
        float start = kPi + static_cast<float>(k) * kPi * 0.5f;
        // Both ends of the arc are included; the straight sides arise between the last point of
        // one corner and the first of the next.
        for (int i = 0; i <= n; ++i) {
            float a = start + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(n);
            c.push_back({cx[k] + rr * std::cos(a), cy[k] + rr * std::sin(a)});
        }
    }
    Finish(reverse);
    return *this;
}

Path& Path::Ellipse(float cx, float cy, float rx, float ry, bool reverse) {
    open_ = false;
    Contour& c = Current();
    // The larger radius sets the count, so the flatter axis is at least as finely divided as it
    // needs.
    int n = std::max(ArcSegments(std::max(rx, ry), 2.0f * kPi), 8);
    const float k = AreaKeepingScale(2.0f * kPi / static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        c.push_back({cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)});
    }
    Finish(reverse);
    return *this;
}

Path& Path::Polygon(const std::vector<PointF>& points, bool reverse) {
    // Too few points to enclose an area: nothing is added, and a contour in progress stays open.
    if (points.size() < 3) return *this;
    open_ = false;
    Current() = points;
    Finish(reverse);
    return *this;
}

Path& Path::Star(float cx, float cy, float outer, float inner, int points, bool reverse) {
    open_ = false;
    Contour& c = Current();
    // Two vertices per point, alternating outer and inner. Five points give 10 vertices 36 degrees
    // apart, starting with an outer one at the top.
    int n = std::max(points, 2) * 2;
    for (int i = 0; i < n; ++i) {
        float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(n / 2);
        float r = (i % 2 == 0) ? outer : inner;
        c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Finish(reverse);
    return *this;
}

Path& Path::Heart(float cx, float cy, float size, bool reverse) {
    float s = size * 0.5f;
    // Runs from the bottom tip up one side to the notch and down the other side back to the tip.
    // For size 20 the tip lies 10 below the centre and the notch 3.5 above.
    MoveTo(cx, cy + s);
    CubicTo(cx - s * 1.1f, cy + s * 0.1f, cx - s * 1.0f, cy - s * 0.9f, cx, cy - s * 0.35f);
    CubicTo(cx + s * 1.0f, cy - s * 0.9f, cx + s * 1.1f, cy + s * 0.1f, cx, cy + s);
    Finish(reverse);
    return *this;
}

Path& Path::Polyline(const std::vector<PointF>& points, float width) {
    float h = width * 0.5f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        PointF a = points[i], b = points[i + 1];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::hypot(dx, dy);
        // Skipping near-zero segments avoids dividing by their length; the discs below still mark
        // those points, so a single point draws as a dot.
        if (len < 1e-4f) continue;
        // The edge normal scaled to half the width: a level segment with width 4 gets corners 2
        // above and 2 below it.
        float nx = -dy / len * h, ny = dx / len * h;
        open_ = false;
        Current() = {
            {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
        Finish(false);
    }
    // Discs at every vertex round the joins and the caps; same winding, so they merge.
    for (const PointF& p : points) Ellipse(p.x, p.y, h, h);
    return *this;
}

Path& Path::Append(const Path& other) {
    // Without this, a following LineTo would extend the last appended contour.
    open_ = false;
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::Transformed(float scaleX, float scaleY, float dx, float dy) const {
    Path out;
    out.contours_ = contours_;
    // One negative scale mirrors the shape and turns its winding round, so the points are reversed
    // to restore it; two negative scales amount to a half turn and keep it.
    bool flip = (scaleX < 0) != (scaleY < 0);
    for (Contour& c : out.contours_) {
        // Scaling comes before the shift: x = 10 with scale 2 and dx 5 becomes 25. Curves are
        // already flattened, so strong enlargement makes their facets visible.
        for (PointF& p : c) p = {p.x * scaleX + dx, p.y * scaleY + dy};
        if (flip) std::reverse(c.begin(), c.end());
    }
    return out;
}

Path Path::MirroredX(float axis) const {
    Path out;
    out.contours_ = contours_;
    for (Contour& c : out.contours_) {
        for (PointF& p : c) p.x = 2.0f * axis - p.x;
        // A mirror image always winds the other way, so reversing keeps filled areas and holes
        // consistent with other shapes.
        std::reverse(c.begin(), c.end());
    }
    return out;
}

}  // namespace engine
