#pragma once
#include <string>

#include "engine/core/Component.hpp"

// On an outfit piece: brings a second object and an animation layer (a pose, say) along
// while the piece is worn.
class ClothLink : public engine::Component {
  public:
    // Shown together with the piece.
    engine::GameObject* link = nullptr;
    // A layer of the animator on the piece's parent object, weighted 1 while the piece
    // is worn; empty for none.
    std::string s;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void SetLayer(float weight);
};
