#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

void PhysicsWorld::Add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) {
        colliders_.push_back(&c);
        c.seenLive_ = false;
    }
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
    c.seenLive_ = false;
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

bool PhysicsWorld::Touches(const Collider& a, const Collider& b) {
    return (a.isTrigger || b.isTrigger) && &a.gameObject() != &b.gameObject() &&
           a.seenBounds_.Overlaps(b.seenBounds_);
}

void PhysicsWorld::Step(float gameDelta) {
    for (Rigidbody* b : bodies_)
        if (b->IsActiveAndEnabled()) b->Integrate(gameDelta, gravity);

    for (Collider* c : colliders_) {
        const bool live = c->IsActiveAndEnabled();
        if (!live) {
            c->seenLive_ = c->changed_ = false;
            continue;
        }
        const Bounds b = c->WorldBounds();
        // Bit for bit: kept bounds come back as they were, and a mere change of the sign
        // of a zero only costs a test of its pairs.
        c->changed_ = !c->seenLive_ || c->seenTrigger_ != c->isTrigger ||
                      std::memcmp(&b, &c->seenBounds_, sizeof b) != 0;
        c->seenLive_ = true;
        c->seenTrigger_ = c->isTrigger;
        c->seenBounds_ = b;
    }
    // Contacts between two unchanged colliders hold as they were; every pair with a
    // changed one is tested again.
    scratch_.clear();
    auto unchanged = [](const Collider* c) { return c->seenLive_ && !c->changed_; };
    for (const Pair& p : contacts_)
        if (unchanged(p.first) && unchanged(p.second)) scratch_.push_back(p);
    const std::size_t n = colliders_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Collider* a = colliders_[i];
        if (!a->changed_) continue;
        for (std::size_t j = 0; j < n; ++j) {
            Collider* b = colliders_[j];
            // A pair of two changed ones is tested once, from its first.
            if (j == i || !b->seenLive_ || (b->changed_ && j < i) || !Touches(*a, *b)) continue;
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
