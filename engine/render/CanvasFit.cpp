/*
 * Picks the tighter of the two axis scales, splits the leftover evenly into two offsets and turns
 * the result into whole output pixels on request.
 */
#include "engine/render/CanvasFit.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasFit::CanvasFit(int outputWidth, int outputHeight)
    : outputWidth_(std::max(outputWidth, 1)), outputHeight_(std::max(outputHeight, 1)) {
    float w = static_cast<float>(outputWidth_), h = static_cast<float>(outputHeight_);
    // A 1080 x 2400 output gives min(1, 1.25) = 1, leaving 240 pixels above and below.
    scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
    offsetX_ = (w - kCanvasWidth * scale_) * 0.5f;
    offsetY_ = (h - kCanvasHeight * scale_) * 0.5f;
}

CanvasFit::PixelRect CanvasFit::CanvasPixels() const {
    PixelRect r;
    r.x = static_cast<int>(std::lround(offsetX_));
    r.y = static_cast<int>(std::lround(offsetY_));
    r.w = static_cast<int>(std::lround(offsetX_ + kCanvasWidth * scale_)) - r.x;
    r.h = static_cast<int>(std::lround(offsetY_ + kCanvasHeight * scale_)) - r.y;
    return r;
}

}  // namespace engine
