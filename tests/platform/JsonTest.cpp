/*
 * Checks the platform's JSON helpers from both sides: values dumped to text, text parsed back, and
 * files read through a size limit. The text tests build a value or a string in memory and compare
 * exact output or the reported error. Nested builds deep documents for both the in-memory depth
 * test and the file test. The file test creates each entry in one temporary folder, reads it, and
 * compares the status, error and value.
 */
#include "platform/Json.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/TempDir.hpp"

namespace {

using platform::Json;

// A braced list with a single string has to become an array of one element, and the members have
// to come out in the order they were first assigned.
TEST(Json, DumpIsCompactKeepsMemberOrderAndLeavesUtf8Alone) {
    Json record = Json::object();
    record["主题框"] = {"街头"};
    record["部件"] = {"街头_衣物", "和服_配饰"};
    record["解锁序号"] = 2;
    record["解锁进度"] = {platform::FloatToJson(33.3f), platform::FloatToJson(0.0f)};
    EXPECT_EQ(
        platform::DumpJson(record),
        R"({"主题框":["街头"],"部件":["街头_衣物","和服_配饰"],"解锁序号":2,"解锁进度":[33.3,0.0]})");
}

TEST(Json, FloatsPrintShortAndReadBackExactly) {
    // The list includes both ends of the positive float range. 33.3f widened to double is about
    // 33.2999992, so printing it as a double would give a long tail; the text has to be chosen for
    // float precision.
    const float values[] = {33.3f,
                            0.1f,
                            100.0f,
                            -2.5f,
                            1e-7f,
                            123456.79f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float value : values) {
        const std::string text = platform::DumpJson(platform::FloatToJson(value));
        const auto back = platform::ParseJson(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->get<float>(), value) << text;
    }
    EXPECT_EQ(platform::DumpJson(platform::FloatToJson(0.1f)), "0.1");
    EXPECT_EQ(platform::DumpJson(platform::FloatToJson(100.0f)), "100.0");
    // The round trip above could not catch a lost sign, because -0.0f compares equal to 0.0f. Only
    // the text shows that the sign is dropped.
    EXPECT_EQ(platform::DumpJson(platform::FloatToJson(-0.0f)), "0.0");  // as files have it
    // JSON has no spelling for NaN or infinity, so both become null and do not read back as
    // numbers.
    EXPECT_TRUE(platform::FloatToJson(std::nanf("")).is_null());
    EXPECT_TRUE(platform::FloatToJson(std::numeric_limits<float>::infinity()).is_null());
}

TEST(Json, ParseReportsMalformedTextWithoutThrowing) {
    // The last text is a complete object followed by a stray character: a valid beginning is not
    // enough, the whole input must be one value.
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "{\"a\":1}x"}) {
        std::string error;
        EXPECT_EQ(platform::ParseJson(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    const auto parsed = platform::ParseJson(R"({"z":1,"a":2})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->begin().key(), "z");  // file order, not sorted
}

TEST(Json, InvalidUtf8DoesNotThrowOnDump) {
    // The byte FF cannot occur in UTF-8. Only the absence of an exception is required here, not a
    // particular replacement text.
    const Json broken = std::string("ok\xFF");
    EXPECT_NO_THROW(platform::DumpJson(broken));
}

// Repeats open, puts a 1 in the middle and repeats close: depth 3 with square brackets gives
// [[[1]]]. When open holds two brackets, each repeat adds two levels.
std::string Nested(int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Every container counts, and a value nested far past the limit is refused before it
// is built (the sanitizer build would report the stack otherwise).
TEST(Json, NestingIsLimitedForArraysObjectsAndMixes) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // Each limit is tried at its last accepted and first refused depth. The mixed case opens two
    // containers per repeat, so with a limit of 64 its 33 repeats reach 66 levels, which fails
    // only if arrays and objects share one count.
    const Case cases[] = {
        {Nested(platform::kMaxJsonDepth, "[", "]"), true},
        {Nested(platform::kMaxJsonDepth + 1, "[", "]"), false},
        {Nested(platform::kMaxJsonDepth, "{\"k\":", "}"), true},
        {Nested(platform::kMaxJsonDepth + 1, "{\"k\":", "}"), false},
        {Nested(platform::kMaxJsonDepth / 2 + 1, "{\"k\":[", "]}"), false},
        {Nested(100000, "[", "]"), false},
        {Nested(100000, "{\"a\":", "}"), false},
        {std::string(100000, '['), false},  // never closed
        // Brackets inside strings are text, not nesting.
        {"[\"" + std::string(1000, '[') + "\"]", true},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = platform::ParseJson(c.text, &error);
        // Some texts are hundreds of thousands of characters long, so a failure prints just the
        // first 40.
        EXPECT_EQ(parsed.has_value(), c.accepted) << c.text.substr(0, 40) << ": " << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    platform::ParseJson(Nested(100000, "[", "]"), &error);
    // The limit is written out in this message, so a changed kMaxJsonDepth needs this line changed
    // too, while the cases above follow the constant.
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

TEST(Json, ReadJsonFileSortsEveryOutcomeAndNamesTheFile) {
    using platform::JsonFileStatus;
    namespace fs = std::filesystem;
    constexpr std::size_t kLimit = 1024;
    TempDir dir;
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        JsonFileStatus status;
    };
    // The limit is inclusive: the two brackets plus 1022 spaces make 1024 bytes and pass, one more
    // space makes 1025 and fails. A plain blocking open of the FIFO would wait for a writer that
    // never comes, and /dev/zero never ends, so these cases also require the read to return at
    // all.
    const Case cases[] = {
        {"good.json", [&](const std::string& p) { write(p, R"({"a":[1,2]})"); },
         JsonFileStatus::Ok},
        {"bom.json", [&](const std::string& p) { write(p, "\xEF\xBB\xBF{}"); }, JsonFileStatus::Ok},
        {"at-limit.json",
         [&](const std::string& p) { write(p, "[" + std::string(kLimit - 2, ' ') + "]"); },
         JsonFileStatus::Ok},
        {"missing.json", [](const std::string&) {}, JsonFileStatus::Missing},
        {"big.json",
         [&](const std::string& p) { write(p, "[" + std::string(kLimit - 1, ' ') + "]"); },
         JsonFileStatus::Invalid},
        {"bad.json", [&](const std::string& p) { write(p, "{\"a\":"); }, JsonFileStatus::Invalid},
        {"empty.json", [&](const std::string& p) { write(p, ""); }, JsonFileStatus::Invalid},
        {"deep.json",
         [&](const std::string& p) { write(p, Nested(platform::kMaxJsonDepth + 1, "[", "]")); },
         JsonFileStatus::Invalid},
        {"fifo.json", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
         JsonFileStatus::Unreadable},
        {"folder.json", [](const std::string& p) { fs::create_directory(p); },
         JsonFileStatus::Unreadable},
        {"device.json", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         JsonFileStatus::Unreadable},
        {"loop.json", [](const std::string& p) { fs::create_symlink(p, p); },
         JsonFileStatus::Unreadable},
        // Opens as a regular file for root too, and every read fails.
        {"io-error.json", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
         JsonFileStatus::Unreadable},
    };
    for (const auto& c : cases) {
        const std::string path = dir / c.name;
        c.make(path);
        const platform::JsonFile read = platform::ReadJsonFile(path, kLimit);
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.error;
        if (c.status == JsonFileStatus::Ok) {
            EXPECT_TRUE(read.error.empty()) << c.name;
        } else {
            // A failed read must leave no partial value behind, and its error must name the file
            // so that a log line is useful alone.
            EXPECT_TRUE(read.value.is_null()) << c.name;
            EXPECT_NE(read.error.find(c.name), std::string::npos) << read.error;
        }
    }
}

}  // namespace
