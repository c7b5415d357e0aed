#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A text from a server that the game draws (the cross-promotion button's, say), bounded as
// it is read so that no answer can make a frame draw more than a button's worth: at most
// kServerTextLines lines and kServerTextChars characters, the last of them "…" when the
// text was cut. Carriage returns are dropped and other control characters read as blanks;
// malformed UTF-8 reads as U+FFFD.
inline constexpr std::size_t kServerTextChars = 200;
inline constexpr std::size_t kServerTextLines = 3;

std::string BoundServerText(std::string_view text, std::size_t maxChars = kServerTextChars,
                            std::size_t maxLines = kServerTextLines);
