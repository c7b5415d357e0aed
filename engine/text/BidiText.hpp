#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Right-to-left support around the shaper: the shaper lays out one run in one
// direction, so mixed text (Arabic with digits or Latin words) is cut into runs of
// one embedding level and the runs are put in display order here.
class BidiText {
  public:
    // True when the text holds any strong right-to-left letter.
    static bool HasRtl(std::u32string_view text);

    // Embedding level of every code point of one paragraph: even reads left to right,
    // odd right to left. `preferRtl` decides the paragraph direction only when the
    // text itself has no strong letter.
    static std::vector<std::uint8_t> Levels(std::u32string_view text, bool preferRtl);

    // Display order of runs (left to right) given each run's level, by reversing every
    // stretch at or above each odd level from the highest down.
    static std::vector<int> VisualOrder(const std::vector<std::uint8_t>& runLevels);
};

}  // namespace engine
