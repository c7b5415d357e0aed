/*
 * Pins down how JSON text is parsed, printed and read from disk: ParseJson, DumpJson and
 * FloatToJson work on strings in memory, ReadJsonFile on files made in a temporary folder. A
 * refusal has to come back as a value, either an empty optional with an error text or a status
 * with one. The nesting tests build input of an exact depth with Nested and Mixed, and the file
 * test reuses Nested for its too-deep case. The tests share these builders but no state, so they
 * can run in any order.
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

TEST(Json, DumpIsCompactKeepsMemberOrderAndLeavesUtf8Alone) {
    Json record = Json::object();
    // Braces make an array even around a single string, hence ["街头"] in the expected text.
    record["主题框"] = {"街头"};
    record["部件"] = {"街头_衣物", "和服_配饰"};
    record["解锁序号"] = 2;
    // Widened to double, 33.3f is 33.29999923706055. FloatToJson has to give a number that prints
    // as 33.3, and a whole value still has to show its fraction, as in 0.0.
    record["解锁进度"] = {platform::FloatToJson(33.3f), platform::FloatToJson(0.0f)};
    EXPECT_EQ(
        platform::DumpJson(record),
        R"({"主题框":["街头"],"部件":["街头_衣物","和服_配饰"],"解锁序号":2,"解锁进度":[33.3,0.0]})");
}

TEST(Json, FloatsPrintShortAndReadBackExactly) {
    // Includes both ends of the float range, since the largest value and the smallest denormal are
    // where shortened digits are likeliest to read back as a neighbour.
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
        // Exact equality is intended: the short text must still select the very same float.
        EXPECT_EQ(back->get<float>(), value) << text;
    }
    EXPECT_EQ(platform::DumpJson(platform::FloatToJson(0.1f)), "0.1");
    EXPECT_EQ(platform::DumpJson(platform::FloatToJson(100.0f)), "100.0");
    // Checked on the text because the loop above could not see the difference: -0.0f == 0.0f is
    // true.
    EXPECT_EQ(platform::DumpJson(platform::FloatToJson(-0.0f)), "0.0");  // as files have it
    // JSON has no notation for NaN or infinity, so both become null.
    EXPECT_TRUE(platform::FloatToJson(std::nanf("")).is_null());
    EXPECT_TRUE(platform::FloatToJson(std::numeric_limits<float>::infinity()).is_null());
}

// The s suffix keeps each literal's full length, so "{}\0"s is three bytes. Built from a plain
// char pointer it would stop at the NUL and become {}, which is valid.
TEST(Json, ParseReportsMalformedTextWithoutThrowing) {
    using namespace std::string_literals;
    // A NUL byte ends nothing: what follows it is read too, and refused.
    for (const std::string& text :
         {""s, "{"s, "{\"a\":}"s, "[1,2"s, "{\"a\":1}x"s, "{}\0"s, "{}\0{\"int\":{\"Level\":7}}"s,
          "[1,\0 2]"s, "\0"s, "{\"a\":\"x\0y\"}"s}) {
        // Fresh for each text, so a message left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_EQ(platform::ParseJson(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    const auto parsed = platform::ParseJson(R"({"z":1,"a":2})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->begin().key(), "z");  // file order, not sorted
}

TEST(Json, InvalidUtf8DoesNotThrowOnDump) {
    // The byte FF cannot occur in UTF-8. Only the absence of an exception is asked for; what is
    // printed in its place is left open.
    const Json broken = std::string("ok\xFF");
    EXPECT_NO_THROW(platform::DumpJson(broken));
}

// Wraps the value 1 in depth pairs of open and close: Nested(2, "[", "]") gives [[1]]. The depth
// is the real nesting only if open adds exactly one level, though it may hold more than a bracket,
// such as {"k":.
std::string Nested(int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Arrays and objects in turn, the outermost an array.
std::string Mixed(int depth) {
    std::string text;
    // Even levels are arrays and odd ones objects, so Mixed(3) gives [{"k":[1]}].
    for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += "1";
    // Runs from the innermost level outwards, so the same parity test picks the bracket that
    // matches.
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
}

// A piece may carry its own separator. Copies of "[[{}]]," end in a comma, so the caller has to
// add one more element before closing the array.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Every container counts, exactly up to the limit; brackets in strings and containers
// already closed do not; a value nested far past the limit is refused before it is built
// (the sanitizer build would report the stack otherwise).
TEST(Json, NestingIsLimitedForArraysObjectsAndMixes) {
    constexpr int kLimit = platform::kMaxJsonDepth;
    static_assert(kLimit == 64, "the files and the error text say 64");
    // Inside strings: brackets of both kinds, an escaped quote before one, and a string
    // ending in an escaped backslash, so a quote right after it does end the string.
    const char* textLevel = R"(["[{\"[{\\",)";
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // Each kind is tried at 64 and 65 levels. A copy of textLevel opens one real array whatever
    // its string holds, so 64 copies count as 64. The siblings share an outer array and are
    // therefore built with kLimit - 1: 63 + 1 = 64 is accepted, while Nested(kLimit, ...) in the
    // same place reaches 65.
    const Case cases[] = {
        {"arrays at the limit", Nested(kLimit, "[", "]"), true},
        {"arrays past it", Nested(kLimit + 1, "[", "]"), false},
        {"objects at the limit", Nested(kLimit, "{\"k\":", "}"), true},
        {"objects past it", Nested(kLimit + 1, "{\"k\":", "}"), false},
        {"mixed at the limit", Mixed(kLimit), true},
        {"mixed past it", Mixed(kLimit + 1), false},
        {"brackets in strings at the limit", Nested(kLimit, textLevel, "]"), true},
        {"brackets in strings past it", Nested(kLimit + 1, textLevel, "]"), false},
        {"keys with brackets past the limit", Nested(kLimit + 1, R"({"[[{{\"":)", "}"), false},
        // Siblings each at the limit: what closes is no longer counted.
        {"siblings at the limit",
         "[" + Nested(kLimit - 1, "[", "]") + "," + Nested(kLimit - 1, "{\"k\":", "}") + "," +
             Mixed(kLimit - 1) + "]",
         true},
        {"a sibling past it",
         "[" + Nested(kLimit - 1, "[", "]") + "," + Nested(kLimit, "[", "]") + "]", false},
        {"many shallow containers", "[" + Repeat("[[{}]],", 50000) + "[]]", true},
        {"a string of brackets", "[\"" + std::string(100000, '[') + "\"]", true},
        {"arrays far past it", Nested(100000, "[", "]"), false},
        {"objects far past it", Nested(100000, "{\"a\":", "}"), false},
        {"never closed", std::string(100000, '['), false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = platform::ParseJson(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.accepted) << c.what << ": " << error;
        if (!c.accepted) {
            // The reason matters as well as the refusal: the text that is never closed is also
            // incomplete, yet the error must name the depth.
            EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos)
                << c.what << ": " << error;
        }
    }
}

// As the files have them: members in the order written, and a key written twice keeps
// its first place with the later value, in small objects and large ones alike.
TEST(Json, ObjectsKeepTheirOrderAndARepeatedKeyTakesTheLaterValue) {
    for (const int members : {3, 15, 16, 17, 1000}) {
        std::string text = "{";
        // Written from the highest number down, so sorting the keys would be noticed. For 3
        // members the text is {"k2":2,"k1":1,"k0":0,"k1":"late","k0":["later"],"k2":null}.
        for (int i = members - 1; i >= 0; --i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // The repeats turn a number into a string, an array and null, so a later value may change
        // type. With at least 3 members the three keys are distinct.
        text += "\"k1\":\"late\",\"k0\":[\"later\"],\"k" + std::to_string(members - 1) + "\":null}";
        const auto parsed = platform::ParseJson(text);
        ASSERT_TRUE(parsed) << members;
        // A repeated key counts once: 3 members, not 6.
        ASSERT_EQ(parsed->size(), static_cast<std::size_t>(members)) << members;
        // Counts down in step with the writing loop, which ties each position to its key.
        int expected = members - 1;
        for (const auto& [key, value] : parsed->items()) {
            EXPECT_EQ(key, "k" + std::to_string(expected)) << members;
            if (expected == 1) {
                EXPECT_EQ(value, "late") << members;
            } else if (expected == 0) {
                EXPECT_EQ(value, Json::array({"later"})) << members;
            } else if (expected == members - 1) {
                EXPECT_TRUE(value.is_null()) << members;
            } else {
                EXPECT_EQ(value, expected) << members;
            }
            --expected;
        }
    }
    // Nested values land in their own container, each kind as written.
    const auto parsed = platform::ParseJson(
        R"({"a":[1,-2,3.5,"x",true,null,{"b":{}}],"c":{"d":[[]],"e":18446744073709551615}})");
    ASSERT_TRUE(parsed);
    // 18446744073709551615 is 2^64 - 1. It fits only an unsigned 64-bit integer; held as a double
    // it would lose its last digits.
    EXPECT_EQ(platform::DumpJson(*parsed),
              R"({"a":[1,-2,3.5,"x",true,null,{"b":{}}],"c":{"d":[[]],"e":18446744073709551615}})");
    EXPECT_TRUE(parsed->at("c").at("e").is_number_unsigned());
    EXPECT_TRUE(parsed->at("a").at(1).is_number_integer());
}

TEST(Json, ReadJsonFileSortsEveryOutcomeAndNamesTheFile) {
    using platform::JsonFileStatus;
    namespace fs = std::filesystem;
    // Counted in bytes of the whole file: 1 + 1022 + 1 = 1024 is accepted in at-limit.json, and 1
    // + 1023 + 1 = 1025 is refused in big.json although its JSON is valid.
    constexpr std::size_t kLimit = 1024;
    TempDir dir;
    const auto write = [](const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before it is read.
        std::ofstream(path, std::ios::binary) << bytes;
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        JsonFileStatus status;
    };
    // A link to itself exists but cannot be resolved, so it is Unreadable and not Missing. A
    // blocking open of the fifo would wait for a writer, and /dev/zero has no end, so a plain
    // read-everything approach would hang here.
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
            // A failed read must not hand over a partly built value.
            EXPECT_TRUE(read.value.is_null()) << c.name;
            EXPECT_NE(read.error.find(c.name), std::string::npos) << read.error;
        }
    }
}

}  // namespace
