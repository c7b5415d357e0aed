/*
 * Runs a DataManager against an OperatorServer and checks which pacing values it ends up with when
 * the answer is good, odd, malformed, failing, slow or never asked for. A test writes the JSON to
 * be served, calls Launch to build a new scene and step it until the store logs its outcome, then
 * compares the four fields and the log. The client, the server and the cache file outlive a
 * launch, so launches within one test build on one another. Log counts cover one launch, since
 * Launch clears the log first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Scene.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/Files.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"
#include "platform/RemoteConfigClient.hpp"
#include "support/LocalServer.hpp"
#include "tools/server/OperatorServer.hpp"

using platform::LogLevel;

namespace {

// Launch takes any of these three log lines as the sign that the store has its outcome, so their
// text must match what is logged; otherwise the wait ends in "no answer".
const char* kFreshLine = "New settings loaded this session; update values accordingly.";
const char* kCachedLine =
    "No settings loaded this session; using cached values from a previous session.";
const char* kDefaultLine = "No settings loaded this session; using default values.";

// The pacing values as authored with the scene.
struct Pacing {
    int midInterStartLevel, midInterFrequency, ratingLevel, SO;
    bool operator==(const Pacing&) const = default;
};
// The full answers the tests expect differ from this in at least three fields, so falling back to
// it cannot pass for a fresh answer.
constexpr Pacing kAuthored{3, 2, 4, 3};

// Lets a failed comparison print the four numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Pacing& p) {
    return out << "{" << p.midInterStartLevel << ", " << p.midInterFrequency << ", "
               << p.ratingLevel << ", " << p.SO << "}";
}

// One launch: a progress store with the authored values, fetching from the operator.
class RemoteSettingsTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        // A failed start ends the set-up here, before the client is given the address of a server
        // that is not running.
        ASSERT_TRUE(operatorServer.Start());
        remote.SetAddress(operatorServer.BaseUrl());
        remote.SetEnvironmentId("production");
    }
    // The environment names the file, so "production" is served from settings/production.json. A
    // second call replaces the content, and the temporary stream closes within the statement, so
    // the file is complete before the next request.
    void ServeSettings(const std::string& environment, const std::string& json) {
        std::filesystem::create_directories(operatorDir.Path() / "settings");
        std::ofstream(operatorDir.Path() / "settings" / (environment + ".json")) << json;
    }

    // Runs a launch's first frames until the store has its answer; the pacing it ends with.
    Pacing Launch() {
        log.clear();
        engine::Scene scene;
        DataManager* data;
        {
            // The scope closes before the first tick, by which time the client pointer and the
            // authored values are in place.
            engine::Scene::BuildScope build(scene);
            scene.CreateObject("ClothManager").AddComponent<ClothManager>();
            data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
            data->remoteSettings = &remote;
            data->midInterStartLevel = kAuthored.midInterStartLevel;
            data->midInterFrequency = kAuthored.midInterFrequency;
            data->ratingLevel = kAuthored.ratingLevel;
            data->SO = kAuthored.SO;
        }
        scene.Tick(1.0f / 60);
        // The condition itself steps a frame whenever it is asked, so the scene keeps running
        // during the wait. It is an EXPECT because gtest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(testing_support::DeliverUntil(http, [&] {
            scene.Tick(1.0f / 60);
            return CountLogged(kFreshLine) + CountLogged(kCachedLine) + CountLogged(kDefaultLine) >
                   0;
        })) << "no answer";
        // The numbers are copied out here because the scene, and the store with it, is destroyed
        // on return.
        return {data->midInterStartLevel, data->midInterFrequency, data->ratingLevel, data->SO};
    }

    // Declaration order matters: the server is built from the directory's path and the remote
    // client from the HTTP client, and destruction in reverse removes each user before what it
    // uses.
    TempDir operatorDir;
    OperatorServer operatorServer{operatorDir.Path()};
    platform::HttpClient http;
    platform::RemoteConfigClient remote{http};
};

}  // namespace

TEST_F(RemoteSettingsTest, FreshValuesThenTheCacheAfterAFailureThenTheDefaults) {
    ServeSettings("production", R"({"mid-inter-start-level": 1, "mid-inter-frequency": 5,
                                    "rating-level": 9, "Special-Offer": 2, "other": "x"})");
    EXPECT_EQ(Launch(), (Pacing{1, 5, 9, 2}));
    EXPECT_EQ(CountLogged(kFreshLine), 1);
    EXPECT_TRUE(platform::FileExists(platform::RemoteConfigClient::CacheFile()));
    auto asked = operatorServer.CallsTo("/settings");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query, "environment=production");

    // The operator fails: the cache of the last launch is in force, and changes nothing.
    operatorServer.SetMode(OperatorServer::Mode::Error);
    // The first launch was served 1, 5, 9, 2, yet the fields stay at 3, 2, 4, 3; the cache shows
    // only in which line is logged.
    EXPECT_EQ(Launch(), kAuthored);
    EXPECT_EQ(CountLogged(kCachedLine), 1);
    EXPECT_TRUE(Logged(LogLevel::Warning, "HTTP 500"));

    // Nor does a cache kept for another environment count.
    remote.SetEnvironmentId("staging");
    EXPECT_EQ(Launch(), kAuthored);
    EXPECT_EQ(CountLogged(kDefaultLine), 1);

    // A cache that is damaged is no cache.
    remote.SetEnvironmentId("production");
    // The environment is "production" again, so the cut-off JSON is the only reason left to reject
    // the cache.
    ASSERT_TRUE(platform::WriteTextFileAtomic(platform::RemoteConfigClient::CacheFile(), "{"));
    EXPECT_EQ(Launch(), kAuthored);
    EXPECT_EQ(CountLogged(kDefaultLine), 1);
}

// An answer as deep as an answer may be is cached, and the cache is good at the next
// launch that has no answer.
TEST_F(RemoteSettingsTest, AnAnswerAtTheDepthLimitIsUsableFromItsCache) {
    std::string deep = "1";
    // The loop adds one array less than the limit because the enclosing object is a level too.
    // With a limit of 4 it would give [[[1]]], and the object makes four.
    for (int level = 1; level < platform::kMaxJsonDepth; ++level) deep = "[" + deep + "]";
    ServeSettings("production", R"({"rating-level": 7, "deep": )" + deep + "}");
    EXPECT_EQ(Launch().ratingLevel, 7);
    EXPECT_EQ(CountLogged(kFreshLine), 1);

    operatorServer.SetMode(OperatorServer::Mode::Error);
    EXPECT_EQ(Launch(), kAuthored);
    // A rejected cache would log the default line instead, as in the damaged case above.
    EXPECT_EQ(CountLogged(kCachedLine), 1);
    EXPECT_FALSE(Logged(LogLevel::Warning, "is not usable"));
}

TEST_F(RemoteSettingsTest, MissingKeysReadZeroAndOddValuesCountAsMissing) {
    // The string "6" and the whole number 2.0 are accepted as 6 and 2. The fraction 1.5 and
    // 99999999999, which exceeds a 32-bit int, each read as 0 with a warning, not as the authored
    // 4 and 3.
    ServeSettings("production", R"({"mid-inter-start-level": "6", "mid-inter-frequency": 2.0,
                                    "rating-level": 1.5, "Special-Offer": 99999999999})");
    EXPECT_EQ(Launch(), (Pacing{6, 2, 0, 0}));
    EXPECT_TRUE(Logged(LogLevel::Warning, "\"rating-level\" is not an integer"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "\"Special-Offer\" is not an integer"));

    // An empty object is still a valid answer, so it overwrites the authored values with zeros and
    // counts as fresh.
    ServeSettings("production", "{}");
    EXPECT_EQ(Launch(), (Pacing{0, 0, 0, 0}));
    EXPECT_EQ(CountLogged(kFreshLine), 1);
}

TEST_F(RemoteSettingsTest, AnAnswerThatIsNoObjectIsAFailure) {
    for (const char* body : {"[1, 2]", "not json", "\"text\""}) {
        ServeSettings("production", body);
        EXPECT_EQ(Launch(), kAuthored) << body;
        EXPECT_EQ(CountLogged(kDefaultLine), 1) << body;
    }
    // Nothing unusable was stored, which is also why the later passes of the loop log the default
    // line and not the cached one.
    EXPECT_FALSE(platform::FileExists(platform::RemoteConfigClient::CacheFile()));
}

TEST_F(RemoteSettingsTest, WithoutAnAddressNothingIsSentAndTheDefaultsHold) {
    remote.SetAddress("");
    EXPECT_EQ(Launch(), kAuthored);
    EXPECT_EQ(CountLogged(kDefaultLine), 1);
    EXPECT_TRUE(operatorServer.Calls().empty());
    EXPECT_EQ(http.Pending(), 0u);
}

// Each launch's store hears its own answer and leaves no handler behind with the client,
// which lives for the whole process.
TEST_F(RemoteSettingsTest, AStoreThatIsGoneLeavesNoHandlerBehind) {
    ServeSettings("production", R"({"rating-level": 8})");
    for (int launch = 0; launch < 3; ++launch) {
        EXPECT_EQ(Launch().ratingLevel, 8);
        EXPECT_EQ(CountLogged(kFreshLine), 1) << "launch " << launch;
        // Launch has destroyed its scene by now, while the client lives on in the fixture, so a
        // handler left behind would still be counted here.
        EXPECT_EQ(remote.Subscribers(), 0u) << "launch " << launch;
    }
}

TEST_F(RemoteSettingsTest, FramesGoOnWhileTheOperatorIsSlow) {
    ServeSettings("production", R"({"rating-level": 8})");
    operatorServer.SetMode(OperatorServer::Mode::Slow);
    // The delay is real time, while the loop below steps 600 frames of 1/60 s without waiting.
    // Launch cannot be used here because it waits for an outcome.
    operatorServer.SetDelay(std::chrono::seconds(30));
    engine::Scene scene;
    DataManager* data;
    {
        engine::Scene::BuildScope build(scene);
        scene.CreateObject("ClothManager").AddComponent<ClothManager>();
        data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        data->remoteSettings = &remote;
        data->ratingLevel = 4;
    }
    // Ten seconds of frames pass with the request still out and the authored value read.
    for (int i = 0; i < 600; ++i) {
        http.Deliver();
        scene.Tick(1.0f / 60);
    }
    EXPECT_EQ(scene.FrameCount(), 600);
    EXPECT_EQ(data->ratingLevel, 4);
    EXPECT_EQ(http.Pending(), 1u);
}
