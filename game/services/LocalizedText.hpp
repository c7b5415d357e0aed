#pragma once
#include <string>

#include "engine/core/Component.hpp"

// Put on a label: on its first frame every text of its object shows the translation of
// `label`. The text is set once; a label missing from the table shows nothing, and a
// label listed twice leaves the authored text (with the error in the log).
class LocalizedText : public engine::Component {
  public:
    std::string label;

    // Sets the texts now: a panel shown while the game is paused runs no first frame.
    void Apply();

  protected:
    void Start() override;
};
