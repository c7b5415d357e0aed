#pragma once
#include "engine/art/Canvas.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ThemeLook.hpp"

// Fills and trims every garment painter uses.
namespace game::art {

// The theme's motif printed over `base`, scaled to a picture `size` pixels wide.
engine::Paint MotifOf(const Look& l, engine::Color base, float size);
// Fabric: printed with the theme's motif, then lit from the upper left.
void Cloth(Pen& pen, const engine::Path& shape, const Look& l, engine::Color base,
           bool printed = true);
// A soft white gloss from the upper left.
void Shine(Pen& pen, const engine::Path& shape);
// The outline colour for a piece whose main colour is `c`.
engine::Color InkOf(engine::Color c);
// Outlines the finished piece.
void Finish(engine::Canvas& c, engine::Color ink);
// Seven-segment digits: jersey and tracksuit numbers.
void Digit(Pen& pen, int d, float x, float y, float w, float h, float stroke, engine::Color c);
// A row of circles from x0 to x1: frills, lace and pompom trims.
void Scallops(Pen& pen, float x0, float x1, float y, float r, engine::Color c);
// Five round petals of radius r, their centres `d` from the flower's centre (cx, cy).
void Petals(Pen& pen, float cx, float cy, float d, float r, engine::Color c);

}  // namespace game::art
