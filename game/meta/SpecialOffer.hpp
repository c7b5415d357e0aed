#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The special offer popup: one untouched piece with its price in diamonds, free after a
// rewarded video. The wardrobe fills in the piece each time the popup opens; the claim
// grants exactly that piece.
class SpecialOffer final : public engine::Component {
  public:
    engine::Image* cloth = nullptr;
    engine::Text* money = nullptr;
    // The offered piece's index in the wardrobe; -1 while nothing is offered.
    int r = -1;
    // The claim control, for keys and the autoplay bot.
    engine::Button* claim = nullptr;

    // Picks and shows the piece and reports the offer. With no untouched piece left the
    // popup closes at once instead of offering nothing.
    void Init();
    // Plays a rewarded video whose reward grants the shown piece and closes the popup.
    void Cliam();

  protected:
    void OnEnable() override { Init(); }
};
