#pragma once
#include <string>
#include <string_view>

namespace engine {

struct Sprite;

// Pictures larger than this on either side are refused: a small download must not
// unpack into hundreds of megabytes.
inline constexpr int kMaxDecodedSide = 2048;

// Decodes a PNG, JPEG or BMP held in memory (SDL_image, loaded on the first call) into
// `into`'s size and straight RGBA pixels. On failure `into` is untouched and `error`
// says why.
bool DecodeImage(std::string_view bytes, Sprite& into, std::string* error = nullptr);

}  // namespace engine
