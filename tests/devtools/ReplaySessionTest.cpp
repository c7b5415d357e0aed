// What a recorded or replayed run holds still: the game's wall clock runs from the
// recording's start in the run's own steps, and a replay opens no address.
#include "devtools/ReplaySession.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Scene.hpp"
#include "game/services/UIAds.hpp"
#include "platform/UrlOpener.hpp"

namespace {

TEST(ReplayPinsTest, TheClockRunsInStepsFromTheRecordedStartAndNoAddressOpens) {
    std::string opened;
    platform::UrlOpenerFn previous = platform::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    {
        engine::Scene scene;
        scene.MakeCurrent();
        ReplayPins pins(1800000000, true);
        const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
        EXPECT_EQ(UIAds::Now(), start);
        for (int i = 0; i < 90; ++i) scene.Tick(1.0f / 60.0f);
        const auto ran = UIAds::Now() - start;
        EXPECT_NEAR(std::chrono::duration<double>(ran).count(), 1.5, 1e-4)
            << "ninety steps of a sixtieth, whatever the machine's clock did meanwhile";
        EXPECT_TRUE(platform::OpenUrl("https://example.org/store"));
        EXPECT_EQ(opened, "") << "a replay opens nothing outside the game";
    }
    EXPECT_LT(std::chrono::abs(UIAds::Now() - std::chrono::system_clock::now()),
              std::chrono::seconds(5))
        << "the wall clock again once the replay is over";
    platform::SetUrlOpener(std::move(previous));
}

}  // namespace
