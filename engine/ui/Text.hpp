#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

// A label. Bold white with a dark outline is the game's look, hence the defaults. Text
// too long for its box wraps, then shrinks, as the painter fits it (engine/text/TextFit).
class Text final : public Graphic {
  public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string text;
    float fontSize = 56;
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    float outline = 4;  // canvas units; 0 for none
    Color outlineColor = Color(40, 16, 60);
    std::string lang;  // picks the regional fonts; empty: the game's language

    Text() { raycastTarget = false; }
};

}  // namespace engine
