/*
 * Computes bidi levels with FriBidi and turns run levels into display order. A caller gets levels
 * for a whole paragraph in logical order, cuts the text into runs, then passes one level per run
 * to VisualOrder; the text inside a run stays in logical order. Neither step keeps state.
 */
#include "engine/text/BidiText.hpp"

#include <fribidi.h>

#include <algorithm>

namespace engine {

bool BidiText::HasRtl(std::u32string_view text) {
    for (char32_t c : text) {
        // Tests by block, so Arabic-Indic digits or marks in these ranges count too; such a hit
        // just costs the full analysis in Levels.
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    }
    return false;
}

std::vector<std::uint8_t> BidiText::Levels(std::u32string_view text, bool preferRtl) {
    std::vector<std::uint8_t> levels(text.size(), 0);
    if (text.empty()) return levels;
    // Without a right-to-left letter every level is 0, whatever the paragraph
    // direction: digits and Latin read the same either way.
    if (!HasRtl(text)) return levels;
    auto len = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> out(text.size());
    fribidi_get_bidi_types(chars.data(), len, types.data());
    fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
    FriBidiParType base = preferRtl ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
    // On failure the zero levels go back, so the text is laid out left to right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                            out.data()) == 0)
        return levels;
    for (std::size_t i = 0; i < out.size(); ++i) levels[i] = static_cast<std::uint8_t>(out[i]);
    return levels;
}

std::vector<int> BidiText::VisualOrder(const std::vector<std::uint8_t>& runLevels) {
    std::vector<int> order(runLevels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (runLevels.empty()) return order;
    std::uint8_t highest = *std::max_element(runLevels.begin(), runLevels.end());
    std::uint8_t lowestOdd = 255;
    for (std::uint8_t l : runLevels)
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    // 255 marks that no odd level was found, so logical order is already display order.
    if (lowestOdd == 255) return order;
    for (int level = highest; level >= lowestOdd; --level) {
        std::size_t i = 0;
        while (i < order.size()) {
            // Levels are looked up through order because earlier passes moved runs: levels 1, 2, 2
            // give the order 0, 2, 1 after level 2 and then 1, 2, 0 after level 1.
            if (runLevels[static_cast<std::size_t>(order[i])] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && runLevels[static_cast<std::size_t>(order[j])] >= level) ++j;
            std::reverse(order.begin() + static_cast<long>(i),
                         order.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace engine
