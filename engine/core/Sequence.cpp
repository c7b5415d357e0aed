/*
 * Ties coroutines to the frame loop through their runner: awaiting a time or a condition records
 * the wait there, while awaiting another sequence makes the child current and hands control back
 * to the parent when it ends.
 */
#include "engine/core/Sequence.hpp"

#include <exception>
#include <string>

#include "engine/core/GameObject.hpp"
#include "platform/Log.hpp"

namespace engine {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    detail::SequenceRunner* r = p.runner;
    if (!r) return std::noop_coroutine();
    // After a failure the parent stays suspended, and the scene destroys the chain from its root.
    if (p.parent && !r->failed) {
        r->current = p.parent;
        return p.parent;  // the awaiting sequence carries on at once
    }
    if (!p.parent) r->done = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() noexcept {
    std::string who = runner && runner->owner ? runner->owner->Name() : std::string("sequence");
    try {
        // Rethrown only to learn its type; the exception does not reach the awaiting sequence.
        throw;
    } catch (const std::exception& e) {
        platform::LogError(who + ": sequence step failed: " + e.what());
    } catch (...) {
        platform::LogError(who + ": sequence step failed");
    }
    if (runner) runner->failed = true;
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // Set before the child starts, because its own waits are recorded through this pointer.
    child.runner = parent.promise().runner;
    child.parent = parent;
    if (child.runner) child.runner->current = handle_;
    return handle_;
}

void detail::TimeAwaiter::await_suspend(Sequence::Handle h) const {
    if (SequenceRunner* r = h.promise().runner) r->Suspend(kind, seconds);
}

void detail::ConditionAwaiter::await_suspend(Sequence::Handle h) {
    if (SequenceRunner* r = h.promise().runner) {
        r->Suspend(WaitKind::Condition, 0);
        r->condition = std::move(condition);
    }
}

}  // namespace engine
