/*
 * Checks how BoundServerText makes a text fit a number of characters and lines: a table of small
 * cases with explicit bounds, then two huge texts with the default bounds. Characters are counted
 * as whole UTF-8 characters, and the ellipsis that marks a cut counts as one of them.
 */
#include "game/services/ServerText.hpp"

#include <gtest/gtest.h>

namespace {

// U+2026, the ellipsis that ends a cut text.
const std::string kMore = "\xE2\x80\xA6";

}  // namespace

TEST(ServerText, KeepsWhatFitsAndCutsTheRestWithAnEllipsis) {
    struct Case {
        std::string text;
        std::size_t chars, lines;
        std::string shown;
        const char* why;
    };
    // With 7 characters allowed, "Install now" keeps six and the ellipsis is the seventh. "Get it
    // now" at 8 would keep "Get it " with its blank, which is dropped, so only 7 are used. In the
    // control character case the literal is split before "d" because "d" is a hex digit and would
    // otherwise join the \x7f escape.
    const Case cases[] = {
        {"Install", 7, 3, "Install", "exactly the characters allowed"},
        {"Install now", 7, 3, "Instal" + kMore, "one over: the ellipsis takes the last place"},
        {"Get it now", 8, 3, "Get it" + kMore, "no blank before the ellipsis"},
        {"a\nb\nc", 20, 3, "a\nb\nc", "exactly the lines allowed"},
        {"a\nb\nc\nd", 20, 3, "a\nb\nc" + kMore, "a fourth line is cut"},
        {"a\n\n\n\n\nb", 20, 2, "a" + kMore, "empty lines count as lines"},
        {"Play\n\n", 20, 1, "Play", "a break at the very end cuts nothing"},
        {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9", 4, 3, "\xC3\xA9t\xC3\xA9" + kMore,
         "characters, not bytes, and never half of one"},
        {"\xE5\xBC\x80\xE5\xA7\x8B\xE6\xB8\xB8\xE6\x88\x8F", 3, 3,
         "\xE5\xBC\x80\xE5\xA7\x8B" + kMore, "three-byte letters"},
        {"\xF0\x9F\x91\x97\xF0\x9F\x91\x97", 1, 3, kMore, "four-byte letters"},
        {"Go\r\nnow", 20, 3, "Go\nnow", "a carriage return is dropped"},
        {"a\x1b[2Jb\tc\x7f"
         "d",
         20, 3, "a [2Jb c d", "control characters read as blanks"},
        {"ok\xFF", 20, 3, "ok\xEF\xBF\xBD", "a malformed byte reads as U+FFFD"},
        {"", 20, 3, "", "empty stays empty (and reads as Play)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundServerText(c.text, c.chars, c.lines), c.shown) << c.why;
}

TEST(ServerText, AHugeTextComesOutAtTheDefaultBounds) {
    // 204800 letters without a break, so only the character bound can cut it.
    const std::string huge(200 << 10, 'W');
    const std::string shown = BoundServerText(huge);
    EXPECT_EQ(shown, std::string(kServerTextChars - 1, 'W') + kMore);

    std::string manyLines;
    // Short lines reach the line bound first: the result is 15 characters long, ellipsis included.
    for (int i = 0; i < 10000; ++i) manyLines += "line\n";
    EXPECT_EQ(BoundServerText(manyLines), "line\nline\nline" + kMore);
    EXPECT_LE(kServerTextLines, 3u) << "a button has room for a few lines";
    EXPECT_LE(kServerTextChars, 300u);
}
