#pragma once
#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class Image;
}

// The short "new piece" moment: whenever a piece joins the wardrobe (bought or taken for a
// video on the new-piece popup, claimed from the special offer, won on the wheel) its
// picture shows with "New Outfit!" over every screen for a moment. It takes no taps, so
// nothing waits for it.
class PieceToast final : public engine::Component {
  public:
    engine::Image* picture = nullptr;

    static constexpr float kSeconds = 1.6f;

    // Shows `piece` (from the start again when one is already showing).
    void Show(const engine::Sprite* piece);
    // The toast in the scene, if it has one.
    static PieceToast* Find();

  protected:
    void Update() override;

  private:
    float left_ = 0;
};
