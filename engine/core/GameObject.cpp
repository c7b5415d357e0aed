/*
 * Keeps the object tree and the active state that flows down it. SetParent and SetActive change
 * the link or the flag first, then RefreshActive recomputes the subtree and collects the
 * components whose object flipped. Only then is the scene told, disables before enables.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), transform(*this), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range(name + " has no child " + std::to_string(index));
    return *children_[index];
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Meeting this object on the way up means the new parent lies beneath it; such a loop would
    // keep RefreshActive recursing forever.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose is read while the old parent is still linked.
    Vec3 pos = transform.Position();
    Quat rot = transform.Rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
    }
    std::vector<Component*> woke, slept;
    // A root counts as having an active parent, so its own flag decides.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, woke, slept);
    for (auto* c : slept) scene_->NotifyDisable(*c);
    for (auto* c : woke) scene_->NotifyEnable(*c);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    std::vector<Component*> woke, slept;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, woke, slept);
    // Flags first, hooks after: a hook sees the whole subtree in its new state.
    for (auto* c : slept) scene_->NotifyDisable(*c);
    for (auto* c : woke) scene_->NotifyEnable(*c);
}

void GameObject::RefreshActive(bool parentActive, std::vector<Component*>& woke,
                               std::vector<Component*>& slept) {
    // A child whose own flag is off stays inactive when its parent turns on, so it adds nothing to
    // either list.
    bool now = activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& c : components_) (now ? woke : slept).push_back(c.get());
    }
    for (auto* child : children_) child->RefreshActive(now, woke, slept);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and storage are set before Register, so the scene gets a component that can already
    // reach its object.
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
}

}  // namespace engine
