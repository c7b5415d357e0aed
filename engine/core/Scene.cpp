/*
 * Keeps a scene's objects and components and advances them one frame per Tick. A registered
 * component passes through NotifyEnable into the start queue, and RunStarts then puts it in the
 * update lists. Hooks can call back into the scene while a phase walks a list, so the phases work
 * on a swapped-out batch or a count taken up front, and removed entries become empty slots that
 * are closed later. Destroy only queues; FlushDestroyed does the work at the end of Tick, and
 * Compact then renumbers the stored indexes.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "platform/Log.hpp"

namespace engine {

namespace {
Scene* g_current = nullptr;
// The clocks add up float deltas and can fall just short of a round due time: a hundred steps of
// 0.01f give about 0.99999998. With this slack a one-second wait ends on that frame, not one
// later.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

Scene::Scene() {
    if (!g_current) g_current = this;
}

Scene::~Scene() {
    // Everything still alive gets its goodbye hooks while its neighbours still exist.
    for (Component* c : components_)
        if (c && c->enabledNotified_) {
            // Cleared before the hook runs, so a call back into the scene cannot send OnDisable
            // twice.
            c->enabledNotified_ = false;
            Guard(c->Name(), "OnDisable", [c] { c->OnDisable(); });
        }
    for (Component* c : components_)
        if (c && c->awoken_) Guard(c->Name(), "OnDestroy", [c] { c->OnDestroy(); });
    // The runner took over the coroutine frame in StartSequence and has no destructor to free it,
    // so it is destroyed by hand, while the objects still exist.
    for (auto& r : sequences_)
        if (r && r->root) r->root.destroy();
    sequences_.clear();
    delayed_.clear();
    tweens_.Clear();
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    // Last, because the objects own the components that the other lists only point to.
    objects_.clear();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() {
    return g_current;
}
void Scene::MakeCurrent() {
    g_current = this;
}

// ---- objects -------------------------------------------------------------------------

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& obj = *owned;
    // Must match the position in objects_: DestroyNow removes the object by this index, without a
    // search.
    obj.index_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(&obj);
        // Under an inactive parent the new object starts inactive, so NotifyEnable holds back
        // Awake for its components.
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return obj;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}
Scene::BuildScope::~BuildScope() {
    // Builds nest: an Instantiate inside a template's build takes the depth from 1 to 2 and back,
    // so only the outermost scope releases the deferred components.
    if (--scene_.buildDepth_ == 0) scene_.EndBuild();
}

// Passes the deferred components to NotifyEnable in the order they registered. The list is swapped
// out because a hook may open a new build. All flags are cleared before the first hook, because
// NotifyEnable ignores a component still marked deferred, even if an earlier component's hook
// switches it on.
void Scene::EndBuild() {
    std::vector<Component*> pending;
    pending.swap(deferred_);
    for (Component* c : pending) c->deferred_ = false;
    for (Component* c : pending) NotifyEnable(*c);
}

GameObject& Scene::Instantiate(const Template& t, GameObject* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(t.name, parent);
    // A failing build is logged, and the root is still returned with whatever was built by then.
    if (t.build) Guard(t.name, "template build", [&] { t.build(root); });
    return root;
}

GameObject& Scene::Instantiate(const Template& t, Vec3 position, Quat rotation,
                               GameObject* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(t.name, parent);
    if (t.build) Guard(t.name, "template build", [&] { t.build(root); });
    // Placed after the build, to override what the template set, and before the scope closes, so
    // that Awake already sees the final position.
    root.transform.SetPosition(position);
    root.transform.SetRotation(rotation);
    return root;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroying_ || &object->scene() != this) return;
    object->destroying_ = true;
    destroyQueue_.push_back(object);
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    Ref<GameObject> ref(object);
    // Runs on game time, so a pause or a time scale of 0 holds it. The reference is looked up only
    // when the call fires, as the object may be gone by then.
    Invoke(
        [this, ref] {
            if (GameObject* o = ref.Get()) Destroy(o);
        },
        delaySeconds);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    componentDestroyQueue_.push_back(component);
}

// Searches in the present order of objects_, which stops being creation order once DestroyNow has
// moved a last object into a gap. Among duplicate names, the one found can therefore change.
GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (o->name == name && !o->destroying_ && (includeInactive || o->activeInHierarchy_))
            return o.get();
    return nullptr;
}

std::uint64_t Scene::NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

// ---- lifecycle -----------------------------------------------------------------------

void Scene::Register(Component& c) {
    componentsVersion_ = NextVersion();
    c.index_ = components_.size();
    components_.push_back(&c);
    if (buildDepth_ > 0) {
        c.deferred_ = true;
        deferred_.push_back(&c);
    } else {
        NotifyEnable(c);
    }
}

void Scene::Wake(Component& c) {
    // Set first, so a NotifyEnable triggered inside Awake does not wake it again. A failed Awake
    // is not retried.
    c.awoken_ = true;
    Guard(c.Name(), "Awake", [&c] { c.Awake(); });
}

// Takes a component as far as its state allows, and may be called again after each change. Awake
// needs only an active object; OnEnable and the place in the start queue also need the component
// switched on.
void Scene::NotifyEnable(Component& c) {
    if (c.destroying_ || c.deferred_ || !c.owner_->ActiveInHierarchy()) return;
    if (!c.awoken_) {
        Wake(c);
        // Awake may have destroyed the component or deactivated its object, so both are checked
        // again.
        if (c.destroying_ || !c.owner_->ActiveInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        Guard(c.Name(), "OnEnable", [&c] { c.OnEnable(); });
    }
    if (!c.started_ && !c.queuedForStart_ && c.enabled_) {
        c.queuedForStart_ = true;
        startQueue_.push_back(&c);
    }
}

void Scene::NotifyDisable(Component& c) {
    if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        Guard(c.Name(), "OnDisable", [&c] { c.OnDisable(); });
    }
    // Switching a component off leaves its sequences running; deactivating the object
    // stops them.
    if (!c.owner_->ActiveInHierarchy()) StopSequences(c);
}

void Scene::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*> batch;
    // Components queued during a Start land in the emptied queue and wait for the next frame.
    batch.swap(startQueue_);
    for (Component* c : batch) {
        if (!c) continue;
        c->queuedForStart_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue;  // requeued when enabled
        c->started_ = true;
        // Listed before Start runs, so its first Update can come in this same frame, even if Start
        // fails.
        c->inUpdates_ = c->inLateUpdates_ = true;
        ListForUpdates(*c, updaters_, &Component::updateIndex_);
        ListForUpdates(*c, lateUpdaters_, &Component::lateIndex_);
        Guard(c->Name(), "Start", [c] { c->Start(); });
    }
}

// Creation order is the order of index_ (the scene's list only closes its gaps, never
// reorders), so a newly started component goes where its index falls; mostly the end.
void Scene::ListForUpdates(Component& c, std::vector<Component*>& list,
                           std::size_t Component::*index) {
    // Steps back over holes and higher indexes. With 2, 5 and 9 listed, a component of index 7
    // goes in at position 2; the loop below renumbers from there, so 9 moves to position 3.
    auto at = list.end();
    while (at != list.begin() && (!*(at - 1) || (*(at - 1))->index_ > c.index_)) --at;
    at = list.insert(at, &c);
    for (; at != list.end(); ++at)
        if (*at) (*at)->*index = static_cast<std::size_t>(at - list.begin());
}

void Scene::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    const std::size_t n = list.size();  // only Start lists a component, never an update
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (late) {
            Guard(c->Name(), "LateUpdate", [c] { c->LateUpdate(); });
            if (c->skipLateUpdate_) {
                // It has none of its own: leave it out from now on.
                c->inLateUpdates_ = false;
                // Emptied, not erased: erasing would shift the positions that this loop and the
                // stored indexes rely on.
                list[i] = nullptr;
                holesInUpdaters_ = true;
            }
        } else {
            Guard(c->Name(), "Update", [c] { c->Update(); });
            if (c->skipUpdate_) {
                // Keeps Unlist away from updaters_: once the list closes, this component's
                // updateIndex_ is stale and may name another one's slot.
                c->inUpdates_ = false;
                list[i] = nullptr;
                holesInUpdaters_ = true;
            }
        }
    }
}

// Leaves null in each list, so the other stored indexes hold until Compact. The component must
// still exist here; its owner frees it afterwards.
void Scene::Unlist(Component& c) {
    componentsVersion_ = NextVersion();
    components_[c.index_] = nullptr;
    holesInComponents_ = true;
    if (c.inUpdates_) {
        updaters_[c.updateIndex_] = nullptr;
        c.inUpdates_ = false;
        holesInUpdaters_ = true;
    }
    if (c.inLateUpdates_) {
        lateUpdaters_[c.lateIndex_] = nullptr;
        c.inLateUpdates_ = false;
        holesInUpdaters_ = true;
    }
    if (c.queuedForStart_)
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
}

// ---- sequences -----------------------------------------------------------------------

void detail::SequenceRunner::Suspend(WaitKind kind, double seconds) {
    wait = kind;
    // A wait can end only on a later frame, so even Wait(0) gives up the rest of this one.
    suspendedFrame = scene->frame_;
    until = (kind == WaitKind::RealTime ? scene->realTime_ : scene->gameTime_) + seconds;
}

void Scene::StartSequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return;
    if (!owner.owner_->ActiveInHierarchy() || owner.destroying_) {
        platform::LogWarning(owner.Name() + ": a sequence cannot start on an inactive object");
        h.destroy();
        return;
    }
    // On the heap because the promise keeps its address, which must hold while sequences_ grows.
    auto runner = std::make_unique<detail::SequenceRunner>();
    detail::SequenceRunner& r = *runner;
    r.scene = this;
    r.owner = &owner;
    r.root = h;
    r.current = h;
    h.promise().runner = &r;
    ++owner.runningSequences_;
    sequences_.push_back(std::move(runner));
    // The first step runs at once, up to its first wait. While this is set, StopSequences only
    // marks the runner cancelled, since a coroutine frame must not be destroyed while it executes.
    r.running = true;
    r.current.resume();
    r.running = false;
    if (r.done || r.failed || r.cancelled) {
        if (r.root) r.root.destroy();
        r.root = {};
        --owner.runningSequences_;
        // An empty owner marks the slot as finished; RunSequences erases it later.
        r.owner = nullptr;
    }
}

void Scene::StopSequences(const Component& owner) {
    if (owner.runningSequences_ == 0) return;
    for (auto& slot : sequences_) {
        detail::SequenceRunner* r = slot.get();
        if (!r || r->owner != &owner) continue;
        if (r->running) {
            r->cancelled = true;  // finishes once its current step returns
            continue;
        }
        if (r->root) r->root.destroy();
        r->root = {};
        --r->owner->runningSequences_;
        r->owner = nullptr;
    }
}

// Resumes each sequence whose wait is over. Sequences started during the loop lie beyond the count
// and have already run their first step.
void Scene::RunSequences() {
    const std::size_t n = sequences_.size();
    bool holes = false;
    for (std::size_t i = 0; i < n; ++i) {
        detail::SequenceRunner* r = sequences_[i].get();
        if (!r->owner) {
            holes = true;
            continue;
        }
        bool ready = false;
        switch (r->wait) {
            case detail::WaitKind::GameTime:
                ready = frame_ > r->suspendedFrame && gameTime_ + kTimeEpsilon >= r->until;
                break;
            case detail::WaitKind::RealTime:
                ready = frame_ > r->suspendedFrame && realTime_ + kTimeEpsilon >= r->until;
                break;
            case detail::WaitKind::Frame:
                ready = frame_ > r->suspendedFrame;
                break;
            case detail::WaitKind::Condition:
                if (frame_ > r->suspendedFrame) {
                    bool ok = false;
                    if (!Guard(r->owner->Name(), "sequence condition",
                               [&] { ok = r->condition(); })) {
                        // A failed condition counts as ready, so the runner reaches the clean-up
                        // below without being resumed.
                        r->failed = true;
                    }
                    ready = ok || r->failed;
                }
                break;
            case detail::WaitKind::None:
                break;
        }
        if (!ready) continue;
        // Reset before resuming, because the step's next wait writes these same fields.
        r->wait = detail::WaitKind::None;
        r->condition = nullptr;
        if (!r->failed) {
            r->running = true;
            r->current.resume();
            r->running = false;
        }
        if (r->done || r->failed || r->cancelled) {
            if (r->root) r->root.destroy();
            r->root = {};
            --r->owner->runningSequences_;
            r->owner = nullptr;
            holes = true;
        }
    }
    if (holes) {
        sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                        [](const auto& r) { return !r->owner; }),
                         sequences_.end());
    }
}

// ---- delayed calls -------------------------------------------------------------------

void Scene::Invoke(std::function<void()> fn, float seconds) {
    AddDelayedCall(nullptr, std::move(fn), seconds);
}

void Scene::AddDelayedCall(Component* owner, std::function<void()> fn, float seconds) {
    DelayedCall call;
    call.owner = Ref<Component>(owner);
    // Tells a call that never had an owner from one whose owner is gone.
    call.owned = owner != nullptr;
    call.fn = std::move(fn);
    call.due = gameTime_ + seconds;
    call.frame = frame_;
    delayed_.push_back(std::move(call));
}

void Scene::CancelDelayedCalls(const Component& owner) {
    // Only emptied, since this can run inside a delayed call while RunDelayedCalls walks the list
    // by position.
    for (auto& d : delayed_)
        if (d.owned && d.owner.Get() == &owner) d.fn = nullptr;
}

void Scene::RunDelayedCalls() {
    const std::size_t n = delayed_.size();
    bool fired = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!delayed_[i].fn) {
            fired = true;
            continue;
        }
        Component* owner = delayed_[i].owner.Get();
        // Only destruction drops a call here; an owner that is merely switched off keeps its
        // calls.
        if (delayed_[i].owned && (!owner || owner->destroying_)) {
            delayed_[i].fn = nullptr;
            fired = true;
            continue;
        }
        // A call with 0 seconds added in frame 7 fires in frame 8 at the earliest.
        if (frame_ <= delayed_[i].frame || gameTime_ + kTimeEpsilon < delayed_[i].due) continue;
        // Move it out first: the call may add more delayed calls and move the list.
        std::function<void()> fn = std::move(delayed_[i].fn);
        // A moved-from std::function is not guaranteed to be empty, and the erase below goes by an
        // empty fn.
        delayed_[i].fn = nullptr;
        fired = true;
        Guard(owner ? owner->Name() : std::string("scene"), "delayed call", fn);
    }
    if (fired) {
        delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                      [](const DelayedCall& d) { return !d.fn; }),
                       delayed_.end());
    }
}

// ---- destruction ---------------------------------------------------------------------

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children_) CollectSubtree(*child, out);
}

// Takes down a subtree in passes: mark all, then OnDisable and sequence stops, then OnDestroy, and
// only then unlink and free. Each hook thus still finds the other doomed objects in place.
void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    CollectSubtree(root, doomed);
    for (GameObject* o : doomed) o->destroying_ = true;
    for (GameObject* o : doomed)
        for (auto& c : o->components_) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                Guard(o->name, "OnDisable", [&c] { c->OnDisable(); });
            }
            StopSequences(*c);
        }
    for (GameObject* o : doomed)
        for (auto& c : o->components_) {
            c->destroying_ = true;
            if (c->awoken_) Guard(o->name, "OnDestroy", [&c] { c->OnDestroy(); });
        }
    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root));
        root.parent_ = nullptr;
    }
    for (GameObject* o : doomed)
        for (auto& c : o->components_) Unlist(*c);
    // Children before parents does not matter: objects own only their components.
    for (GameObject* o : doomed) {
        // Read afresh for each object, as an earlier removal may have moved it. Removing A from A,
        // B, C, D puts D in slot 0 and sets its index to 0.
        std::size_t idx = o->index_;
        std::swap(objects_[idx], objects_.back());
        objects_[idx]->index_ = idx;
        objects_.pop_back();
    }
}

void Scene::FlushDestroyed() {
    // Hooks may queue more destruction, so this repeats until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects) {
            // Skip objects already taken down with an ancestor.
            bool alive = o->index_ < objects_.size() && objects_[o->index_].get() == o;
            if (alive) DestroyNow(*o);
        }
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            GameObject* o = c->owner_;
            bool alive = o->index_ < objects_.size() && objects_[o->index_].get() == o;
            if (!alive || o->destroying_) continue;
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                Guard(o->name, "OnDisable", [c] { c->OnDisable(); });
            }
            StopSequences(*c);
            if (c->awoken_) Guard(o->name, "OnDestroy", [c] { c->OnDestroy(); });
            Unlist(*c);
            auto& list = o->components_;
            list.erase(std::find_if(list.begin(), list.end(),
                                    [c](const auto& p) { return p.get() == c; }));
        }
    }
    // Renumbering waits until here, because Unlist needs the old indexes throughout the flush.
    if (holesInComponents_ || holesInUpdaters_) Compact();
}

// Closes the gaps in place and keeps the order: A, null, B, null, C becomes A, B, C with indexes
// 0, 1, 2.
void Scene::CompactUpdateList(std::vector<Component*>& list, std::size_t Component::*index) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[kept] = list[i];
        list[kept]->*index = kept;
        ++kept;
    }
    list.resize(kept);
}

void Scene::Compact() {
    if (holesInComponents_) {
        // std::remove keeps the order, so the new indexes still rank components by creation, as
        // ListForUpdates needs.
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                          components_.end());
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->index_ = i;
    }
    if (holesInUpdaters_) {
        CompactUpdateList(updaters_, &Component::updateIndex_);
        CompactUpdateList(lateUpdaters_, &Component::lateIndex_);
    }
    holesInComponents_ = false;
    holesInUpdaters_ = false;
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr),
                      startQueue_.end());
}

// ---- frame ---------------------------------------------------------------------------

void Scene::Tick(float unscaledDelta) {
    if (paused) {
        unscaledDeltaTime_ = 0;
        deltaTime_ = 0;
        if (inputPhase) Guard("input", "pointer dispatch", inputPhase);
        if (renderPhase) Guard("render", "frame", renderPhase);
        // Input handlers can destroy objects during a pause too, so the queues are still emptied.
        FlushDestroyed();
        return;
    }
    // Raised first, so waits begun in the previous frame can end in this one.
    ++frame_;
    unscaledDeltaTime_ = unscaledDelta;
    // A delta of 0.02 at scale 0.5 adds 0.01 to game time and 0.02 to real time.
    deltaTime_ = unscaledDelta * timeScale;
    gameTime_ += deltaTime_;
    realTime_ += unscaledDelta;

    if (inputPhase) Guard("input", "pointer dispatch", inputPhase);
    RunStarts();
    RunUpdates(false);
    RunSequences();
    RunDelayedCalls();
    tweens_.Step(deltaTime_, unscaledDelta);
    physics_.Step(deltaTime_);
    RunUpdates(true);
    if (renderPhase) Guard("render", "frame", renderPhase);
    FlushDestroyed();
}

// ---- shorthands ----------------------------------------------------------------------

GameObject& CreateObject(std::string name, GameObject* parent) {
    return Scene::Current()->CreateObject(std::move(name), parent);
}
GameObject& Instantiate(const Template& t, GameObject* parent) {
    return Scene::Current()->Instantiate(t, parent);
}
GameObject& Instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
    return Scene::Current()->Instantiate(t, position, rotation, parent);
}
void Destroy(GameObject* object) {
    // Goes to the object's own scene, because Scene::Destroy ignores objects of another.
    if (object) object->scene().Destroy(object);
}
void Destroy(GameObject* object, float delaySeconds) {
    if (object) object->scene().Destroy(object, delaySeconds);
}

}  // namespace engine
