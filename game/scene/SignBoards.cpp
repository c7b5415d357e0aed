#include "game/scene/SignBoards.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "game/match/Sign.hpp"

void SignBoards::LateUpdate() {
    if (!sign) return;
    for (std::size_t i = 0; i < boards.size() && i < sign->Icon.size(); ++i)
        if (boards[i]) boards[i]->sprite = sign->Icon[i];
}

void SignBoards::OnTriggerEnter(engine::Collider& other) {
    if (lifted_ || other.gameObject().tag != "Player") return;
    lifted_ = true;
    for (engine::GameObject* panel : panels) {
        if (!panel) continue;
        engine::Transform& t = panel->transform;
        engine::tween::MoveY(t, t.localPosition.y + kLift, kLiftSeconds, true)
            ->SetEase(engine::Ease::InQuad);
    }
}
