// The balance report's pieces that need no game: its rows' CSV, where it goes, its
// progress line.
#include <gtest/gtest.h>

#include "devtools/report/MatchRow.hpp"
#include "devtools/report/ReportProgress.hpp"
#include "devtools/report/ReportRun.hpp"

namespace {

TEST(ReportRows, ALineReadsBackAsTheRowItWasEvenWithQuotesAndCommas) {
    MatchRow row;
    row.content = "levels, \"hard\" cut";
    row.bot = "random";
    row.seed = 18446744073709551615ull;
    row.match = 7;
    row.level = 12;
    row.theme = "街头";
    row.won = true;
    row.points = {5, 6, 0, 1};
    row.marks = {9, 8, 7};
    row.claim = 470;
    row.doubledClaim = 0.5;
    row.diamonds = 1234.25;
    row.rank = 119861;
    row.pieceAction = "buy";
    row.ads.back() = 2;
    row.events.front() = 1;
    const std::string line = CsvLine(row);
    // A field with commas or quotes is wrapped in quotes and its inner quotes are doubled.
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(line.rfind("\"levels, \"\"hard\"\" cut\",random,18446744073709551615,7,12,", 0), 0u)
        << line;
    const auto back = ParseCsvLine(line);
    ASSERT_TRUE(back);
    // Writing the parsed row out again compares all the written columns at once, including those
    // not checked singly below.
    EXPECT_EQ(CsvLine(*back), line);
    EXPECT_EQ(back->content, row.content);
    EXPECT_EQ(back->diamonds, 1234.25);
    EXPECT_EQ(back->doubledClaim, 0.5);
    EXPECT_EQ(back->ads.back(), 2);
    // As many fields as the header names, and nothing else reads as a row.
    EXPECT_FALSE(ParseCsvLine(line + ",1"));
    EXPECT_FALSE(ParseCsvLine(line.substr(0, line.rfind(','))));
    EXPECT_FALSE(ParseCsvLine("\"unterminated," + line));
    // The header has the right number of fields, so it must be refused for what they contain.
    EXPECT_FALSE(ParseCsvLine(CsvHeader()));
}

TEST(ReportRows, NumbersAreWrittenTheSameWhateverTheLocale) {
    EXPECT_EQ(NumberText(0), "0");
    // Negative zero loses its sign, so equal values give equal text.
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(NumberText(1500), "1500");
    EXPECT_EQ(NumberText(0.1), "0.1");
    EXPECT_EQ(NumberText(1e21), "1e+21");
}

TEST(ReportFiles, TheRowsGoBesideThePage) {
    // A lowercase .html or .htm ending is replaced, and any other name has .csv added. The dot in
    // the folder "a.b" is not taken for an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"report.html", "report.csv"},
        {"out/balance.htm", "out/balance.csv"},
        {"notes", "notes.csv"},
        {"a.b/page.HTML", "a.b/page.HTML.csv"},
    };
    for (const auto& [page, csv] : cases) EXPECT_EQ(ReportCsvPath(page), csv) << page;
}

TEST(ReportProgressLine, ATerminalGetsABarWithTheRateAndTheTimeLeft) {
    // A quarter of the 30 cells is 7.5, drawn as 7. The rate is 2500 / 2.0 = 1250, and the 7500
    // matches left take 6 seconds.
    EXPECT_EQ(ReportProgress::Line(2500, 10000, 2.0, true),
              "report: [#######-----------------------] 2500/10000 matches, 1250 a second, 6 s "
              "left");
    // With nothing done and no time passed there is no rate to divide by, so the rate and the time
    // left are omitted.
    EXPECT_EQ(ReportProgress::Line(0, 10, 0.0, true),
              "report: [------------------------------] 0/10 matches");
    EXPECT_EQ(ReportProgress::Line(10, 10, 5.0, false),
              "report: 10/10 matches, 2 a second, 0 s left");
}

}  // namespace
