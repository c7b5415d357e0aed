#pragma once

struct SDL_Window;

namespace engine {

// Xlib's own error handler ends the process with exit() from inside whichever call met
// the error: every static destructor then runs under the frame still in progress. A
// window destroyed by another client (a window manager's kill, `xdotool windowclose`)
// gets there on SDL's next request about it. The trap takes X errors instead: one about
// the watched window marks it lost, so the display can end the game after the frame as
// any close does; any other is logged and dropped (the request did nothing, the
// connection lives on).
class X11ErrorTrap {
  public:
    // Once SDL's video is up: a no-op unless it runs on X11.
    static void Install();
    // The window whose failed requests mean it is gone.
    static void Watch(SDL_Window* window);
    static bool WindowLost();
    // After the window and its renderer are destroyed, before SDL's video goes down:
    // waits for the errors of every request sent so far.
    static void Settle();
    // The video is down (SDL puts Xlib's handler back): forget the window.
    static void Forget();
};

}  // namespace engine
