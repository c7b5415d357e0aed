#pragma once
#include <string>

namespace platform {

// The shortest decimal text that reads back as the same float, as std::to_chars writes it:
// plain (fixed or exponent form, whichever is shorter, fixed on a tie) or always fixed.
// For C++ libraries without floating-point to_chars (the browser build's libc++).
std::string ShortestFloatChars(float value, bool fixed = false);

}  // namespace platform
