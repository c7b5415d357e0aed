/*
 * Enters each collider into its scene's physics on waking and takes it out on destruction.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/Scene.hpp"

namespace engine {

void Collider::Awake() {
    scene().Physics().Add(*this);
}
void Collider::OnDestroy() {
    scene().Physics().Remove(*this);
}

}  // namespace engine
