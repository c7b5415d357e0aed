#include "platform/analytics/JsonLines.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;
using platform::JsonLines;

namespace {

std::string Read(const std::string& path) {
    return platform::ReadTextFile(path).value_or("<none>");
}

// The log stays open between lines, yet every line lands in whatever file is at the
// path when it is written, and never runs into a line a killed run left unfinished.
TEST(JsonLines, EachLineGoesToTheFileAtThePathWhateverHappenedBetween) {
    struct Case {
        const char* what;
        // `before` runs once the folder exists but ahead of the first append; `between` runs after
        // that append succeeded.
        std::function<void(const std::string&log)> before, between;
        std::string expected;
        std::string rotated;  // what log.1 holds afterwards, when there is one
    };
    const auto noop = [](const std::string&) {};
    // The returned callable holds its own copy of the text, so a row can keep it and run it later.
    const auto write = [](const std::string& text) {
        return [text](const std::string& log) { std::ofstream(log, std::ios::binary) << text; };
    };
    const std::vector<Case> cases = {
        {"nothing", noop, noop, "{\"a\":1}\n{\"b\":2}\n", ""},
        {"removed", noop, [](const std::string& log) { fs::remove(log); }, "{\"b\":2}\n", ""},
        {"folder removed", noop,
         [](const std::string& log) { fs::remove_all(fs::path(log).parent_path()); }, "{\"b\":2}\n",
         ""},
        {"rotated", noop, [](const std::string& log) { fs::rename(log, log + ".1"); },
         "{\"b\":2}\n", "{\"a\":1}\n"},
        {"truncated", noop, [](const std::string& log) { ASSERT_EQ(truncate(log.c_str(), 0), 0); },
         "{\"b\":2}\n", ""},
        {"left unfinished by a killed run", write("{\"old\":0}\n{\"ti"), noop,
         "{\"old\":0}\n{\"ti\n{\"a\":1}\n{\"b\":2}\n", ""},
        {"replaced by one left unfinished", noop,
         [&](const std::string& log) {
             // Built beside the log and renamed over it, so the path leads to a different file
             // whose last line has no newline.
             write("{\"x\":0}\n{\"ti")(log + ".new");
             fs::rename(log + ".new", log);
         },
         "{\"x\":0}\n{\"ti\n{\"b\":2}\n", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string log = dir / "analytics/events.jsonl";
        fs::create_directories(dir / "analytics");
        c.before(log);
        std::string error;
        ASSERT_TRUE(JsonLines::Append(log, R"({"a":1})", &error)) << c.what << error;
        c.between(log);
        ASSERT_TRUE(JsonLines::Append(log, R"({"b":2})", &error)) << c.what << error;
        EXPECT_EQ(Read(log), c.expected) << c.what;
        if (!c.rotated.empty()) {
            EXPECT_EQ(Read(log + ".1"), c.rotated) << c.what;
        }
    }
}

// Something other than a file at the path is reported, never waited on.
TEST(JsonLines, OnlyARegularFileIsAppendedTo) {
    TempDir dir;
    // Opening a fifo for writing normally blocks until a reader comes, and none does here.
    ASSERT_EQ(mkfifo((dir / "fifo.jsonl").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.jsonl");
    for (const std::string name : {"fifo.jsonl", "folder.jsonl"}) {
        std::string error;
        EXPECT_FALSE(JsonLines::Append(dir / name, "{}", &error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// A JSON line of exactly `size` bytes (its newline not counted).
std::string LineOf(std::size_t size, char fill = 'a') {
    return "{\"x\":\"" + std::string(size - 8, fill) + "\"}";
}

// What is on disk around a log: its own text and each numbered file's, "-" for none.
std::vector<std::string> Files(const std::string& log, int upTo) {
    std::vector<std::string> texts = {Read(log)};
    for (int n = 1; n <= upTo; ++n) texts.push_back(Read(log + "." + std::to_string(n)));
    for (std::string& text : texts)
        if (text == "<none>") text = "-";
    return texts;
}

// Small limits, and the default ones back afterwards.
class JsonLinesRotation : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "analytics");
        JsonLines::SetRotation({kLimit, 3});
    }
    void TearDown() override {
        JsonLines::CloseAll();
        JsonLines::SetRotation({});
    }
    static constexpr std::uint64_t kLimit = 100;
    TempDir dir;
    const std::string log = dir / "analytics/events.jsonl";
};

// The log goes on until a line would take it past the limit; that line starts the next
// file, whole, and nothing written before is lost or moved apart.
TEST_F(JsonLinesRotation, ALineThatWouldPassTheLimitStartsTheNextFile) {
    const std::string old = LineOf(49) + "\n";  // 50 bytes already in the log
    struct Case {
        const char* what;
        std::string before;                 // the log's text before the line
        std::size_t line;                   // the line's size, its newline not counted
        std::vector<std::string> expected;  // the log, .1, .2
    };
    const std::vector<Case> cases = {
        {"under the limit", old, 20, {old + LineOf(20) + "\n", "-", "-"}},
        {"reaching the limit exactly", old, 49, {old + LineOf(49) + "\n", "-", "-"}},
        {"one byte past the limit", old, 50, {LineOf(50) + "\n", old, "-"}},
        {"longer than the limit, on an empty log", "", 150, {LineOf(150) + "\n", "-", "-"}},
        {"longer than the limit, on a log", old, 150, {LineOf(150) + "\n", old, "-"}},
        {"after a killed run's unfinished line", "{\"ti", 95, {LineOf(95) + "\n", "{\"ti", "-"}},
        {"after a killed run's unfinished line, fitting",
         "{\"ti",
         94,
         {"{\"ti\n" + LineOf(94) + "\n", "-", "-"}},
    };
    for (const Case& c : cases) {
        JsonLines::CloseAll();
        for (const std::string& name : {log, log + ".1", log + ".2"}) fs::remove(name);
        if (!c.before.empty()) std::ofstream(log, std::ios::binary) << c.before;
        std::string error;
        ASSERT_TRUE(JsonLines::Append(log, LineOf(c.line), &error)) << c.what << error;
        EXPECT_EQ(Files(log, 2), c.expected) << c.what;
    }
}

// Each rotation shifts the numbered files up and lets the oldest go, also when the line
// comes while the log is open and when a line longer than the limit came just before.
TEST_F(JsonLinesRotation, TheNewestFilesAreKeptAndTheOldestLetGo) {
    const std::string a = LineOf(60, 'a'), b = LineOf(60, 'b'), c = LineOf(150, 'c'),
                      d = LineOf(60, 'd'), e = LineOf(60, 'e');
    for (const std::string& line : {a, b, c, d, e}) ASSERT_TRUE(JsonLines::Append(log, line));
    EXPECT_EQ(Files(log, 4),
              (std::vector<std::string>{e + "\n", d + "\n", c + "\n", b + "\n", "-"}));
}

// What a crash at any point of a rotation leaves (renames done up to there, the new log
// not yet made) loses nothing at the next one: a number left free is filled, and only
// the file past the kept count is let go. Numbered files past it, from a run that kept
// more, are removed; other names are left alone.
TEST_F(JsonLinesRotation, ACrashMidRotationLosesNothingAndFilesPastTheKeptCountGo) {
    const std::string full = LineOf(89) + "\n";  // 90 bytes: the next 20 rotate
    struct Case {
        const char* what;
        std::vector<std::string> before;    // the log, .1 ... .5 ("-": none)
        std::vector<std::string> expected;  // the log, .1 ... .5
    };
    const std::string line = LineOf(20) + "\n";
    const std::vector<Case> cases = {
        {"no older files", {full, "-", "-", "-", "-", "-"}, {line, full, "-", "-", "-", "-"}},
        {"all kept numbers taken",
         {full, "B", "C", "D", "-", "-"},
         {line, full, "B", "C", "-", "-"}},
        {"crashed after moving .1 on",
         {full, "-", "B", "C", "-", "-"},
         {line, full, "B", "C", "-", "-"}},
        {"crashed after moving .2 on",
         {full, "B", "-", "C", "-", "-"},
         {line, full, "B", "C", "-", "-"}},
        {"crashed before the new log was made",
         {"-", full, "B", "-", "-", "-"},
         {line, full, "B", "-", "-", "-"}},
        {"files past the kept count",
         {full, "B", "C", "D", "E", "F"},
         {line, full, "B", "C", "-", "-"}},
    };
    for (const Case& c : cases) {
        JsonLines::CloseAll();
        fs::remove_all(dir / "analytics");
        fs::create_directories(dir / "analytics");
        for (std::size_t n = 0; n < c.before.size(); ++n) {
            if (c.before[n] == "-") continue;
            std::ofstream(n == 0 ? log : log + "." + std::to_string(n), std::ios::binary)
                << c.before[n];
        }
        std::ofstream(log + ".05") << "not ours";
        std::ofstream(log + ".old") << "not ours";
        std::ofstream(dir / "analytics/attribution.jsonl.7") << "another log's";
        std::string error;
        ASSERT_TRUE(JsonLines::Append(log, LineOf(20), &error)) << c.what << error;
        EXPECT_EQ(Files(log, 5), c.expected) << c.what;
        EXPECT_EQ(Read(log + ".05"), "not ours") << c.what;
        EXPECT_EQ(Read(log + ".old"), "not ours") << c.what;
        EXPECT_EQ(Read(dir / "analytics/attribution.jsonl.7"), "another log's") << c.what;
    }
}

// A rotation that cannot be made is logged; the line still goes on the log, the run is
// not failed for it, and the rotation is tried again after another limit's worth.
TEST_F(JsonLinesRotation, AFailedRotationIsLoggedAndTheLineKept) {
    JsonLines::SetRotation({kLimit, 1});
    const std::string full = LineOf(89) + "\n";
    std::ofstream(log, std::ios::binary) << full;
    // A folder with something in it cannot be renamed over.
    fs::create_directories(log + ".1/inside");
    std::vector<std::string> warnings;
    platform::LogSink previous =
        platform::SetLogSink([&](platform::LogLevel level, std::string_view message) {
            if (level == platform::LogLevel::Warning) warnings.emplace_back(message);
        });
    const auto failuresBefore = platform::WriteFailuresSoFar().count;
    std::string error;
    const bool first = JsonLines::Append(log, LineOf(20), &error);
    const bool second = JsonLines::Append(log, LineOf(20), &error);
    const auto warningsAfterTwo = warnings.size();
    fs::remove_all(log + ".1");
    // The retry waits for the log to pass 190 bytes, a limit past where it failed: the
    // third line takes it to 183, the fourth would take it to 214.
    const bool third = JsonLines::Append(log, LineOf(50), &error);
    const auto filesAfterThird = Files(log, 1);
    const bool fourth = JsonLines::Append(log, LineOf(30), &error);
    platform::SetLogSink(std::move(previous));

    EXPECT_TRUE(first && second && third && fourth) << error;
    ASSERT_EQ(warningsAfterTwo, 1u);
    EXPECT_NE(warnings[0].find(log), std::string::npos) << warnings[0];
    EXPECT_EQ(platform::WriteFailuresSoFar().count, failuresBefore);
    const std::string kept = full + LineOf(20) + "\n" + LineOf(20) + "\n" + LineOf(50) + "\n";
    EXPECT_EQ(filesAfterThird, (std::vector<std::string>{kept, "-"}));
    EXPECT_EQ(Files(log, 1), (std::vector<std::string>{LineOf(30) + "\n", kept}));
}

// The limit the README names: a log reaches 1 MiB, the next line rotates it, and three
// older files are kept.
TEST(JsonLines, LogsRotateAtOneMebibyteKeepingThreeOlderFiles) {
    TempDir dir;
    const std::string log = dir / "analytics/events.jsonl";
    const std::string line = LineOf(1023);  // 1 KiB with its newline
    for (int i = 0; i < 1024; ++i) ASSERT_TRUE(JsonLines::Append(log, line));
    EXPECT_EQ(fs::file_size(log), 1024u * 1024u);
    EXPECT_FALSE(fs::exists(log + ".1"));
    ASSERT_TRUE(JsonLines::Append(log, line));
    EXPECT_EQ(fs::file_size(log + ".1"), 1024u * 1024u);
    EXPECT_EQ(fs::file_size(log), 1024u);
    // A line longer than the limit fills a file of its own: two of them push the first
    // mebibyte to .3, a third lets it go.
    const std::string huge = LineOf(1024 * 1024 + 10, 'h');
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(JsonLines::Append(log, huge));
    EXPECT_EQ(fs::file_size(log + ".3"), 1024u * 1024u);
    ASSERT_TRUE(JsonLines::Append(log, huge));
    EXPECT_EQ(fs::file_size(log + ".3"), 1024u);
    EXPECT_FALSE(fs::exists(log + ".4"));
    JsonLines::CloseAll();
}

}  // namespace
