#include "game/match/PlayerContorller.hpp"

#include <stdexcept>

#include "engine/physics/Collider.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/Sign.hpp"

void PlayerContorller::Update() {
    if (!GameManager::instance || !GameManager::instance->isMove) return;
    engine::Transform& t = transform();
    // Backward along its own forward, applied in its own frame: a runner turned half
    // round still walks toward world -z.
    t.Translate(-t.Forward() * moveSpeed * engine::Time::DeltaTime(), engine::Space::Self);
}

void PlayerContorller::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Sign") return;
    Sign* sign = other.gameObject().GetComponent<Sign>();
    if (!sign)
        throw std::runtime_error(other.gameObject().name + " is tagged Sign but has no Sign");
    sign->SetChoice();
}
