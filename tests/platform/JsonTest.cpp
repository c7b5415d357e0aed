#include "platform/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::Json;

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
    EXPECT_TRUE(platform::FloatToJson(std::nanf("")).is_null());
    EXPECT_TRUE(platform::FloatToJson(std::numeric_limits<float>::infinity()).is_null());
}

TEST(Json, ParseReportsMalformedTextWithoutThrowing) {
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
    const Json broken = std::string("ok\xFF");
    EXPECT_NO_THROW(platform::DumpJson(broken));
}

}  // namespace
