#pragma once

// SIGTERM and SIGINT ask the game to stop: the handler only notes the request, and the
// frame loops end at the next frame boundary so the progress is saved as at any exit.
// A signal arriving half a second or more after the first ends the process at once, so a
// stuck exit can still be interrupted; one arriving sooner is the same request delivered
// twice (a time-limit tool signals the game and then its process group) and is ignored.
class StopSignal {
  public:
    // Installs the handlers, unblocks both signals (a signal already pending is then
    // honoured at once) and tells SDL to leave them alone.
    static void Install();
    static bool Requested();
    // The signal that asked, 0 when none has.
    static int Number();
};
