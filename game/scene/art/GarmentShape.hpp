#pragma once
#include <initializer_list>
#include <vector>

#include "engine/art/Path.hpp"
#include "game/scene/art/Pen.hpp"

// Garment outlines shared by the tops and the full-length dresses.
namespace game::art {

// Appends points one by one (g++ 12 misreads a ranged insert of a braced list).
void Push(std::vector<engine::PointF>& v, std::initializer_list<engine::PointF> pts);

enum class Sleeve { None, Short, Long, Puff };

// A top from the neck to a hem at (hemX, hemY), mirrored about the centre line x = 64.
engine::Path TopShape(const Pen& pen, Sleeve sl, float hemY, float hemX, float neckY = 74);
// Full-length garments, seen through the taller dress frame.
engine::Path DressShape(const Pen& pen, Sleeve sl, float hemY, float hemX, float neckY,
                        float waistX = 42);

}  // namespace game::art
