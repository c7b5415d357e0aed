#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Material;
struct Sprite;

// Something the world renderer draws at its object's transform. The shape is one of a
// few primitives that this game's scenery is made of.
class MeshRenderer : public Component {
  public:
    enum class Shape {
        Slab,   // a flat box lying on the ground: runway grounds, platforms
        Board,  // an upright panel standing on the object's position, in its x-y plane,
                // showing `sprite` (or `material`), readable from either side: signs
        Water,  // a rippling pool surface
        Box,    // a solid box: props, pillars
    };

    Shape shape = Shape::Slab;
    Vec3 size = Vec3::One();  // in the object's frame, scaled by the transform
    const Material* material = nullptr;
    const Sprite* sprite = nullptr;
    Color tint = Color::Hex(0xFFFFFF);
    int order = 0;  // draws later among equal depths
};

}  // namespace engine
