/*
 * Follows events from TrackingProxy to the analytics services, and tests the dependency check that
 * TrackingManager starts. Two tests put a RecordingAnalytics in place and read its lists; the last
 * installs nothing, so the events go to the game's own clients, whose files it parses back.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/services/RecordingAnalytics.hpp"
#include "game/services/TrackingManager.hpp"
#include "game/services/TrackingProxy.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

using platform::DependencyStatus;

class TrackingTest : public GameTestEnvironment {};

TEST_F(TrackingTest, EachEventReachesBothServicesUnchanged) {
    struct Case {
        std::string name, value;
    };
    const Case cases[] = {
        {"Level_Play_3", ""},
        {"Level Start", "count : 42"},
        {"Rating_Yes", "level:4,count:17"},
        {"Rv Button", "count : 3,type:spin"},
    };
    for (const auto& c : cases) {
        RecordingAnalytics services;
        TrackingProxy::Track(c.name, c.value);
        using A = RecordingAnalytics::AttributionEvent;
        using E = RecordingAnalytics::AnalyticsEvent;
        // The attribution service gets a map with the event name as key, while the other gets the
        // name twice, as event and as parameter.
        EXPECT_EQ(services.attribution, (std::vector<A>{{c.name, {{c.name, c.value}}}}));
        EXPECT_EQ(services.analytics, (std::vector<E>{{c.name, c.name, c.value}}));
    }
}

TEST_F(TrackingTest, StartUpCheckLogsAnyStatusButAvailableAndTrackingGoesOn) {
    for (const auto status : {DependencyStatus::Available, DependencyStatus::UnavailableNotWritable,
                              DependencyStatus::UnavailableDisabled}) {
        SCOPED_TRACE(platform::DependencyStatusName(status));
        log.clear();
        RecordingAnalytics services;
        // Set before the scene is built, because the worker thread reads it.
        services.status = status;
        {
            engine::Scene scene;
            scene.CreateObject("TrackingManager").AddComponent<TrackingManager>();
            // Waits inside the block, while the manager still exists, so its callback is done
            // before the scene goes and the counts are read.
            services.WaitForCheck();
        }
        EXPECT_EQ(services.checks, 1);
        const bool available = status == DependencyStatus::Available;
        EXPECT_EQ(services.defaultAppRequests, available ? 1 : 0);
        EXPECT_EQ(Logged(platform::LogLevel::Error, platform::DependencyStatusName(status)),
                  !available);
        // Sent after the scene is gone and whatever the status was: neither stops an event.
        TrackingProxy::Track("Fight Win", "count : 1");
        EXPECT_EQ(services.Names(), (std::vector<std::string>{"Fight Win"}));
    }
}

TEST_F(TrackingTest, OurClientsWriteOneJsonLineEachInTheDataRoot) {
    TrackingProxy::Track("Level Start", "count : 1");
    TrackingProxy::Track("Level_Play_1", "");

    // A missing file reads as empty text and gives no lines, so the size checks below fail before
    // an index is used.
    const auto lines = [](const std::string& path) {
        std::vector<platform::Json> out;
        const std::string text = platform::ReadTextFile(path).value_or("");
        std::size_t at = 0;
        while (at < text.size()) {
            const auto end = text.find('\n', at);
            out.push_back(*platform::ParseJson(text.substr(at, end - at)));
            at = end + 1;
        }
        return out;
    };
    const auto attribution = lines(dir / "analytics/attribution.jsonl");
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["event"], "Level Start");
    EXPECT_EQ(attribution[0]["params"], (platform::Json{{"Level Start", "count : 1"}}));
    EXPECT_EQ(attribution[1]["params"], (platform::Json{{"Level_Play_1", ""}}));

    const auto events = lines(dir / "analytics/events.jsonl");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "Level_Play_1");
    EXPECT_EQ(events[1]["param"], (platform::Json{{"name", "Level_Play_1"}, {"value", ""}}));
    EXPECT_EQ(events[0]["param"]["value"], "count : 1");
    // Only the type is checked, as the value would differ from run to run.
    EXPECT_TRUE(events[0]["time"].is_string());
}
