#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Text;
}

// A row that switches the sound effects or the music on and off and shows which it is.
class SoundSwitch : public engine::Component {
  public:
    enum class Kind { Effects, Music };
    Kind kind = Kind::Effects;
    engine::Text* state = nullptr;  // "On" or "Off"

    void Toggle();
    void Refresh();

  protected:
    void OnEnable() override { Refresh(); }
};
