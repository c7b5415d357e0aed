/*
 * Ties components to a tree of scene objects. AddComponent builds a component, tags it with its
 * class and passes it to Attach; the typed finds later walk the component list with
 * Component::Cast, which reads that tag, and pass over components being destroyed. An object owns
 * its components but only points at its parent and children. The inline members at the end belong
 * to Component and Transform and sit here because they need GameObject to be complete.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;

// A node of the scene tree: a name, a tag, an active flag, a transform, ordered
// children and components. Created and destroyed only through its Scene.
class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform;

    Scene& scene() const { return *scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    // The cached result of this object's own flag and those of its ancestors, so asking costs no
    // walk up the tree.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const;  // throws std::out_of_range
    const std::vector<GameObject*>& Children() const { return children_; }
    // Keeps the world position and rotation when `keepWorld`, else the local ones.
    void SetParent(GameObject* parent, bool keepWorld = true);
    // First direct child with that name, or nullptr.
    GameObject* FindChild(const std::string& childName) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        // T's constructor runs before the owner is set, so it must not call gameObject(),
        // transform() or scene().
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Set before Attach, so finds made during registration can already use it; while it is
        // null, Cast falls back to dynamic_cast.
        owned->typeTag_ = &detail::kTypeTag<T>;
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    // The first match in the order added; a disabled component counts too.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = Component::Cast<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = Component::Cast<T>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object cuts off its whole subtree, as everything beneath it is inactive too.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, so the results from several roots can be gathered in
    // one vector.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = Component::Cast<T>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        // Inactive ancestors are searched as well.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive, std::vector<Component*>& woke,
                       std::vector<Component*>& slept);

    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::size_t index_ = 0;  // position in the scene's object list
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

inline const std::string& Component::Name() const {
    return owner_->name;
}
inline Transform& Component::transform() const {
    return owner_->transform;
}
inline Scene& Component::scene() const {
    return owner_->scene();
}
inline bool Component::IsActiveAndEnabled() const {
    // The owner is tested before use because it is null until Attach.
    return enabled_ && owner_ && owner_->ActiveInHierarchy() && !destroying_;
}

inline Transform* Transform::Parent() const {
    // A root has no parent object, so its transform has no parent either.
    GameObject* p = owner_->Parent();
    return p ? &p->transform : nullptr;
}

}  // namespace engine
