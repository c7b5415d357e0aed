/*
 * Stores named parameters and layer weights for an animated figure and advances its play time.
 * Parameters share one flat list, each a float tagged with its type, and a look-up walks that list
 * matching name and type. Setters add an entry on first use, while getters answer false or zero
 * for one that was never set. A running count of set triggers sits beside the list, so polls can
 * return without a search.
 */
#include "engine/anim/Animator.hpp"

#include <stdexcept>

#include "engine/core/Scene.hpp"

namespace engine {

Animator::Param* Animator::FindParam(std::string_view name, Type type) {
    for (auto& p : params_)
        if (p.type == type && p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name, Type type) const {
    for (const auto& p : params_)
        if (p.type == type && p.name == name) return &p;
    return nullptr;
}

// The reference points into params_, so use it before another Ensure call, which may grow the list
// and move its entries.
Animator::Param& Animator::Ensure(std::string_view name, Type type) {
    if (Param* p = FindParam(name, type)) return *p;
    params_.push_back({std::string(name), type, 0.0f});
    return params_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    Ensure(name, Type::Bool).value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, Type::Bool);
    return p && p->value != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16777216; 16777217 would read back as 16777216.
    Ensure(name, Type::Int).value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, Type::Int);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    Ensure(name, Type::Float).value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, Type::Float);
    return p ? p->value : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    Param& p = Ensure(name, Type::Trigger);
    // Counts only the step from clear to set: two SetTrigger calls in a row count once, because
    // ConsumeSet clears and subtracts once.
    if (p.value == 0) ++triggersSet_;
    p.value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    ConsumeTrigger(name);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    if (triggersSet_ == 0) return false;
    const Param* p = FindParam(name, Type::Trigger);
    return p && p->value != 0;
}
bool Animator::ConsumeSet(std::string_view name) {
    Param* p = FindParam(name, Type::Trigger);
    if (!p || p->value == 0) return false;
    p->value = 0;
    --triggersSet_;
    return true;
}

int Animator::AddLayer(std::string name, float weight) {
    layers_.push_back({std::move(name), weight});
    return static_cast<int>(layers_.size()) - 1;
}
int Animator::GetLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}
void Animator::SetLayerWeight(int index, float weight) {
    // Throws where GetLayerWeight answers 0, so the -1 of a failed GetLayerIndex must not be
    // passed on here.
    if (index < 0 || index >= static_cast<int>(layers_.size()))
        throw std::out_of_range(Name() + ": no animator layer " + std::to_string(index));
    layers_[static_cast<std::size_t>(index)].weight = weight;
}
float Animator::GetLayerWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<std::size_t>(index)].weight;
}

void Animator::Update() {
    time_ += scene().DeltaTime() * speed;
}

}  // namespace engine
