// Checks of the shipped table assets/language-config.tsv: its shape, that every column is
// really translated into its own script, and that the screens' keys all have rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/text/TextRenderer.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/services/LanguageRepo.hpp"
#include "platform/Files.hpp"

namespace {

const std::filesystem::path kAssets = RD_SOURCE_ASSETS;
// English is the reference for the other columns: their placeholders must match its own, and cells
// equal to it are counted as untranslated.
constexpr std::size_t kEnglish = 2;
// The notes are for translators and may be blank, so this column is skipped in the checks of
// content.
constexpr std::size_t kNote = 11;

// The column of each language we ship, with a test that a cell is written in its script.
struct Column {
    std::size_t index;
    const char* code;
    // Tests one code point. A cell passes if at least one of its characters does, so digits,
    // punctuation and placeholders may be mixed in.
    std::function<bool(char32_t)> script;
};

bool Latin(char32_t c) {
    // The last range covers the accented letters, such as é at 0xE9. Digits are left out, so a
    // cell of numbers alone does not pass as translated.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F);
}
bool Han(char32_t c) {
    // Simplified and traditional characters share this block, so the check cannot tell the two
    // Chinese columns apart.
    return c >= 0x4E00 && c <= 0x9FFF;
}
bool Kana(char32_t c) {
    // Covers hiragana and katakana, which lie next to each other.
    return c >= 0x3040 && c <= 0x30FF;
}

const std::vector<Column>& Columns() {
    // The index must match the column order of the table. Japanese accepts Han characters as well,
    // since a short word may contain no kana.
    static const std::vector<Column> columns = {
        {1, "zh-Hans", Han},
        {2, "en", Latin},
        {3, "ar", [](char32_t c) { return c >= 0x0600 && c <= 0x06FF; }},
        {4, "ko", [](char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }},
        {5, "ru", [](char32_t c) { return c >= 0x0400 && c <= 0x04FF; }},
        {6, "ja", [](char32_t c) { return Kana(c) || Han(c); }},
        {7, "zh-Hant", Han},
        {8, "es", Latin},
        {9, "pt", Latin},
        {10, "fr", Latin},
        {12, "tr", Latin},
        {13, "de", Latin},
    };
    return columns;
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence. For é, the bytes C3 A9: C3 is below E0,
        // so n is 2, the mask 0x1F leaves 3, and 3 shifted by six bits plus 0x29 gives 0xE9.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        // The bound on the size keeps a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

// The "{0}"-style slots of a text.
std::set<std::string> Placeholders(const std::string& s) {
    std::set<std::string> found;
    for (std::size_t open = s.find('{'); open != std::string::npos; open = s.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
        // At least one digit and a closing brace are needed, so "{}" and "{x}" are ignored. In
        // "Level {0}" the brace is at 6 and end stops at 8, which cuts out three characters.
        if (end > open + 1 && end < s.size() && s[end] == '}')
            found.insert(s.substr(open, end - open + 1));
    }
    return found;
}

class ShippedLanguageTable : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        const auto text = platform::ReadTextFile(kAssets / LanguageRepo::kConfigFile);
        // A fatal failure in SetUp keeps the test body from running on an empty table, where the
        // loops over the records would pass without checking anything.
        ASSERT_TRUE(text) << "no " << LanguageRepo::kConfigFile << " in " << kAssets;
        table = LanguageRepo::ParseTable(*text);
        // The set drops repeats, so comparing its size with the number of records reveals a
        // duplicate label.
        for (const auto& r : table.records) labels.insert(r.fields.at(0));
    }

    LanguageRepo::Table table;
    std::set<std::string> labels;
};

TEST_F(ShippedLanguageTable, EveryRowIsCompleteAndUnique) {
    EXPECT_EQ(table.separator, '\t');
    EXPECT_EQ(table.header.size(), LanguageRepo::kColumns);
    EXPECT_EQ(labels.size(), table.records.size()) << "a label is in more than one row";
    for (const auto& r : table.records) {
        SCOPED_TRACE("line " + std::to_string(r.line));
        // Stops at a row of the wrong length, because the column numbers below would no longer
        // mean anything.
        ASSERT_EQ(r.fields.size(), LanguageRepo::kColumns);
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            if (i == kNote) continue;
            EXPECT_FALSE(r.fields[i].empty()) << "column " << i;
        }
    }
}

TEST_F(ShippedLanguageTable, HoldsEveryThemeUnderItsOwnName) {
    for (const std::string& theme : game::TitleEunm::ThemeNames()) {
        SCOPED_TRACE(theme);
        const auto it = std::find_if(table.records.begin(), table.records.end(),
                                     [&](const auto& r) { return r.fields.at(0) == theme; });
        ASSERT_NE(it, table.records.end());
        EXPECT_EQ(it->fields.at(1), theme);  // the simplified column is the name itself
    }
}

TEST_F(ShippedLanguageTable, EveryColumnIsTranslatedInItsOwnScript) {
    for (const Column& column : Columns()) {
        SCOPED_TRACE(column.code);
        // At most one row in ten may equal the English: with 50 rows, 5 matches pass and 6 fail.
        int sameAsEnglish = 0;
        for (const auto& r : table.records) {
            const std::string& cell = r.fields.at(column.index);
            const std::u32string points = Decode(cell);
            EXPECT_TRUE(std::any_of(points.begin(), points.end(), column.script))
                << "line " << r.line << ": \"" << cell << "\"";
            // Compared as sets, so a language may move or repeat a slot but not lose one or add
            // one.
            EXPECT_EQ(Placeholders(cell), Placeholders(r.fields.at(kEnglish)))
                << "line " << r.line << ": \"" << cell << "\"";
            if (column.index != kEnglish && cell == r.fields.at(kEnglish)) ++sameAsEnglish;
        }
        // Loanwords such as "Halloween" may match; a copied column would not.
        EXPECT_LE(sameAsEnglish * 10, static_cast<int>(table.records.size()));
    }
}

TEST_F(ShippedLanguageTable, ScreenKeysAndRowsMatch) {
    // The constants cannot be listed at run time, so the header is read as text, from the folder
    // that contains the assets.
    const auto header = platform::ReadTextFile(kAssets.parent_path() / "game/services/Labels.hpp");
    ASSERT_TRUE(header);
    // The quoted value of every "inline constexpr const char*" line.
    std::set<std::string> keys;
    std::size_t at = 0;
    while ((at = header->find("inline constexpr const char*", at)) != std::string::npos) {
        const std::size_t open = header->find('"', at);
        const std::size_t close = header->find('"', open + 1);
        ASSERT_NE(close, std::string::npos);
        keys.insert(header->substr(open + 1, close - open - 1));
        // Searching on from the closing quote moves past this declaration, so the loop ends after
        // the last one.
        at = close;
    }
    // Without this, a change in how the constants are written would leave no keys and the next
    // loop would check nothing.
    ASSERT_FALSE(keys.empty());
    for (const std::string& k : keys) EXPECT_TRUE(labels.count(k)) << "no row for key " << k;

    // And no screen row lacks its key, so the header stays the full list.
    const auto& themes = game::TitleEunm::ThemeNames();
    for (const std::string& label : labels) {
        // Theme rows are looked up by the theme's own name and need no constant in the header.
        if (std::find(themes.begin(), themes.end(), label) != themes.end()) continue;
        EXPECT_TRUE(keys.count(label)) << "row without a key in Labels.hpp: " << label;
    }
}

TEST_F(ShippedLanguageTable, EveryCellHasItsGlyphs) {
    engine::TextRenderer text;
    for (const Column& column : Columns()) {
        SCOPED_TRACE(column.code);
        for (const auto& r : table.records) {
            // The language code goes along with the cell, so each column is checked against the
            // renderer's choice for that language.
            const std::string& cell = r.fields.at(column.index);
            EXPECT_EQ(text.MissingGlyphs(cell, column.code), 0)
                << "line " << r.line << ": \"" << cell << "\"";
        }
    }
}

TEST_F(ShippedLanguageTable, LoadsInEveryLanguage) {
    const std::filesystem::path previous = LanguageRepo::ConfigPath();
    LanguageRepo::SetConfigPath(kAssets / LanguageRepo::kConfigFile);
    for (const Column& column : Columns()) {
        SCOPED_TRACE(column.code);
        // Setting the override makes the next singleton read the file again, so each pass loads
        // the table in its own language.
        LanguageRepo::SetSystemLanguageOverride(column.code);
        // Lives for one pass only, so its singleton is gone before the next language is set and
        // loaded.
        engine::Scene scene;
        scene.CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
        ASSERT_EQ(LanguageRepo::Configs().size(), table.records.size());
        for (const auto& r : table.records)
            EXPECT_EQ(LanguageRepo::GetTextByLabel(r.fields.at(0)), r.fields.at(column.index));
    }
    // This fixture has no TearDown of its own, so the static language and path are put back here.
    LanguageRepo::SetSystemLanguageOverride("");
    LanguageRepo::SetConfigPath(previous);
    // Any repeated label or short record would have been logged while loading, so an empty log
    // covers every pass.
    EXPECT_TRUE(log.empty()) << log.front().second;
}

}  // namespace
