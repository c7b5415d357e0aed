#include "game/scene/art/GarmentShape.hpp"

#include <cmath>

namespace game::art {

using engine::Path;
using engine::PointF;

void Push(std::vector<PointF>& v, std::initializer_list<PointF> pts) {
    for (const PointF& p : pts) v.push_back(p);
}

namespace {

// The left half of a garment from the neck down to the armpit, sleeve included.
// Gowns puff their sleeves a little lower than tops.
std::vector<PointF> ShoulderHalf(Sleeve sl, float neckY, bool gown) {
    std::vector<PointF> half = {{64, neckY}, {57, 71}, {46, 74}, {34, 77}};
    switch (sl) {
        case Sleeve::None:
            Push(half, {{37, 82}, {39, 96}});
            break;
        case Sleeve::Short:
            Push(half, {{26, 98}, {35, 104}, {39, 96}});
            break;
        case Sleeve::Puff:
            if (gown) {
                Push(half, {{24, 84}, {24, 98}, {36, 102}, {39, 95}});
            } else {
                Push(half, {{25, 84}, {25, 96}, {36, 100}, {39, 95}});
            }
            break;
        case Sleeve::Long:
            Push(half, {{27, 96}, {20, 148}, {33, 151}, {36, 118}, {39, 98}});
            break;
    }
    return half;
}

}  // namespace

Path TopShape(const Pen& pen, Sleeve sl, float hemY, float hemX, float neckY) {
    std::vector<PointF> half = ShoulderHalf(sl, neckY, false);
    Push(half, {{41, 128}, {hemX, hemY}, {64, hemY}});
    return pen.Sym(half);
}

Path DressShape(const Pen& pen, Sleeve sl, float hemY, float hemX, float neckY, float waistX) {
    std::vector<PointF> half = ShoulderHalf(sl, neckY, true);
    // The skirt bells out from the waist to the hem along a smooth curve.
    half.push_back({waistX, 130});
    for (int i = 1; i <= 6; ++i) {
        float t = static_cast<float>(i) / 6.0f;
        float e = std::sqrt(t);
        half.push_back({waistX + (hemX - waistX) * e, 130 + (hemY - 130) * t});
    }
    half.push_back({64, hemY + 2});
    return pen.Sym(half);
}

}  // namespace game::art
