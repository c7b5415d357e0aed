#pragma once
#include <initializer_list>
#include <vector>

#include "engine/art/Canvas.hpp"

namespace game::art {

// Body picture: 128 x 256. Every layer is drawn in these coordinates and seen through
// a square frame (left, top, side) on the body, so pieces line up on the doll.
struct FrameBox {
    float x, y, size;
};
inline constexpr FrameBox kBodyFrame{0, 0, 128};  // width; the body picture is 128 x 256
inline constexpr FrameBox kHeadFrame{8, -21.6f, 112};
inline constexpr FrameBox kTopFrame{3, 52, 122};
inline constexpr FrameBox kDressFrame{-24, 62, 180};
inline constexpr FrameBox kBottomFrame{3, 120, 122};
inline constexpr FrameBox kShoesFrame{24, 178, 80};
inline constexpr FrameBox kHandFrame{60, 104, 92};
inline constexpr FrameBox kLongFrame{36, 60, 132};
inline constexpr FrameBox kNeckFrame{26, 58, 76};
inline constexpr FrameBox kFaceFrame{30, 16, 68};
inline constexpr FrameBox kChestFrame{60, 80, 32};
inline constexpr FrameBox kTorsoFrame{6, 70, 116};

// Draws in body coordinates into a canvas that looks through a frame.
class Pen {
  public:
    Pen(engine::Canvas& c, FrameBox f) : c_(c), f_(f), k_(static_cast<float>(c.Width()) / f.size) {}

    engine::PointF P(float x, float y) const { return {(x - f_.x) * k_, (y - f_.y) * k_}; }
    float L(float v) const { return v * k_; }
    engine::Canvas& canvas() { return c_; }
    float Size() const { return static_cast<float>(c_.Width()); }

    engine::Path Poly(std::initializer_list<engine::PointF> pts) const {
        return Poly(std::vector<engine::PointF>(pts));
    }
    engine::Path Poly(const std::vector<engine::PointF>& pts) const;
    // A shape symmetric about the body's centre line, given as its left half from the
    // top of the centre line down to the bottom of it.
    engine::Path Sym(std::initializer_list<engine::PointF> half) const {
        return Sym(std::vector<engine::PointF>(half));
    }
    engine::Path Sym(const std::vector<engine::PointF>& half) const;
    engine::Path Ellipse(float cx, float cy, float rx, float ry) const;
    engine::Path Circle(float cx, float cy, float r) const { return Ellipse(cx, cy, r, r); }
    engine::Path RRect(float x, float y, float w, float h, float r) const;
    engine::Path Line(std::initializer_list<engine::PointF> pts, float width) const {
        return Line(std::vector<engine::PointF>(pts), width);
    }
    engine::Path Line(const std::vector<engine::PointF>& pts, float width) const;
    engine::Path Star(float cx, float cy, float r, float inner = 0.45f, int n = 5) const;
    engine::Path Heart(float cx, float cy, float size) const;
    // Points along an elliptical arc (angles in radians, y down).
    static std::vector<engine::PointF> Arc(float cx, float cy, float rx, float ry, float a0,
                                           float a1, int n = 16);
    engine::Path Mirror(const engine::Path& p) const { return p.MirroredX(P(64, 0).x); }
    // The shape and its mirror image.
    engine::Path Both(const engine::Path& p) const;

    void Fill(const engine::Path& p, engine::Color c) { c_.Fill(p, engine::Paint::Flat(c)); }
    void Fill(const engine::Path& p, const engine::Paint& paint) { c_.Fill(p, paint); }

  private:
    engine::Canvas& c_;
    FrameBox f_;
    float k_;
};

}  // namespace game::art
