/*
 * Checks how the label table is split into records, how the device language picks a column, and
 * how the singleton loads the table and answers lookups. The format tests call ParseTable
 * directly; most others go through Wake, which sets the source and the language before it adds the
 * component, because the component reads both as it is added. Table, language and source are
 * static and outlive a scene, so a rebuilt singleton reads again only after the source or the
 * language has been set anew.
 */
#include "game/services/LanguageRepo.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "game/GameTestEnvironment.hpp"
#include "platform/Files.hpp"
#include "support/Frames.hpp"

using platform::LogLevel;

namespace {

// Fourteen columns, counted from 0 for the label. Note, at 11, is no language, so Turkish is 12
// and German 13. There is no line end; each test adds its own.
const std::string kHeader =
    "Label\tChinese\tEnglish\tArabic\tKorean\tRussian\tJapanese\tChineseTraditional\tSpanish\t"
    "Portuguese\tFrench\tNote\tTurkish\tGerman";

// A record whose cell i reads "<label>:<i>", so a lookup names the column it came from.
std::string Row(const std::string& label) {
    // Cell 0 is the bare label and cells 1 to 13 follow, the 14 a record needs. In Row("play") the
    // Korean cell, number 4, reads "play:4".
    std::string line = label;
    for (int i = 1; i < 14; ++i) line += "\t" + label + ":" + std::to_string(i);
    return line;
}

class LanguageRepoTest : public GameTestEnvironment {
  protected:
    // The scene goes first, so its components are destroyed while the environment they may use is
    // still up.
    void TearDown() override {
        scene.reset();
        GameTestEnvironment::TearDown();
    }

    // A fresh scene whose singleton reads `table` (nullopt: the resource is missing) on
    // a device set to `code`.
    LanguageRepo& Wake(std::optional<std::string> table, const std::string& code = "en") {
        // The table is captured by value, because the loader stays registered after this call
        // returns.
        LanguageRepo::SetConfigLoader([table] { return table; });
        LanguageRepo::SetSystemLanguageOverride(code);
        // The old singleton must be gone before the new component is added; otherwise the new one
        // would count as a later copy and destroy itself.
        scene.reset();
        scene.emplace();
        // The reference belongs to the scene and dangles after the next Wake or reset.
        return scene->CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
    }

    // Optional, so that a test can end the scene midway and build another while the static table
    // lives on.
    std::optional<engine::Scene> scene;
};

// ---- the file format ------------------------------------------------------------------

TEST(LanguageTableFormat, HeaderDecidesTheSeparator) {
    struct Case {
        const char* name;
        std::string text;
        char separator;
        std::vector<std::string> fields;
    };
    // Whichever of tab and semicolon comes first in the header wins, and a comma counts only when
    // neither is there. So "a,b;c" splits at semicolons although its comma comes earlier, and
    // "x,1" stays one field.
    const std::vector<Case> cases = {
        {"comma before semicolon", "a,b;c\nx,1;y,2\n", ';', {"x,1", "y,2"}},
        {"commas only", "a,b,c\nx;1,y\n", ',', {"x;1", "y"}},
        {"tab before semicolon", "a,b\tc;d\nx;1\ty,2\n", '\t', {"x;1", "y,2"}},
        {"semicolon before tab", "a;b\tc\nx\t1;y\n", ';', {"x\t1", "y"}},
        // The data lines never change the separator.
        {"data with tabs under a comma header", "a,b\nx\ty,z\n", ',', {"x\ty", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LanguageRepo::Table table = LanguageRepo::ParseTable(c.text);
        EXPECT_EQ(table.separator, c.separator);
        // One record from two lines: the header is not among the records.
        ASSERT_EQ(table.records.size(), 1u);
        EXPECT_EQ(table.records[0].fields, c.fields);
    }
}

TEST(LanguageTableFormat, FieldsAreTakenAsWrittenAndQuotesUnwrapped) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    };
    // A quote encloses a cell only as its very first character. Inside, a separator is plain text
    // and a doubled quote stands for one, so four quotes in a row give a single quote character.
    // Text after the closing quote is joined on: "ab"cd reads abcd.
    const std::vector<Case> cases = {
        {" padded \t\ttrail ", {" padded ", "", "trail "}},
        {"a\t", {"a", ""}},
        {"\"quoted\"\t\"\"", {"quoted", ""}},
        {"\"say \"\"hi\"\"\"\t\"\"\"\"", {"say \"hi\"", "\""}},
        {"\"tab\tinside\"\tnext", {"tab\tinside", "next"}},
        // Not enclosed: a blank before the quote, or a quote that never closes.
        {" \"q\"\tmid\"dle", {" \"q\"", "mid\"dle"}},
        {"\"open\tx", {"\"open", "x"}},
        {"\"ab\"cd\te", {"abcd", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The header's tab sets the separator for every case. It has two columns while some lines
        // have three fields: ParseTable does not compare the counts.
        const auto table = LanguageRepo::ParseTable("h\tx\n" + std::string(c.line) + "\n");
        ASSERT_EQ(table.records.size(), 1u);
        EXPECT_EQ(table.records[0].fields, c.fields);
    }
}

TEST(LanguageTableFormat, SkipsEmptyAndCommentLinesAndNeverReadsTheHeader) {
    // The byte order mark has to go before the first line is judged. Left in place, it would hide
    // the # and turn the comment into the header.
    const std::string text =
        "\xEF\xBB\xBF# made by hand\n"
        "\n"
        "play;one\n"  // the header, though it looks like a record
        "#play;two\n"
        "\r\n"
        "next;three\r\n"
        " #kept;four\n"
        "\n"
        "last;five";  // no line end
    const auto table = LanguageRepo::ParseTable(text);
    EXPECT_EQ(table.separator, ';');
    EXPECT_EQ(table.header, (std::vector<std::string>{"play", "one"}));
    ASSERT_EQ(table.records.size(), 3u);
    EXPECT_EQ(table.records[0].fields, (std::vector<std::string>{"next", "three"}));
    EXPECT_EQ(table.records[0].line, 6);
    // Only a # in the first position makes a comment; a blank before it makes the line a record,
    // blank included.
    EXPECT_EQ(table.records[1].fields, (std::vector<std::string>{" #kept", "four"}));
    EXPECT_EQ(table.records[2].fields, (std::vector<std::string>{"last", "five"}));
}

// ---- the language ---------------------------------------------------------------------

TEST_F(LanguageRepoTest, EachDeviceLanguageReadsItsColumn) {
    struct Case {
        const char* code;
        int column;
    };
    // Column numbers follow the header above. Plain "zh" reads the simplified column, and codes
    // without a column of their own, such as "it", read English.
    const std::vector<Case> cases = {
        {"en", 2},  {"zh-Hans", 1}, {"zh", 1},  {"zh-Hant", 7}, {"ar", 3},
        {"ko", 4},  {"ru", 5},      {"ja", 6},  {"es", 8},      {"pt", 9},
        {"fr", 10}, {"tr", 12},     {"de", 13}, {"it", 2},      {"xx", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Wake(kHeader + "\n" + Row("play") + "\n", c.code);
        EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "play:" + std::to_string(c.column));
    }
}

TEST_F(LanguageRepoTest, CodesMapToTheDeviceEnumeration) {
    EXPECT_EQ(LanguageRepo::SystemLanguageFromCode("zh-Hans"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LanguageRepo::SystemLanguageFromCode("zh-Hant"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(LanguageRepo::SystemLanguageFromCode("zh"), SystemLanguage::Chinese);
    EXPECT_EQ(LanguageRepo::SystemLanguageFromCode("it"), SystemLanguage::Unknown);
    EXPECT_EQ(LanguageRepo::SystemLanguageFromCode(""), SystemLanguage::Unknown);
    // Round trip for the fonts: every code we ship comes back as itself.
    for (const char* code :
         {"en", "zh-Hans", "zh-Hant", "ja", "ko", "ru", "ar", "es", "pt", "fr", "tr", "de"})
        EXPECT_STREQ(LanguageRepo::LanguageCode(LanguageRepo::SystemLanguageFromCode(code)), code);
    // Chinese shares its code with ChineseSimplified and Unknown shares "en", so neither can make
    // the round trip and they are checked apart.
    EXPECT_STREQ(LanguageRepo::LanguageCode(SystemLanguage::Chinese), "zh-Hans");
    EXPECT_STREQ(LanguageRepo::LanguageCode(SystemLanguage::Unknown), "en");
}

TEST_F(LanguageRepoTest, WithoutAnOverrideTheLocaleDecides) {
    const char* saved = std::getenv("LANGUAGE");
    // A copy, because the pointer from getenv may go stale once setenv changes the variable. After
    // that, saved only tells whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    setenv("LANGUAGE", "ko_KR.UTF-8", 1);
    // An empty code means no override, so the locale is asked; its region and encoding parts do
    // not matter.
    Wake(kHeader + "\n" + Row("play") + "\n", "");
    EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::Korean);
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "play:4");
    if (saved)
        setenv("LANGUAGE", previous.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

// ---- records and lookups --------------------------------------------------------------

TEST_F(LanguageRepoTest, EmptyCellsStayEmptyWithoutFallback) {
    // The trailing tabs fill the record up to 14 cells. A shorter one would stop the load instead
    // of giving empty cells.
    Wake(kHeader + "\nplay\t开始\tPlay\t\t\t\t\t\t\t\t\t\t\t\n", "pt");
    ASSERT_EQ(LanguageRepo::Configs().size(), 1u);
    EXPECT_EQ(LanguageRepo::Configs()[0].English, "Play");
    // The Portuguese cell, number 9, is empty, and the lookup returns that and not the English
    // "Play".
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "");
}

TEST_F(LanguageRepoTest, LookupsAreExactAndUnknownLabelsGiveNothing) {
    Wake(kHeader + "\n" + Row("play") + "\n" + Row("level") + "\n", "fr");
    // French is column 10. The lookups below differ from a real label by case or by one blank, and
    // neither is forgiven.
    EXPECT_EQ(LanguageRepo::GetTextByLabel("level"), "level:10");
    EXPECT_EQ(LanguageRepo::GetTextByLabel("Play"), "");
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play "), "");
    EXPECT_EQ(LanguageRepo::GetTextByLabel(""), "");
    EXPECT_EQ(LanguageRepo::GetTextByLabel("missing"), "");
}

TEST_F(LanguageRepoTest, RepeatedLabelsAreReportedAtLoadAndTheirLookupsKeepTheCallersText) {
    Wake(kHeader + "\n" + Row("play") + "\n" + Row("win") + "\n" + Row("play") + "\n" +
             Row("play") + "\n",
         "de");
    ASSERT_EQ(LanguageRepo::Configs().size(), 4u);  // as authored
    EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::German) << "loading went on";
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "language-config: line 4: label \"play\" is in more than one record "
                       "(first on line 2)"));
    EXPECT_TRUE(Logged(LogLevel::Error, "line 5: label \"play\""));
    const auto before = log.size();
    // With several records for a label none of them is chosen, not even the first: the caller's
    // text comes back, or an empty string when none was given.
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play", "authored"), "authored");
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "");
    EXPECT_EQ(LanguageRepo::GetTextByLabel("win", "authored"), "win:13");
    EXPECT_EQ(log.size(), before) << "reported once, at load";
}

TEST_F(LanguageRepoTest, ShortRecordStopsLoadingAndKeepsEnglish) {
    Wake(kHeader + "\n" + Row("play") + "\nshort\tonly three\tfields\n" + Row("win") + "\n", "fr");
    ASSERT_EQ(LanguageRepo::Configs().size(), 1u);  // the records before it stay
    EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::English);
    // The language stays English after the failure, so this reads column 2 and not the French
    // column 10.
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "play:2");
    EXPECT_EQ(LanguageRepo::GetTextByLabel("win"), "");
    EXPECT_TRUE(Logged(LogLevel::Error, "line 3 has 3 fields, 14 needed"));
}

TEST_F(LanguageRepoTest, MissingResourceGivesAnEmptyEnglishTable) {
    // A missing resource is logged and leaves an empty table; the device's Japanese is not taken
    // up.
    Wake(std::nullopt, "ja");
    EXPECT_TRUE(LanguageRepo::Configs().empty());
    EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "");
    EXPECT_TRUE(Logged(LogLevel::Error, "language-config"));
}

TEST_F(LanguageRepoTest, ReadsTheFileAtTheConfiguredPath) {
    const std::string path = dir / "table.csv";
    // The header names only three columns while the record has 14 cells. The header gives the
    // separator, but the language columns go by position, so Turkish is cell 12.
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "Label,a,b\n" + std::string("play,开始,Play,") +
                                                        "ar,ko,ru,ja,zt,es,pt,fr,note,tr,de\n"));
    const std::filesystem::path previous = LanguageRepo::ConfigPath();
    // With no loader set, the repo reads the file at the configured path.
    LanguageRepo::SetConfigLoader({});
    LanguageRepo::SetConfigPath(path);
    LanguageRepo::SetSystemLanguageOverride("tr");
    scene.emplace();
    scene->CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
    // The table is already in memory, so the shared path can be put back before the lookup.
    LanguageRepo::SetConfigPath(previous);
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "tr");
}

// ---- the singleton --------------------------------------------------------------------

TEST_F(LanguageRepoTest, LaterCopyDestroysItselfWithoutReadingAgain) {
    LanguageRepo& first = Wake(kHeader + "\n" + Row("play") + "\n" + Row("win") + "\n", "es");
    engine::GameObject& second = scene->CreateObject("LanguageRepo (2)");
    second.AddComponent<LanguageRepo>();
    // The copy is given some frames to go, since its removal is checked only after the scene has
    // run.
    testing_support::RunFor(*scene, 0.1f);
    EXPECT_EQ(LanguageRepo::Instance, &first);
    EXPECT_EQ(LanguageRepo::Configs().size(), 2u);
    EXPECT_EQ(scene->Find("LanguageRepo (2)", true), nullptr);
    EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "play:8");
}

TEST_F(LanguageRepoTest, TableAndLanguageAreReadOncePerRunThoughTheSingletonIsRebuilt) {
    int reads = 0;
    std::string table = kHeader + "\n" + Row("play") + "\n";
    // Captures the table by reference, so a second read would see the rows added in the loop and
    // raise the counter.
    LanguageRepo::SetConfigLoader([&]() -> std::optional<std::string> {
        ++reads;
        return table;
    });
    LanguageRepo::SetSystemLanguageOverride("ko");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        scene.reset();  // the singleton of the last scene is gone
        EXPECT_EQ(LanguageRepo::Instance, nullptr);
        scene.emplace();
        scene->CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
        // Still 1 in rounds two and three: neither loader nor language is set again between them,
        // so each new singleton takes over the static table.
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(LanguageRepo::Configs().size(), 1u);
        EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::Korean);
        EXPECT_EQ(LanguageRepo::GetTextByLabel("play"), "play:4");
        table += Row("win") + "\n";  // a changed resource is not looked at again
    }
    EXPECT_EQ(LanguageRepo::GetTextByLabel("win"), "");
}

TEST_F(LanguageRepoTest, AFailedReadIsNotRetriedAndTheRunStaysEnglish) {
    Wake(kHeader + "\n" + Row("play") + "\nshort\n", "fr");
    ASSERT_EQ(LanguageRepo::Configs().size(), 1u);
    log.clear();
    // Rebuilt by hand and not through Wake, which would set the loader again and so allow a new
    // read.
    scene.reset();
    scene.emplace();
    scene->CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
    // The error was logged by the first load, and the new singleton does not repeat it.
    EXPECT_TRUE(log.empty()) << log.front().second;
    EXPECT_EQ(LanguageRepo::Configs().size(), 1u);
    EXPECT_EQ(LanguageRepo::CurrentLanguage(), SystemLanguage::English);
}

TEST_F(LanguageRepoTest, AnotherTableOrLanguageIsReadByTheNextSingleton) {
    Wake(kHeader + "\n" + Row("play") + "\n", "ko");
    // Setting the loader and the language again makes this singleton read afresh: one record, and
    // the Russian column 5.
    Wake(kHeader + "\n" + Row("win") + "\n", "ru");
    ASSERT_EQ(LanguageRepo::Configs().size(), 1u);
    EXPECT_EQ(LanguageRepo::GetTextByLabel("win"), "win:5");
    // While a singleton lives its table stays, whatever the source says.
    LanguageRepo::SetSystemLanguageOverride("ja");
    EXPECT_EQ(LanguageRepo::GetTextByLabel("win"), "win:5");
    scene.reset();
    scene.emplace();
    scene->CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
    // The loader was not touched, only the language: the next singleton still finds "win" and now
    // reads the Japanese column 6.
    EXPECT_EQ(LanguageRepo::GetTextByLabel("win"), "win:6");
}

}  // namespace
