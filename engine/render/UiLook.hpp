#pragma once
#include <string>

#include "engine/core/Color.hpp"
#include "engine/render/Painter.hpp"

namespace engine {

// The game's visual style in one place: a bright pink and violet palette, rounded
// panels on soft shadows, chunky buttons with a darker lip that sinks when pressed,
// and bold white labels on a dark rim. Widgets draw through these so every screen
// matches.
class UiLook {
  public:
    enum class Tone { Pink, Violet, Green, Gold, Grey };

    struct Palette {
        Color top, bottom, lip;
    };
    static Palette ToneColors(Tone tone);

    // Colours shared by screens.
    static constexpr Color kInk = Color(59, 23, 71);           // text rims, dark details
    static constexpr Color kPanel = Color(255, 248, 252);      // panel body
    static constexpr Color kPanelEdge = Color(255, 196, 224);  // panel rim
    static constexpr Color kSkyTop = Color(255, 196, 226);
    static constexpr Color kSkyBottom = Color(196, 176, 255);
    static constexpr Color kShadow = Color(70, 20, 80, 90);

    // Smallest height of anything tappable, in canvas units.
    static constexpr float kMinTapHeight = 120.0f;

    static void Panel(Painter& p, RectF r, float radius = 48.0f);
    // A panel with a coloured title band across its top.
    static void TitledPanel(Painter& p, RectF r, const std::string& title, Tone tone,
                            const std::string& lang = "en");
    static void Button(Painter& p, RectF r, const std::string& label, Tone tone,
                       bool pressed = false, bool enabled = true, const std::string& lang = "en");
    static void ProgressBar(Painter& p, RectF r, float value, Tone tone = Tone::Pink);
    static void Star(Painter& p, float cx, float cy, float radius, Color color);
    static void Diamond(Painter& p, float cx, float cy, float size);
};

}  // namespace engine
