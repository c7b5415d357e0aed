#include "StopSignal.hpp"

#include <SDL_hints.h>

#include <pthread.h>
#include <time.h>

#include <csignal>

namespace {
// Written only by the handler; sig_atomic_t is all a handler may safely store.
volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_firstSeconds = 0;
volatile std::sig_atomic_t g_firstMillis = 0;

// Tools that stop a program with a time limit send the signal to it and then to its
// process group, so the same request arrives twice within microseconds.
constexpr long kRepeatWindowMillis = 500;

extern "C" void OnStopSignal(int number) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
    const long millis = static_cast<long>(now.tv_nsec / 1000000);
    if (g_signal == 0) {
        g_firstSeconds = static_cast<std::sig_atomic_t>(now.tv_sec);
        g_firstMillis = static_cast<std::sig_atomic_t>(millis);
        g_signal = number;
        return;
    }
    const long since =
        (static_cast<long>(now.tv_sec) - g_firstSeconds) * 1000 + millis - g_firstMillis;
    if (since < kRepeatWindowMillis) return;
    // Asked again later: the exit is taking too long, so end the process at once.
    std::signal(number, SIG_DFL);
    std::raise(number);
}
}  // namespace

void StopSignal::Install() {
    // SDL would otherwise turn these signals into a quit event that the headless
    // runner never polls.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    action.sa_mask = stops;  // one handler at a time: the first signal's time is whole
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A launcher may hand down these signals blocked; the game must still hear them.
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

bool StopSignal::Requested() {
    return g_signal != 0;
}

int StopSignal::Number() {
    return g_signal;
}
