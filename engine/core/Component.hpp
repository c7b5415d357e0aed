#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
class PhysicsWorld;

namespace detail {
// One address per component class, given to each component AddComponent makes.
template <class T>
inline constexpr char kTypeTag = 0;

// Whether the class a type tag stands for derives from T, as a dynamic_cast first
// answered for one of its components: every component with that tag is of that very
// class, so the answer holds for all of them. A small table per T, a slot per tag,
// where a tag that lands on a taken slot simply takes it over.
template <class T>
struct DerivesFrom {
    struct Slot {
        const char* tag = nullptr;
        bool yes = false;
    };
    static constexpr std::size_t kSlots = 64;
    static inline thread_local Slot slots[kSlots];

    template <class C>
    static bool Of(C* c, const char* tag) {
        const auto bits = reinterpret_cast<std::uintptr_t>(tag);
        Slot& slot = slots[(bits ^ (bits >> 6)) % kSlots];
        if (slot.tag != tag) slot = {tag, dynamic_cast<T*>(c) != nullptr};
        return slot.yes;
    }
};
}  // namespace detail

// Base of every controller attached to a scene object. The scene calls the hooks:
//   Awake      once, when created on an active object or when the object is first activated
//   OnEnable   each time the component becomes active and enabled
//   Start      once, on the component's first frame, before its first Update
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, at the end of the frame in which it was destroyed (if it woke)
//   OnTriggerEnter  when a collider starts touching a trigger, on both objects
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    // Inline, in GameObject.hpp.
    inline Transform& transform() const;
    inline Scene& scene() const;
    inline const std::string& Name() const;  // in GameObject.hpp

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Inline (in GameObject.hpp): the frame loop and the physics ask it of everything.
    inline bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // `c` as a T, or nullptr, as a dynamic_cast answers. To a class marked final it is a
    // comparison of two addresses, to others a look-up of the answer kept for the
    // component's class, instead of a walk of the class tree each time: finds by type
    // run over every component of an object or a scene, many times a frame.
    template <class T>
    static T* Cast(Component* c) {
        using Plain = std::remove_cv_t<T>;
        if (c && c->typeTag_) {
            if constexpr (std::is_final_v<Plain>)
                return c->typeTag_ == &detail::kTypeTag<Plain> ? static_cast<T*>(c) : nullptr;
            else
                return detail::DerivesFrom<Plain>::Of(c, c->typeTag_) ? static_cast<T*>(c)
                                                                      : nullptr;
        }
        return dynamic_cast<T*>(c);
    }

    // Runs `sequence` now up to its first wait, then from the frame loop.
    void StartSequence(Sequence sequence);
    void StopAllSequences();
    int RunningSequences() const { return runningSequences_; }

    // Calls `fn` once after `seconds` of game time. Keeps counting while the object is
    // inactive; cancelled when the component is destroyed.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that they need not be called again, so the frame loop
    // skips components without their own Update or LateUpdate (overrides must not call
    // them).
    virtual void Update() { skipUpdate_ = true; }
    virtual void LateUpdate() { skipLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

  private:
    friend class Scene;
    friend class GameObject;
    friend struct detail::SequenceRunner;
    friend class PhysicsWorld;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable seen without a matching OnDisable
    bool deferred_ = false;         // created inside a build; wakes when the build ends
    bool destroying_ = false;
    bool queuedForStart_ = false;
    bool skipUpdate_ = false;
    bool skipLateUpdate_ = false;
    int runningSequences_ = 0;
    std::size_t index_ = 0;                           // position in the scene's component list
    std::size_t updateIndex_ = 0, lateIndex_ = 0;     // and in its Update / LateUpdate lists
    bool inUpdates_ = false, inLateUpdates_ = false;  // listed there from its Start on
    const char* typeTag_ = nullptr;  // of its very class, when AddComponent made it
};

}  // namespace engine
