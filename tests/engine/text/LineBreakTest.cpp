/*
 * Runs the line breaker on short texts in several scripts and compares the lines and the cut-word
 * flag with hand-written results. Each text is decoded to code points, wrapped with a measure that
 * counts them, and encoded back to UTF-8 one span at a time, so no font is involved. A table pins
 * exact lines at one width per text. A sweep over widths 2 to 12 then checks a general rule
 * instead: which marks may begin or end a line.
 */
#include "engine/text/LineBreak.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.hpp"

namespace {

using engine::DecodeUtf8;
using engine::EncodeUtf8;

// Every character one unit wide, spaces too: a width is a count of characters, so the
// expected lines can be written out by hand.
struct Wrapped {
    std::vector<std::string> lines;
    bool cutWord = false;
};
// Decoding comes first because the spans are indexes into the code points, not bytes: a kana takes
// three bytes in UTF-8 but must count as one unit. A combining mark, such as the shadda in the
// Arabic rows, counts as a unit too.
Wrapped WrapByCount(const std::string& text, int width) {
    const std::u32string para = DecodeUtf8(text);
    engine::linebreak::Lines got = engine::linebreak::Wrap(
        para, width, [](std::size_t a, std::size_t b) { return static_cast<int>(b - a); });
    Wrapped out;
    out.cutWord = got.cutWord;
    // A space at a break belongs to neither span, so "Dress up and win" at width 10 gives "Dress
    // up" and "and win" with no stray blanks.
    for (auto span : got.lines)
        out.lines.push_back(EncodeUtf8(para.substr(span.begin, span.end - span.begin)));
    return out;
}

// The language only labels a failure; it is not passed to the wrapper, so one set of rules has to
// satisfy all rows.
struct Case {
    const char* lang;
    const char* why;
    const char* text;
    int width;
    std::vector<std::string> lines;
    bool cutWord = false;
};

TEST(LineBreakTest, LinesBreakWhereTheLanguageAllows) {
    // Example: ラッキールーレット at width 4 fills ラッキー first. ルーレッ would then leave ト alone, and ルーレ would
    // make the next line start with a small ッ, so the break falls back to ルー and レット.
    const Case cases[] = {
        {"ja",
         "the last kana and its mark are not left alone: one more comes along",
         "毎日新しいコーデ。対決しよう！",
         13,
         {"毎日新しいコーデ。対決し", "よう！"}},
        {"ja",
         "no line starts with a small kana or the long vowel sign",
         "ラッキールーレット",
         4,
         {"ラッキー", "ルー", "レット"}},
        {"ja",
         "an opening bracket goes down with what it opens",
         "今日は「晴れ」",
         4,
         {"今日は", "「晴れ」"}},
        {"ja",
         "a closing bracket and a stop stay with what they close",
         "「今日」は晴れ。",
         3,
         {"「今", "日」は", "晴れ。"}},
        {"ja",
         "a question mark never starts a line",
         "ゲームを楽しんでいますか？",
         12,
         {"ゲームを楽しんでいま", "すか？"}},
        {"ja", "a middle dot stays on its line", "ドレス・アップ", 3, {"ドレ", "ス・", "アップ"}},
        {"zh-Hans",
         "the last character is pulled over with one more",
         "喜欢这款游戏吗？",
         7,
         {"喜欢这款游", "戏吗？"}},
        {"zh-Hans",
         "a full-width comma ends its line",
         "每天都有新造型，快来对决！",
         8,
         {"每天都有新造型，", "快来对决！"}},
        {"zh-Hans", "it fits: one line", "时装对决", 4, {"时装对决"}},
        {"en",
         "words break at spaces only",
         "Dress up and win the runway",
         10,
         {"Dress up", "and win", "the runway"}},
        {"en",
         "a word alone on the last line has nothing to pull over",
         "Press A",
         5,
         {"Press", "A"}},
        {"en",
         "a single word goes down whole",
         "Win duels to unlock outfits!",
         12,
         {"Win duels to", "unlock", "outfits!"}},
        {"en",
         "a word wider than the line is cut, and says so",
         "Bartholomew",
         5,
         {"Barth", "olome", "w"},
         true},
        {"ar",
         "Arabic breaks at spaces, in reading order",
         "اربح المبارزات لفتح الأزياء!",
         15,
         {"اربح المبارزات", "لفتح الأزياء!"}},
        {"ar",
         "no cut inside a word that fits a line",
         "قيّمنا بخمس نجوم!",
         9,
         {"قيّمنا", "بخمس", "نجوم!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + ": " + c.why + ": " + c.text);
        Wrapped got = WrapByCount(c.text, c.width);
        EXPECT_EQ(got.lines, c.lines);
        EXPECT_EQ(got.cutWord, c.cutWord);
    }
}

// At any width that needs no word cut, the marks keep their places.
TEST(LineBreakTest, NoLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
    const std::u32string closing =
        U"、。！？・ー」』）ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    const std::u32string opening = U"「『（";
    for (const char* text :
         {"「ちょっと待って！」と、キャッシュ・レジスターの前でジュリエッタは言った。",
          "（新）ショッピング・ウィーク、ファッションショー！ゅょっ"}) {
        for (int width = 2; width <= 12; ++width) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
            const Wrapped got = WrapByCount(text, width);
            // A run that cannot break ("って！」と、") is cut when the line is narrower;
            // such lines are never shown, the fitting makes the text smaller instead.
            if (got.cutWord) {
                // The mark rules are skipped for a cut text, so this bound keeps the skip from
                // hiding failures: from width 7 up, a cut fails the test.
                EXPECT_LT(width, 7);
                continue;
            }
            for (const std::string& line : got.lines) {
                const std::u32string l = DecodeUtf8(line);
                // An empty line has to stop the test here, since front() and back() are undefined
                // on an empty string.
                ASSERT_FALSE(l.empty());
                EXPECT_EQ(closing.find(l.front()), std::u32string::npos) << line;
                // A line of one character may be an opening mark by itself, as there is nothing to
                // leave it behind.
                if (l.size() > 1) {
                    EXPECT_EQ(opening.find(l.back()), std::u32string::npos) << line;
                }
            }
        }
    }
}

}  // namespace
