#pragma once
#include <functional>
#include <string>

namespace platform {

// Opens an address in the system's browser or store through SDL, never through a shell.
// Only http, https and the store's market scheme are opened; anything else is logged and
// dropped. False when nothing was opened.
bool OpenUrl(const std::string& url);

// Tests replace the system's opener (an empty function restores it) so that nothing
// starts a browser. The scheme check still runs first. Returns the previous one.
using UrlOpenerFn = std::function<bool(const std::string&)>;
UrlOpenerFn SetUrlOpener(UrlOpenerFn opener);

}  // namespace platform
