#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Component;
class Scene;

namespace detail {
struct SequenceRunner;
}

// A timed sequence: a coroutine run by the frame loop on behalf of a component.
//
//   Sequence Component::Intro() {
//       co_await Wait(1.0f);          // game time, held while the time scale is 0
//       co_await WaitRealtime(0.1f);  // real time
//       co_await NextFrame();
//       co_await OtherSequence();     // runs another sequence to its end
//   }
//   StartSequence(Intro());
//
// A sequence stops when its component's object is destroyed or deactivated. A failure
// inside a step is logged with the object's name and stops only that sequence.
class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::SequenceRunner* runner = nullptr;
        Handle parent;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a sequence inside another runs it in place to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {

enum class WaitKind { None, GameTime, RealTime, Frame, Condition };

struct SequenceRunner {
    Scene* scene = nullptr;
    Component* owner = nullptr;
    Sequence::Handle root;
    Sequence::Handle current;  // the innermost running sequence
    WaitKind wait = WaitKind::None;
    double until = 0;
    long suspendedFrame = 0;
    std::function<bool()> condition;
    bool done = false;
    bool failed = false;
    bool running = false;
    bool cancelled = false;

    void Suspend(WaitKind kind, double seconds);
};

struct TimeAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct ConditionAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace detail

// Waits `seconds` of game time: scaled by the global time scale, so held while it is 0.
inline detail::TimeAwaiter Wait(float seconds) {
    return {detail::WaitKind::GameTime, static_cast<double>(seconds)};
}
// Waits `seconds` of real time, whatever the time scale.
inline detail::TimeAwaiter WaitRealtime(float seconds) {
    return {detail::WaitKind::RealTime, static_cast<double>(seconds)};
}
// Resumes on the next frame.
inline detail::TimeAwaiter NextFrame() {
    return {detail::WaitKind::Frame, 0.0};
}
// Resumes on the first frame (checked once per frame) on which `condition` holds.
inline detail::ConditionAwaiter WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

}  // namespace engine
