/*
 * Turns the bytes of a picture into a sprite's pixels, checking the size before the costly work.
 * DecodeImage first has DeclaredSize read width and height straight from the header, which also
 * settles whether the format is accepted. Only then does it fetch the SDL_image entry point,
 * decode, check the real size, convert to RGBA and copy the rows into a new vector. Failures leave
 * through Fail, which fills the optional error text and returns false.
 */
#include "engine/render/ImageDecode.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "engine/core/Assets.hpp"

namespace engine {

namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Reads n bytes with the most significant first: 02 80 gives 2 * 256 + 128 = 640. Little reads the
// same bytes from the other end. Neither checks bounds, so the caller must know that at + n fits.
std::uint32_t Big(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}
std::uint32_t Little(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// The size a picture declares in its header, read before anything is unpacked; false for
// a format we do not take.
bool DeclaredSize(std::string_view b, long& w, long& h) {
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR") {
        w = Big(b, 16, 4);
        h = Big(b, 20, 4);
        return true;
    }
    if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        w = static_cast<std::int32_t>(Little(b, 18, 4));
        // The cast to a signed type must come before the value widens to long, or a height of -480
        // would read as a huge positive number instead of becoming 480 below.
        h = static_cast<std::int32_t>(Little(b, 22, 4));
        if (h < 0) h = -h;  // stored top-down
        return true;
    }
    if (b.size() >= 4 && static_cast<std::uint8_t>(b[0]) == 0xFF &&
        static_cast<std::uint8_t>(b[1]) == 0xD8) {
        // Walk the JPEG segments to the first start-of-frame.
        std::size_t at = 2;
        // The furthest byte read in a pass is at + 8, the low byte of the width, so this bound
        // covers each access in the loop.
        while (at + 9 < b.size()) {
            if (static_cast<std::uint8_t>(b[at]) != 0xFF) return false;
            std::uint8_t marker = static_cast<std::uint8_t>(b[at + 1]);
            // A marker may be preceded by extra 0xFF fill bytes; step over them one at a time.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            std::uint32_t length = Big(b, at + 2, 2);
            // The range C0 to CF holds the frame headers, except C4 (Huffman tables), C8
            // (reserved) and CC (arithmetic coding), which carry no picture size.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                         marker != 0xCC;
            if (frame) {
                h = Big(b, at + 5, 2);
                w = Big(b, at + 7, 2);
                return true;
            }
            if (length < 2) return false;
            // The length counts its own two bytes but not the two of the marker: a segment at 2
            // with length 16 puts the next one at 20.
            at += 2 + length;
        }
    }
    return false;
}

#ifndef __EMSCRIPTEN__
// SDL_image and the codecs it brings (TIFF, WebP, JPEG and theirs) are loaded with the
// first downloaded picture, not with every start: most runs never decode one.
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
#endif

struct ImageLibrary {
    decltype(&IMG_Load_RW) load = nullptr;
    std::string error;  // why it could not be loaded
};

const ImageLibrary& LoadImageLibrary() {
    // The static runs its initialiser once, so a failed load is remembered too and later calls
    // return the same error without trying again.
    static const ImageLibrary library = [] {
        ImageLibrary l;
#ifdef __EMSCRIPTEN__
        l.load = &IMG_Load_RW;  // linked into the page
#else
        // The handle is not closed after a successful lookup, because the function pointer is
        // valid only while the library stays loaded.
        void* handle = dlopen(kImageLibrary, RTLD_NOW | RTLD_LOCAL);
        if (handle) l.load = reinterpret_cast<decltype(&IMG_Load_RW)>(dlsym(handle, "IMG_Load_RW"));
        if (!l.load) {
            const char* why = dlerror();
            l.error = std::string("pictures cannot be read: ") + (why ? why : kImageLibrary);
        }
#endif
        return l;
    }();
    return library;
}

}  // namespace

bool DecodeImage(std::string_view bytes, Sprite& into, std::string* error) {
    if (bytes.empty()) return Fail(error, "no picture data");
    long w = 0, h = 0;
    if (!DeclaredSize(bytes, w, h)) return Fail(error, "not a PNG, JPEG or BMP picture");
    if (w <= 0 || h <= 0 || w > kMaxDecodedSide || h > kMaxDecodedSide)
        return Fail(error, "picture of " + std::to_string(w) + " x " + std::to_string(h) +
                               " is larger than " + std::to_string(kMaxDecodedSide) + " on a side");
    const ImageLibrary& images = LoadImageLibrary();
    if (!images.load) return Fail(error, images.error);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(error, SDL_GetError());
    // The 1 hands rw over to the loader, which closes it whether or not decoding succeeds, so it
    // is not freed here.
    SDL_Surface* loaded = images.load(rw, 1);
    if (!loaded) return Fail(error, std::string("not a picture: ") + IMG_GetError());
    // The first check trusted the header; this one measures the surface the decoder actually made.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxDecodedSide ||
        loaded->h > kMaxDecodedSide) {
        std::string why = "picture of " + std::to_string(loaded->w) + " x " +
                          std::to_string(loaded->h) + " is larger than " +
                          std::to_string(kMaxDecodedSide) + " on a side";
        SDL_FreeSurface(loaded);
        return Fail(error, why);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail(error, SDL_GetError());
    // Built beside the old pixels, so the renderer sees new storage and uploads again.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the
    // sprite's pixels are packed without padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    // The sprite is first written here, after the last failure return, which is what keeps it
    // unchanged on an error.
    into.width = rgba->w;
    into.height = rgba->h;
    into.pixels = std::move(pixels);
    into.paint = nullptr;
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
