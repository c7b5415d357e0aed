/*
 * Filters an address by scheme, then hands it to the installed replacement if there is one, else
 * to SDL.
 */
#include "platform/UrlOpener.hpp"

#include <SDL.h>

#include "platform/Log.hpp"
#include "platform/Url.hpp"

namespace platform {

namespace {

UrlOpenerFn& Opener() {
    static UrlOpenerFn opener;
    return opener;
}

bool Allowed(const std::string& url) {
    if (IsWebUrl(url)) return true;
    if (UrlScheme(url) != "market") return false;
    // IsWebUrl makes this check for web addresses; a market address gets it here, and needs no
    // host.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

bool OpenUrl(const std::string& url) {
    if (!Allowed(url)) {
        LogWarning("not opened (only http, https and market addresses are): \"" + url + "\"");
        return false;
    }
    if (Opener()) return Opener()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

UrlOpenerFn SetUrlOpener(UrlOpenerFn opener) {
    // The old function is moved out before the slot is refilled, so a caller can pass it back
    // later.
    UrlOpenerFn previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

}  // namespace platform
