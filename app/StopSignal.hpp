#pragma once

// SIGTERM and SIGINT ask the game to stop: the handler only notes the request, and the
// frame loops end at the next frame boundary so the progress is saved as at any exit.
// A second signal of the same kind, while the first is still being honoured, ends the
// process at once (the handler is one-shot), so a stuck exit can still be interrupted.
class StopSignal {
  public:
    // Installs the handlers, unblocks both signals (a signal already pending is then
    // honoured at once) and tells SDL to leave them alone.
    static void Install();
    static bool Requested();
    // The signal that asked, 0 when none has.
    static int Number();
};
