#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SoundManager.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/scene/AdScreens.hpp"
#include "game/scene/AutoplayBot.hpp"
#include "game/services/AdSlots.hpp"
#include "platform/Files.hpp"
#include "support/Frames.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The bot plays the real game on the house network, set by `ads` over the shipped
// settings. Every frame, an ad that is gone must have given back the game's clock and
// sound; only the attacks' hit-stop, a fraction of a second, may hold the clock.
class AdSoakTest : public GameSceneEnvironment {
  protected:
    void TearDown() override {
        scene.reset();
        engine::SoundManager::Instance().SetMute(false);
        GameSceneEnvironment::TearDown();
    }

    std::vector<Json> Play(int matches, const Json& ads, std::uint64_t seed) {
        Json s = Json::parse(*platform::ReadTextFile(fs::path(RD_SOURCE_ASSETS) / "settings.json"));
        for (const auto& [k, v] : ads.items()) s["ads"][k] = v;
        std::ofstream(dir.Path() / "ads.json") << s.dump();
        options.settingsFile = (dir.Path() / "ads.json").string();
        options.autoplay = matches;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(Build(options, seed));
        AdScreens* screens = AdScreens::Active();
        EXPECT_NE(screens, nullptr);
        int held = 0, worstHeld = 0, mutedFrames = 0;
        for (long i = 0; i < 60L * 150 * matches && !GameSceneWantsExit(*scene); ++i) {
            // The rating prompt's level is not this test's business.
            if (DataManager::instance) DataManager::instance->ratingLevel = 100000;
            scene->Tick(testing_support::kStep);
            if (!screens || screens->Busy()) {
                held = 0;
                continue;
            }
            held = scene->timeScale == 1.0f ? 0 : held + 1;
            worstHeld = std::max(worstHeld, held);
            if (engine::SoundManager::Instance().IsMuted()) ++mutedFrames;
        }
        std::istringstream out(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(GameSceneWantsExit(*scene)) << "the run never ended";
        EXPECT_LE(worstHeld, 30) << "frames with the clock held and no ad on screen";
        EXPECT_EQ(mutedFrames, 0) << "frames muted with no ad on screen";
        std::vector<Json> lines;
        for (std::string line; std::getline(out, line);)
            if (!line.empty() && line[0] == '{') lines.push_back(Json::parse(line));
        return lines;
    }

    AdSlots slots;
};

TEST_F(AdSoakTest, HalfFilledFailingAdsAlwaysGiveTheGameBack) {
    const std::vector<Json> lines =
        Play(8, {{"fillRate", 0.5}, {"displayFailureRate", 0.25}, {"latencySeconds", 1.5}}, 3);
    ASSERT_EQ(lines.size(), 8u);
    int videos = 0, interstitials = 0, rewards = 0;
    for (const Json& r : lines) {
        SCOPED_TRACE(r.dump());
        for (const Json& ad : r["ads"]) {
            if (ad["kind"] == "rewarded") ++videos;
            if (ad["kind"] == "interstitial") ++interstitials;
            EXPECT_FALSE(ad["placement"].get<std::string>().empty());
        }
        rewards += r["rewards"].get<int>();
    }
    EXPECT_GT(videos, 0);
    EXPECT_GT(interstitials, 0);
    EXPECT_EQ(rewards, videos) << "the bot lets every video that showed run to its reward";
}

// With every ad filled, a won match is the wheel's video at the menu, a video then an
// attack, the game-over interstitial, and a video for the doubled claim; the line names
// them all.
TEST_F(AdSoakTest, TheThemeBotWatchesAVideoToAttackAndClosesTheInterstitial) {
    const std::vector<Json> lines = Play(2, {{"fillRate", 1}}, 5);
    ASSERT_EQ(lines.size(), 2u);
    for (const Json& r : lines) {
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["result"], "win");
        ASSERT_TRUE(r["showdown"] == "punch" || r["showdown"] == "kick");
        EXPECT_TRUE(r["wheel"].is_object()) << "a video is ready at the menu";
        EXPECT_EQ(r["rewards"], 3);
        const Json expected = Json::array({{{"kind", "rewarded"}, {"placement", "wheel"}},
                                           {{"kind", "rewarded"}, {"placement", r["showdown"]}},
                                           {{"kind", "interstitial"}, {"placement", "gameOver"}},
                                           {{"kind", "rewarded"}, {"placement", "doubledClaim"}}});
        EXPECT_EQ(r["ads"], expected);
    }
    EXPECT_NE(lines[0]["showdown"], lines[1]["showdown"]) << "punch and kick in turn";
}

}  // namespace
