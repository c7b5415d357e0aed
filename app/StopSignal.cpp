#include "StopSignal.hpp"

#include <SDL_hints.h>

#include <pthread.h>

#include <csignal>

namespace {
// Written only by the handler; sig_atomic_t is all a handler may safely store.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnStopSignal(int number) {
    g_signal = number;
}
}  // namespace

void StopSignal::Install() {
    // SDL would otherwise turn these signals into a quit event that the headless
    // runner never polls.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A launcher may hand down these signals blocked; the game must still hear them.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

bool StopSignal::Requested() {
    return g_signal != 0;
}

int StopSignal::Number() {
    return g_signal;
}
