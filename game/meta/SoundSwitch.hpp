#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// A row that switches the sound effects or the music on and off and shows which it is:
// a drawn switch, its knob at the end of the reading direction and its track lit while
// on (at the start and dark while off), beside the word "On" or "Off".
class SoundSwitch : public engine::Component {
  public:
    enum class Kind { Effects, Music };
    Kind kind = Kind::Effects;
    engine::Text* state = nullptr;  // "On" or "Off"
    engine::Image* track = nullptr;
    engine::RectTransform* knob = nullptr;  // a child of the track
    engine::Color onColor = engine::Color::Hex(0x3CC98A);
    engine::Color offColor = engine::Color::Hex(0x3A2452);
    float knobInset = 6;  // canvas units between the knob and the track's end

    void Toggle();
    void Refresh();

  protected:
    void OnEnable() override { Refresh(); }
};
