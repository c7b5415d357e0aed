#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Writes 8-bit RGB rows as a PNG, atomically like every file of ours (see
// platform::WriteTextFileAtomic). Screenshots favour speed over size, so compression is light. On
// failure returns false with the reason in `error`.
bool WritePngRgb(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch,
                 std::string* error = nullptr);
// The same for 8-bit RGBA rows (straight alpha), such as an engine::Canvas holds.
bool WritePngRgba(const std::string& path, const std::uint8_t* rgba, int width, int height,
                  int pitch, std::string* error = nullptr);

}  // namespace engine
