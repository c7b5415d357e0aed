#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Tween.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

// A template builds a fresh object tree under the root it is given; every spawn runs it
// again, so each copy starts from the authored state.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Owns every object and runs the frame loop. Frame order:
//   input, Start of new components, Update, sequences, delayed calls, tweens,
//   physics and triggers, LateUpdate, render, end-of-frame destruction.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that free functions (Instantiate, Destroy, Time...) act on. A new scene
    // becomes current when there is none.
    static Scene* Current();
    void MakeCurrent();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& t, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Takes effect at the end of the frame; until then the object still reads as alive.
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);
    void Destroy(Component* component);

    // Awake and OnEnable of everything created inside a build wait until it ends, so
    // components see their siblings and children fully built.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene_;
    };

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = Component::Cast<T>(c); t && Matches(*c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = Component::Cast<T>(c); t && Matches(*c, includeInactive))
                out.push_back(t);
        return out;
    }
    // Changes whenever a component joins or leaves the scene, and is never the same in
    // two scenes: a find cached against it (see CachedFind) is still valid while it holds.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }
    // What a find by type passes over: components being destroyed and, unless asked,
    // those switched off.
    static bool Matches(const Component& c, bool includeInactive) {
        return !c.destroying_ && (includeInactive || c.owner_->ActiveInHierarchy());
    }
    // First object with that name (active ones only unless asked).
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    std::size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // Advances one frame of `unscaledDelta` seconds.
    void Tick(float unscaledDelta);

    // Time. Game delta = unscaled delta x time scale; the scale is read at frame start.
    float timeScale = 1.0f;
    // The player's pause, apart from the time scale that ads and hit-stops set back to
    // 1: while it holds, a frame only takes input and draws. Nothing else runs, not even
    // real-time waits or per-frame glides. Checked at the start of each frame.
    bool paused = false;
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    long FrameCount() const { return frame_; }

    // Calls `fn` after `seconds` of game time, tied to no object.
    void Invoke(std::function<void()> fn, float seconds);

    TweenSystem& Tweens() { return tweens_; }
    PhysicsWorld& Physics() { return physics_; }

    // Hooks of the layers above the core: pointer input and drawing.
    std::function<void()> inputPhase;
    std::function<void()> renderPhase;

    // Runs fn, logging a failure with the object's name instead of letting it escape.
    template <class F>
    static bool Guard(const std::string& who, const char* what, F&& fn);

  private:
    friend class GameObject;
    friend class Component;
    friend struct detail::SequenceRunner;

    struct DelayedCall {
        Ref<Component> owner;
        bool owned = false;
        std::function<void()> fn;
        double due = 0;
        long frame = 0;
    };

    static std::uint64_t NextVersion();
    void Register(Component& c);
    void Wake(Component& c);
    void NotifyEnable(Component& c);
    void NotifyDisable(Component& c);
    void EndBuild();

    void RunStarts();
    void RunUpdates(bool late);
    void RunSequences();
    void RunDelayedCalls();
    void FlushDestroyed();
    void DestroyNow(GameObject& root);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void Compact();
    static void ListForUpdates(Component& c, std::vector<Component*>& list,
                               std::size_t Component::*index);
    static void CompactUpdateList(std::vector<Component*>& list, std::size_t Component::*index);

    void StartSequence(Component& owner, Sequence sequence);
    void StopSequences(const Component& owner);
    void AddDelayedCall(Component* owner, std::function<void()> fn, float seconds);
    void CancelDelayedCalls(const Component& owner);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr once destroyed
    // Started components that still may have an Update / LateUpdate of their own, in
    // creation order. Most components never start (they sit switched off in screens not
    // shown), so a frame only walks those that did.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> deferred_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<detail::SequenceRunner>> sequences_;
    std::vector<DelayedCall> delayed_;
    TweenSystem tweens_;
    PhysicsWorld physics_;
    int buildDepth_ = 0;
    bool holesInComponents_ = false;
    bool holesInUpdaters_ = false;
    std::uint64_t componentsVersion_ = NextVersion();
    void Unlist(Component& c);

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
    long frame_ = 0;
};

// Shorthands on the current scene, for game code.
GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
GameObject& Instantiate(const Template& t, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delaySeconds);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Scene::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Scene::Current()->FindObjectsOfType<T>(includeInactive);
}

struct Time {
    static float DeltaTime() { return Scene::Current()->DeltaTime(); }
    static float UnscaledDeltaTime() { return Scene::Current()->UnscaledDeltaTime(); }
    static float TimeScale() { return Scene::Current()->timeScale; }
    static void SetTimeScale(float scale) { Scene::Current()->timeScale = scale; }
    static double Now() { return Scene::Current()->GameTime(); }
    static double Realtime() { return Scene::Current()->RealTime(); }
    static long FrameCount() { return Scene::Current()->FrameCount(); }
};

}  // namespace engine

#include "engine/core/SceneGuard.inl"
