#pragma once
#include <array>

#include "engine/core/Component.hpp"

namespace engine {
class MeshRenderer;
}
class Sign;

// Keeps a gate's three boards showing the sign's current option icons (they are drawn
// after the copy is spawned).
class SignBoards : public engine::Component {
public:
    Sign* sign = nullptr;
    std::array<engine::MeshRenderer*, 3> boards{};

protected:
    void LateUpdate() override;
};
