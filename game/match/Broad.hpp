#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Popup;
class Text;
}  // namespace engine

// The judges' score board popup: shows one contestant's three marks, then closes itself.
class Broad : public engine::Component {
  public:
    engine::Popup* p = nullptr;
    std::vector<engine::Text*> texts;

    // Seconds of game time the board stays up.
    static constexpr float kShowSeconds = 3.0f;

    void getScore(const std::vector<int>& l);
    void Hide();

  protected:
    void Awake() override;
};
