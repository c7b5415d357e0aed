#include "engine/render/X11ErrorTrap.hpp"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/Log.hpp"

#if defined(SDL_VIDEO_DRIVER_X11)
// Last: Xlib's header, which SDL's brings in, defines macros such as None and Status.
#include <SDL_syswm.h>
#include <dlfcn.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(::Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using GetErrorText = int (*)(::Display*, int, char*, int);
using Sync = int (*)(::Display*, int);

// Errors arrive on the thread that made the request, the game's; atomics all the same,
// since the flag is read between frames.
std::atomic<unsigned long> g_watched{0};
std::atomic<bool> g_lost{false};
std::atomic<int> g_logged{0};
GetErrorText g_errorText = nullptr;
Sync g_sync = nullptr;
::Display* g_display = nullptr;

int OnXError(::Display* display, XErrorEvent* error) {
    const unsigned long watched = g_watched.load();
    if (watched != 0 && error->resourceid == watched) {
        g_lost = true;
        return 0;
    }
    // A stray failure repeats every frame: the first few say enough.
    if (g_logged.fetch_add(1) < 3) {
        char text[128] = "";
        if (g_errorText) g_errorText(display, error->error_code, text, sizeof text);
        platform::LogWarning(std::string("X error ignored: ") + text + " (request " +
                             std::to_string(error->request_code) + "." +
                             std::to_string(error->minor_code) + ")");
    }
    return 0;
}

}  // namespace

void X11ErrorTrap::Install() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    // SDL has loaded Xlib by now; the handle is kept, so is the library.
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) {
        platform::LogWarning("X errors are not trapped: libX11 is not loaded");
        return;
    }
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    g_errorText = reinterpret_cast<GetErrorText>(dlsym(xlib, "XGetErrorText"));
    g_sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    if (set) set(OnXError);
}

void X11ErrorTrap::Watch(SDL_Window* window) {
    g_lost = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        g_watched = static_cast<unsigned long>(info.info.x11.window);
        g_display = info.info.x11.display;
    }
}

void X11ErrorTrap::Settle() {
    // Requests still queued fail only when the connection flushes; SDL closes it after
    // putting Xlib's handler back, so their errors are taken here first.
    if (g_display && g_sync) g_sync(g_display, 0);
}

bool X11ErrorTrap::WindowLost() {
    return g_lost.load();
}

void X11ErrorTrap::Forget() {
    g_display = nullptr;
    g_watched = 0;
    g_lost = false;
    g_logged = 0;
}

#else

void X11ErrorTrap::Install() {}
void X11ErrorTrap::Watch(SDL_Window*) {}
void X11ErrorTrap::Settle() {}
bool X11ErrorTrap::WindowLost() {
    return false;
}
void X11ErrorTrap::Forget() {}

#endif

}  // namespace engine
