/*
 * Checks two count helpers by table: an addition that stops at the ends of the int range, and a
 * read of a stored count that turns a negative into zero and warns with the key. Each row of the
 * second test writes a real preferences file and loads it into the process-wide store before
 * reading.
 */
#include "game/data/Counter.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "game/GameTestEnvironment.hpp"
#include "platform/Files.hpp"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingAdd, StopsAtBothEndsOfTheIntRange) {
    struct Case {
        int a, b, sum;
    };
    // Opposite signs give the plain sum, so kMin + kMax is -1, while kMax + 1 stays kMax.
    const Case cases[] = {
        {41, 1, 42},        {-3, 1, -2},          {kMax, 1, kMax},      {kMax - 1, 1, kMax},
        {kMax, kMax, kMax}, {kMin, -1, kMin},     {kMin, kMin, kMin},   {kMin, kMax, -1},
        {kMax, kMin, -1},   {kMin + 1, -1, kMin}, {kMax, -1, kMax - 1}, {0, kMin, kMin},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

class StoredCountTest : public GameTestEnvironment {};

TEST_F(StoredCountTest, ANegativeStoredCountReadsAsZeroAndSaysWhichKey) {
    struct Case {
        const char* prefs;
        int value;
        bool warned;
    };
    const Case cases[] = {
        {R"({"int":{"sc":7}})", 7, false},
        {R"({"int":{"sc":2147483647}})", kMax, false},
        {R"({})", 0, false},
        {R"({"int":{"sc":-1}})", 0, true},
        {R"({"int":{"sc":-2147483648}})", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        // A warning left from the row before would break the rows that expect none.
        log.clear();
        ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PrefsPath(), c.prefs));
        auto& prefs = platform::PreferenceStore::Global();
        prefs.Load(platform::PrefsPath());
        EXPECT_EQ(StoredCount(prefs, "sc"), c.value);
        EXPECT_EQ(Logged(platform::LogLevel::Warning, "preference \"sc\""), c.warned);
    }
}

}  // namespace
