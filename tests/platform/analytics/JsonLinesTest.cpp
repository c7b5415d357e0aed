/*
 * Runs JsonLines::Append against real files in a temporary folder and reads the results back
 * whole, so a missing or extra newline fails a check. A table gives each row a step to run before
 * the first append, a step between the two appends and the bytes expected at the end. A second
 * test puts a fifo and a folder at the path and expects a refusal that names it.
 */
#include "platform/analytics/JsonLines.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.hpp"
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
