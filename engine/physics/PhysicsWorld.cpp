#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

void PhysicsWorld::Add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
    // Room for every collider touching a few others, so that steps never allocate.
    std::size_t room = colliders_.size() * 4;
    if (scratch_.capacity() < room) {
        scratch_.reserve(room);
        contacts_.reserve(room);
        entered_.reserve(room);
    }
}

void PhysicsWorld::Remove(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [&c](const Pair& p) { return p.first == &c || p.second == &c; }),
                    contacts_.end());
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::Remove(Rigidbody& b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
}

void PhysicsWorld::Step(float gameDelta) {
    for (Rigidbody* b : bodies_)
        if (b->IsActiveAndEnabled()) b->Integrate(gameDelta, gravity);

    scratch_.clear();
    const std::size_t n = colliders_.size();
    bounds_.resize(n);
    live_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        live_[i] = colliders_[i]->IsActiveAndEnabled();
        if (live_[i]) bounds_[i] = colliders_[i]->WorldBounds();
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!live_[i]) continue;
        Collider* a = colliders_[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            Collider* b = colliders_[j];
            if (!live_[j] || (!a->isTrigger && !b->isTrigger)) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!bounds_[i].Overlaps(bounds_[j])) continue;
            scratch_.push_back(a < b ? Pair{a, b} : Pair{b, a});
        }
    }
    std::sort(scratch_.begin(), scratch_.end());
    entered_.clear();
    std::set_difference(scratch_.begin(), scratch_.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(entered_));
    contacts_.swap(scratch_);

    for (const Pair& p : entered_) {
        // A hook may switch colliders off or destroy things; destruction waits for the
        // frame's end, so both pointers stay valid here.
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? p.first : p.second;
            Collider* other = side == 0 ? p.second : p.first;
            GameObject& obj = self->gameObject();
            for (std::size_t k = 0; k < obj.Components().size(); ++k) {
                Component* c = obj.Components()[k].get();
                if (!c->IsActiveAndEnabled()) continue;
                Scene::Guard(obj.name, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
            }
        }
    }
}

}  // namespace engine
