/*
 * Each update shows the linked object and sets the layer to full weight again, and disabling the
 * piece takes both back, so wearing a piece needs no separate start step.
 */
#include "game/meta/ClothLink.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"

void ClothLink::Update() {
    if (engine::GameObject* shown = link.Get()) shown->SetActive(true);
    SetLayer(1, false);
}

void ClothLink::OnDisable() {
    if (engine::GameObject* shown = link.Get()) shown->SetActive(false);
    SetLayer(0, true);
}

void ClothLink::SetLayer(float weight, bool lenient) {
    if (s.empty()) return;
    engine::GameObject* parent = gameObject().Parent();
    engine::Animator* anim = parent ? parent->GetComponent<engine::Animator>() : nullptr;
    // Only a missing animator is forgiven here; a named layer that the animator lacks throws in
    // both modes.
    if (!anim && lenient) return;
    if (!anim) throw std::runtime_error(gameObject().name + ": the piece's parent has no animator");
    const int layer = anim->GetLayerIndex(s);
    if (layer < 0)
        throw std::runtime_error(gameObject().name + ": the animator has no layer \"" + s + "\"");
    anim->SetLayerWeight(layer, weight);
}
