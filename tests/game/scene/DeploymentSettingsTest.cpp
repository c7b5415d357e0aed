/*
 * Checks how the deployment settings are read and applied. Parse turns JSON text into an analytics
 * switch and throws on bad input, Load does the same from a directory's settings.json, and Apply
 * copies the switch into static state held by both analytics clients.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/GameTestEnvironment.hpp"
#include "game/scene/DeploymentSettings.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

TEST(DeploymentSettings, ReadsTheSwitchAndNamesTheFieldOfABadFile) {
    EXPECT_TRUE(DeploymentSettings::Parse("{}").analytics) << "defaults when a key is absent";
    EXPECT_FALSE(DeploymentSettings::Parse(R"({"analytics": {"enabled": false}})").analytics);
    const std::pair<const char*, const char*> bad[] = {
        {"[1]", "one JSON object"},
        {"{", "not valid JSON"},
        {R"({"ads": {}})", "unknown section \"ads\""},
        {R"({"analytics": {"enable": true}})", "unknown field \"enable\""},
        {R"({"analytics": {"enabled": "no"}})", "analytics.enabled"},
    };
    for (auto [text, message] : bad) {
        try {
            // Reaching the next line means nothing was thrown, which fails the case.
            DeploymentSettings::Parse(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("settings.json", 0), 0u) << e.what();
        }
    }
}

class DeploymentSettingsFiles : public GameTestEnvironment {};

TEST_F(DeploymentSettingsFiles, AMissingFileMeansDefaultsAndTheSwitchReachesBothClients) {
    EXPECT_TRUE(DeploymentSettings::Load(dir.Path().string()).analytics);
    std::ofstream(dir.Path() / "settings.json") << R"({"analytics": {"enabled": false}})";
    DeploymentSettings s = DeploymentSettings::Load(dir.Path().string());
    s.Apply();
    EXPECT_FALSE(platform::AttributionClient::Enabled());
    EXPECT_FALSE(platform::EventAnalyticsClient::Enabled());
    // A default object switches both clients back on, which also keeps the off state from reaching
    // later tests.
    DeploymentSettings{}.Apply();
    EXPECT_TRUE(platform::AttributionClient::Enabled());
    EXPECT_TRUE(platform::EventAnalyticsClient::Enabled());
}
