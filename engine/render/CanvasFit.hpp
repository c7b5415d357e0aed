#pragma once

namespace engine {

// Maps the 1080 x 1920 reference canvas onto an output of any size: one uniform
// scale so nothing is stretched, centred, with bars on the two spare sides.
class CanvasFit {
  public:
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

    CanvasFit() = default;
    CanvasFit(int outputWidth, int outputHeight);

    // Output pixels per canvas unit.
    float Scale() const { return scale_; }
    // Output-pixel position of the canvas's top-left corner.
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }
    int OutputWidth() const { return outputWidth_; }
    int OutputHeight() const { return outputHeight_; }

    float ToOutputX(float canvasX) const { return offsetX_ + canvasX * scale_; }
    float ToOutputY(float canvasY) const { return offsetY_ + canvasY * scale_; }
    float ToCanvasX(float outputX) const { return (outputX - offsetX_) / scale_; }
    float ToCanvasY(float outputY) const { return (outputY - offsetY_) / scale_; }

    // The canvas area in whole output pixels (what is not letterbox bar).
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    PixelRect CanvasPixels() const;

  private:
    int outputWidth_ = static_cast<int>(kCanvasWidth);
    int outputHeight_ = static_cast<int>(kCanvasHeight);
    float scale_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
};

}  // namespace engine
