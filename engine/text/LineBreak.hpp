#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Where lines of a paragraph may end, and how a paragraph is cut into lines of a width.
// Words written with spaces break at the spaces. Chinese and Japanese break between any
// two characters, except that no line starts with a closing bracket or quote, a stop,
// comma, mark or long vowel sign, or a small kana, and no line ends with an opening
// bracket or quote. Every text the game draws wraps by these rules alone.
namespace linebreak {

bool IsSpace(char32_t c);
// Letters of scripts written without spaces between words.
bool BreaksAnywhere(char32_t c);
// Marks that belong to the text before them and so never begin a line.
bool NoLineStart(char32_t c);
// Marks that belong to the text after them and so never end a line.
bool NoLineEnd(char32_t c);
// True when a line may end just before `para[i]` (0 < i < size).
bool MayBreakBefore(const std::u32string& para, std::size_t i);

// One line: [begin, end) of the paragraph, spaces at the end left out.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};
struct Lines {
    std::vector<Span> lines;
    // A word wider than the whole line had to be cut at a letter.
    bool cutWord = false;
};
// Width of [a, b) of the paragraph, in the caller's units.
using MeasureRange = std::function<int(std::size_t a, std::size_t b)>;

// Fills lines greedily up to `width`. The last line never holds a single character
// alone (not counting the marks that trail it, as in "う！"): one more piece of the line
// before comes along, when it still fits.
Lines Wrap(const std::u32string& para, int width, const MeasureRange& measure);

}  // namespace linebreak
}  // namespace engine
