#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

// The colour a share `t` (clamped to [0, 1]) of the way from `a` to `b`, each channel
// rounded.
Color MixColors(Color a, Color b, float t);

// Cuts of [from, to) for a gradient from `a` to `b`: strips in which the colour changes
// by about one step, each then drawn in one flat colour. The software renderer fills
// flat rectangles and triangles many times faster than interpolated ones, and a
// one-step change is invisible.
std::vector<int> GradientCuts(int from, int to, Color a, Color b);

// A vertical gradient over `box` (output pixels) as flat strips, each the colour at its
// middle; opaque strips are filled unblended.
void FillVerticalGradient(SDL_Renderer* renderer, SDL_Rect box, Color top, Color bottom);

}  // namespace engine
