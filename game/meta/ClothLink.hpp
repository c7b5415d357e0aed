#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

// On an outfit piece: brings a second object and an animation layer (a pose, say) along
// while the piece is worn.
class ClothLink : public engine::Component {
  public:
    // Shown together with the piece.
    engine::Ref<engine::GameObject> link;
    // A layer of the animator on the piece's parent object, weighted 1 while the piece
    // is worn; empty for none.
    std::string s;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    // Throws when the animator or the layer is missing, unless `lenient` (a piece going
    // away with its doll).
    void SetLayer(float weight, bool lenient);
};
