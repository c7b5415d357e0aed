#include "game/scene/SignBoards.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "game/match/Sign.hpp"

void SignBoards::LateUpdate() {
    // Once lifted the boards are gone for good: nothing left to keep up to date.
    if (!sign || lifted_) return;
    for (std::size_t i = 0; i < boards.size() && i < sign->Icon.size(); ++i)
        if (boards[i]) boards[i]->sprite = sign->Icon[i];
}

void SignBoards::OnTriggerEnter(engine::Collider& other) {
    if (lifted_ || other.gameObject().tag != "Player") return;
    lifted_ = true;
    // The boards go at once: rising, they would pass behind the HUD at the top.
    for (engine::GameObject* panel : panels)
        if (panel) panel->SetActive(false);
    if (crossbar) {
        engine::Transform& t = crossbar->transform;
        engine::tween::MoveY(t, t.localPosition.y + kCrossbarLift, kLiftSeconds, true)
            ->SetEase(engine::Ease::InQuad);
    }
}
