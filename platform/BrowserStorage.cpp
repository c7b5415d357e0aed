/*
 * In an Emscripten build, calls the page's persistStorage, skipping a page that defines none.
 */
#include "platform/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void StoredFilesChanged() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.persistStorage) Module.persistStorage();
    });
#endif
}

}  // namespace platform
