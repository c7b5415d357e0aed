/*
 * Passes a component's requests for hooks, sequences and delayed calls on to its scene, so all but
 * SetEnabled need an owner first.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Scene.hpp"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an active owner only the flag changes, and no hook is due.
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        scene().NotifyEnable(*this);
    } else {
        scene().NotifyDisable(*this);
    }
}

void Component::StartSequence(Sequence sequence) {
    scene().StartSequence(*this, std::move(sequence));
}
void Component::StopAllSequences() {
    scene().StopSequences(*this);
}
void Component::Invoke(std::function<void()> fn, float seconds) {
    scene().AddDelayedCall(this, std::move(fn), seconds);
}
void Component::CancelInvoke() {
    scene().CancelDelayedCalls(*this);
}

}  // namespace engine
