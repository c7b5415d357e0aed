#pragma once
#include <functional>
#include <string>

#include "engine/text/TextRenderer.hpp"

namespace engine {

// Labels never shrink below this font size, in canvas units: 14 px on the 540 x 960
// window the screens are drawn for (half the 1080 x 1920 canvas). A label authored
// smaller keeps its own size.
inline constexpr float kMinTextSize = 28.0f;
// Ends a text cut short because it cannot fit even at that size.
inline constexpr const char* kEllipsis = "…";

// How a label goes into its box.
struct FittedText {
    std::string text;     // the label's text, or its beginning and an ellipsis
    float size = 0;       // font size; the rim scales with it
    float wrapWidth = 0;  // lines wrapped to this width; 0: one line per paragraph
};

// The box of a label, in canvas units (a height of 0 or less leaves the lines free).
// `step` is the smallest change of font size that shows (one output pixel).
struct TextBox {
    float width = 0;
    float height = 0;
    float step = 1;
};

// What `text` measures at font size `size`, wrapped to `wrapWidth` (0: none), rim included.
using TextMeasure =
    std::function<TextRenderer::Size(const std::string& text, float size, float wrapWidth)>;

// Whether a measured text sits in the box: no wider, no word cut, and when it takes
// more than one line, no taller.
bool FitsBox(const TextRenderer::Size& m, const TextBox& box);

// Fits a label of font size `size` and rim `outline` into `box`. As authored when one
// line fits; else wrapped to the box's width when its lines fit the height; only then
// smaller, at the largest size where one of the two fits, down to kMinTextSize; and
// below that, cut short with an ellipsis at that size.
FittedText FitText(const std::string& text, float size, float outline, const TextBox& box,
                   const TextMeasure& measure);

}  // namespace engine
