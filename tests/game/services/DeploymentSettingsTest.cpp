/*
 * Feeds JSON text and files to the settings reader and checks the values, the defaults for absent
 * keys and the wording of errors. Parse takes text, Load a folder that may hold settings.json, and
 * LoadFile a path that must exist. Apply then hands the values to the analytics and remote
 * configuration clients, whose state is shared by the whole process. Tests that write files or
 * apply settings use a fixture with a folder of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/GameTestEnvironment.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "platform/RemoteConfigClient.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

TEST(DeploymentSettings, ReadsTheSwitchAndNamesTheFieldOfABadFile) {
    EXPECT_TRUE(DeploymentSettings::Parse("{}").analytics) << "defaults when a key is absent";
    EXPECT_FALSE(DeploymentSettings::Parse(R"({"analytics": {"enabled": false}})").analytics);
    DeploymentSettings net = DeploymentSettings::Parse(R"({
        "remoteSettings": {"address": "http://127.0.0.1:8765", "environment": "staging-2"},
        "crossPromotion": {"address": "https://ads.example.test", "publisherId": "p 1",
                           "appId": "com.example.x"}})");
    EXPECT_EQ(net.remoteSettingsAddress, "http://127.0.0.1:8765");
    EXPECT_EQ(net.remoteSettingsEnvironment, "staging-2");
    EXPECT_EQ(net.crossPromotionAddress, "https://ads.example.test");
    EXPECT_EQ(net.crossPromotionPublisherId, "p 1");
    EXPECT_EQ(net.crossPromotionAppId, "com.example.x");
    // Each text is paired with a fragment its error must contain. Misspelt names such as "enable"
    // and "appid" are errors, not ignored keys, and values are not converted: "45" in quotes is no
    // number, and 2.5 is no count of loads.
    const std::pair<const char*, const char*> bad[] = {
        {"[1]", "one JSON object"},
        {"{", "not valid JSON"},
        {R"({"adverts": {}})", "unknown section \"adverts\""},
        {R"({"ads": {"bannerPosition": "Bottom"}})", "ads.bannerPosition"},
        {R"({"ads": {"fillRate": 1.5}})", "ads.fillRate"},
        {R"({"ads": {"latencySeconds": -1}})", "ads.latencySeconds"},
        {R"({"ads": {"interstitialCapSeconds": -5}})", "ads.interstitialCapSeconds"},
        {R"({"ads": {"interstitialCapSeconds": "45"}})", "ads.interstitialCapSeconds"},
        {R"({"ads": {"failFirstLoads": 2.5}})", "ads.failFirstLoads"},
        {R"({"ads": {"enableRv": "yes"}})", "ads.enableRv"},
        {R"({"ads": {"androidRvAdUnitId": 7}})", "ads.androidRvAdUnitId"},
        {R"({"analytics": {"enable": true}})", "unknown field \"enable\""},
        {R"({"analytics": {"enabled": "no"}})", "analytics.enabled"},
        {R"({"remoteSettings": {"address": "file:///etc"}})", "remoteSettings.address"},
        {R"({"remoteSettings": {"address": "ftp://host"}})", "http:// or https://"},
        {R"({"remoteSettings": {"environment": "../prod"}})", "remoteSettings.environment"},
        {R"({"remoteSettings": {"environment": ""}})", "remoteSettings.environment"},
        {R"({"crossPromotion": {"address": 3}})", "crossPromotion.address"},
        {R"({"crossPromotion": {"appid": "x"}})", "unknown field \"appid\""},
        {R"({"crossPromotion": []})", "section \"crossPromotion\" must be an object"},
    };
    for (auto [text, message] : bad) {
        // A text that parses reaches ADD_FAILURE, which records the failure and lets the loop go
        // on to the next one.
        try {
            DeploymentSettings::Parse(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start, so this is a "starts with" test.
            // Parse knows no path and names settings.json.
            EXPECT_EQ(std::string(e.what()).rfind("settings.json", 0), 0u) << e.what();
        }
    }
}

class DeploymentSettingsFiles : public GameTestEnvironment {};

TEST_F(DeploymentSettingsFiles, AMissingFileMeansDefaultsAndTheSwitchReachesBothClients) {
    EXPECT_TRUE(DeploymentSettings::Load(dir.Path().string()).analytics);
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it. A named stream could still hold it in its buffer.
    std::ofstream(dir.Path() / "settings.json") << R"({"analytics": {"enabled": false},
               "remoteSettings": {"address": "http://127.0.0.1:9", "environment": "qa"}})";
    DeploymentSettings s = DeploymentSettings::Load(dir.Path().string());
    s.Apply();
    EXPECT_FALSE(platform::AttributionClient::Enabled());
    EXPECT_FALSE(platform::EventAnalyticsClient::Enabled());
    EXPECT_EQ(platform::RemoteConfigClient::Global().Address(), "http://127.0.0.1:9");
    EXPECT_EQ(platform::RemoteConfigClient::Global().EnvironmentId(), "qa");
    // Applying defaults must overwrite what was set before, not skip it: the address goes back to
    // empty and both clients are on again. It also keeps this test's values from reaching later
    // tests in the process.
    DeploymentSettings{}.Apply();
    EXPECT_EQ(platform::RemoteConfigClient::Global().Address(), "");
    EXPECT_TRUE(platform::AttributionClient::Enabled());
    EXPECT_TRUE(platform::EventAnalyticsClient::Enabled());
}

TEST_F(DeploymentSettingsFiles, ANamedFileMustExistAndItsErrorsNameIt) {
    const std::string missing = dir / "nowhere.json";
    try {
        // Unlike Load, which gives defaults when its folder has no settings.json, a file asked for
        // by name has to be there.
        DeploymentSettings::LoadFile(missing);
        ADD_FAILURE() << "a missing --settings file is an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    const std::string bad = dir / "bad.json";
    std::ofstream(bad) << R"({"remoteSettings": {"address": "gopher://x"}})";
    try {
        DeploymentSettings::LoadFile(bad);
        ADD_FAILURE() << "a bad address is an error";
    } catch (const std::runtime_error& e) {
        // Errors from LoadFile begin with the path it was given, where those from Parse begin with
        // settings.json.
        EXPECT_EQ(std::string(e.what()).rfind(bad, 0), 0u) << e.what();
    }
}

TEST_F(DeploymentSettingsFiles, TheShippedSettingsSendNothing) {
    // Reads the real file from the source assets, so an address put into it by mistake fails here.
    DeploymentSettings s = DeploymentSettings::Load(RD_SOURCE_ASSETS);
    EXPECT_EQ(s.remoteSettingsAddress, "");
    EXPECT_EQ(s.crossPromotionAddress, "");
}

// The ad units come from the file: none of them is in the code, and no section means no ads.
TEST(DeploymentSettings, TheAdsSectionSetsTheUnitsAndTheHouseNetwork) {
    EXPECT_FALSE(DeploymentSettings::Parse("{}").ads.enabled);
    EXPECT_FALSE(DeploymentSettings::Parse("{}").ads.enableRv);
    DeploymentSettings s = DeploymentSettings::Parse(R"({"ads": {
        "enabled": true, "sdkKey": "k", "enableBanner": true, "androidBannerAdUnitId": "b",
        "bannerPosition": "TopRight", "mediumBannerPosition": "BottomLeft",
        "enableRv": true, "androidRvAdUnitId": "r", "latencySeconds": 0.25, "fillRate": 0.5,
        "failFirstLoads": 3, "displayFailureRate": 0.1, "interstitialCapSeconds": 30}})");
    EXPECT_TRUE(s.ads.enabled);
    EXPECT_EQ(s.ads.sdkKey, "k");
    EXPECT_EQ(s.ads.androidBannerAdUnitId, "b");
    // Position names become enum values; "Bottom" alone was refused in the list of bad files
    // above.
    EXPECT_EQ(s.ads.bannerPosition, platform::AdViewPosition::TopRight);
    EXPECT_EQ(s.ads.mediumBannerPosition, platform::AdViewPosition::BottomLeft);
    EXPECT_EQ(s.ads.androidRvAdUnitId, "r");
    // The simulation values sit beside the ad units in the JSON but land in the nested network
    // struct.
    EXPECT_DOUBLE_EQ(s.ads.network.latencySeconds, 0.25);
    EXPECT_DOUBLE_EQ(s.ads.network.fillRate, 0.5);
    EXPECT_EQ(s.ads.network.failFirstLoads, 3);
    EXPECT_DOUBLE_EQ(s.ads.network.displayFailureRate, 0.1);
    EXPECT_DOUBLE_EQ(s.ads.network.interstitialCapSeconds, 30);
    // This 45 is read from the shipped file and has nothing to do with the 30 in the text above.
    EXPECT_DOUBLE_EQ(DeploymentSettings::Load(RD_SOURCE_ASSETS).ads.network.interstitialCapSeconds,
                     45)
        << "the shipped frequency cap";
    EXPECT_FALSE(s.ads.enableInterstitial) << "a flag left out stays off";
}

// The store's package name ends up inside the rating prompt's address: only package
// names pass, and the shipped file names the game's own.
TEST(DeploymentSettings, TheStoreIdentifierMustBeAPackageName) {
    EXPECT_EQ(DeploymentSettings::Parse("{}").storeApplicationId, "") << "the running app's";
    EXPECT_EQ(DeploymentSettings::Load(RD_SOURCE_ASSETS).storeApplicationId, "org.runwayduel.game");
    // Capitals, digits and underscores may follow a part's first letter, one part without a dot is
    // enough, and an empty value is allowed.
    for (const char* good : {"org.example.game", "com.Example_2.duel", "x", ""}) {
        // The name is pasted between the JSON quotes as it is, so a case added to either list must
        // not need JSON escaping.
        const std::string text = std::string(R"({"store": {"applicationId": ")") + good + "\"}}";
        EXPECT_EQ(DeploymentSettings::Parse(text).storeApplicationId, good);
    }
    // The first three have an empty part in the middle, at the start and at the end. The next two
    // start a part with a digit or an underscore, and the others hold a character that is not an
    // ASCII letter, digit, underscore or dot.
    for (const char* bad : {"org..game", ".org.game", "org.game.", "org.2game", "_org.game",
                            "org.game&x=1", "org/game", "org game", "org.gäme", "market://x"}) {
        SCOPED_TRACE(bad);
        const std::string text = std::string(R"({"store": {"applicationId": ")") + bad + "\"}}";
        try {
            DeploymentSettings::Parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("settings.json: field \"store.applicationId\"", 0), 0u)
                << e.what();
        }
    }
    EXPECT_THROW(DeploymentSettings::Parse(R"({"store": {"applicationId": 7}})"),
                 std::runtime_error);
    // Every character here is allowed, so only the length of 256 can be the reason to refuse it.
    // The test does not fix where the limit lies.
    EXPECT_THROW(DeploymentSettings::Parse(R"({"store": {"applicationId": ")" +
                                           std::string(256, 'a') + "\"}}"),
                 std::runtime_error);
}
