#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/AutoplayBot.hpp"
#include "devtools/AutoplayRun.hpp"
#include "engine/audio/SoundManager.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/screens/AdScreens.hpp"
#include "platform/Files.hpp"
#include "platform/PreferenceStore.hpp"
#include "support/Frames.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The bot plays the real game on the house network, set by `ads` over the shipped
// settings. Every frame, an ad that is gone must have given back the game's clock and
// sound; only the attacks' hit-stop, a fraction of a second, may hold the clock.
class AdSoakTest : public GameSceneEnvironment {
  protected:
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
        int lastSerial = -1;
        long lastEnd = -1;  // the frame the last full-screen ad was seen
        interstitialsOverAChoice = 0;
        interstitialsWithinCap = 0;
        for (long i = 0; i < 60L * 150 * matches && !AutoplayFinished(*scene); ++i) {
            // The rating prompt's level is not this test's business.
            if (DataManager::instance) DataManager::instance->ratingLevel = 100000;
            scene->Tick(testing_support::kStep);
            const auto* ad = screens && screens->network ? screens->network->Showing() : nullptr;
            if (ad && ad->serial != lastSerial) {
                lastSerial = ad->serial;
                const bool choiceOpen = UIManager::instance && UIManager::instance->Choice &&
                                        UIManager::instance->Choice->ActiveInHierarchy();
                const bool interstitial = ad->kind == platform::LocalAdNetwork::Kind::Interstitial;
                if (interstitial && choiceOpen) ++interstitialsOverAChoice;
                if (interstitial && lastEnd >= 0 &&
                    static_cast<double>(i - lastEnd) * testing_support::kStep < 45.0)
                    ++interstitialsWithinCap;
            }
            if (ad) lastEnd = i;
            if (!screens || screens->Busy()) {
                held = 0;
                continue;
            }
            held = scene->timeScale == 1.0f ? 0 : held + 1;
            worstHeld = std::max(worstHeld, held);
            if (engine::SoundManager::Instance().IsMuted()) ++mutedFrames;
        }
        std::istringstream out(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(AutoplayFinished(*scene)) << "the run never ended";
        EXPECT_LE(worstHeld, 30) << "frames with the clock held and no ad on screen";
        EXPECT_EQ(mutedFrames, 0) << "frames muted with no ad on screen";
        std::vector<Json> lines;
        for (std::string line; std::getline(out, line);)
            if (!line.empty() && line[0] == '{') lines.push_back(Json::parse(line));
        return lines;
    }

    int interstitialsOverAChoice = 0;
    int interstitialsWithinCap = 0;  // of the end of the last full-screen ad
};

// A player's pacing, on the shipped settings with every ad filled: no mid-run interstitial
// before level 6, none while a gate's choice runs, at most one interstitial a match, and
// none within 45 s of the last full-screen ad. The theme bot wins and watches videos; the idle one
// loses and watches none (it leaves the wheel alone), so interstitials come as often as the pacing
// allows.
TEST_F(AdSoakTest, APlayerMeetsAtMostOneInterstitialAMatchAndNoneDuringAChoice) {
    struct Case {
        platform::Options::Bot bot;
        int start;    // level index
        int atLeast;  // interstitials over the ten matches
    };
    const Case cases[] = {
        {platform::Options::Bot::Theme, 0, 0},
        {platform::Options::Bot::Theme, 5, 0},
        {platform::Options::Bot::Idle, 0, 5},
        {platform::Options::Bot::Idle, 3, 5},  // level 4, where a gate was once covered
        {platform::Options::Bot::Idle, 5, 5},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(platform::BotName(c.bot)) + " bot from level index " +
                                 std::to_string(c.start);
        SCOPED_TRACE(what);
        const std::string prefs = R"({"int":{"Level":)" + std::to_string(c.start) + "}}";
        ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PrefsPath(), prefs));
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
        options.bot = c.bot;
        options.botWheel = c.bot != platform::Options::Bot::Idle;
        const std::vector<Json> lines = Play(10, {{"fillRate", 1}}, 11);
        ASSERT_EQ(lines.size(), 10u);
        std::string perMatch;
        int total = 0, midRun = 0;
        for (const Json& r : lines) {
            SCOPED_TRACE(r.dump());
            int interstitials = 0;
            for (const Json& ad : r["ads"]) {
                if (ad["kind"] == "interstitial") {
                    ++interstitials;
                    if (ad["placement"] == "regular") {
                        ++midRun;
                        EXPECT_GE(r["level"].get<int>(), 5) << "mid-run before level 6";
                    }
                }
            }
            EXPECT_LE(interstitials, 1);
            total += interstitials;
            perMatch += std::to_string(interstitials) + " ";
        }
        EXPECT_EQ(interstitialsOverAChoice, 0) << "an interstitial covered an open gate";
        EXPECT_EQ(interstitialsWithinCap, 0) << "an interstitial within 45 s of another ad";
        EXPECT_GE(total, c.atLeast);
        if (c.bot == platform::Options::Bot::Idle && c.start == 5) {
            EXPECT_GT(midRun, 0) << "from level 6 the run has its interstitial";
        }
        std::cout << what << ": interstitials per match " << perMatch << "(" << midRun
                  << " mid-run)\n";
    }
}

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
// attack, and a video for the doubled claim; the line names them all.
TEST_F(AdSoakTest, TheThemeBotWatchesAVideoToAttackAndClosesTheInterstitial) {
    const std::vector<Json> lines = Play(2, {{"fillRate", 1}}, 5);
    ASSERT_EQ(lines.size(), 2u);
    for (const Json& r : lines) {
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["result"], "win");
        ASSERT_TRUE(r["showdown"] == "punch" || r["showdown"] == "kick");
        EXPECT_TRUE(r["wheel"].is_object()) << "a video is ready at the menu";
        EXPECT_EQ(r["rewards"], 3);
        // The game-over interstitial would come within the cap of the attack's video.
        const Json expected = Json::array({{{"kind", "rewarded"}, {"placement", "wheel"}},
                                           {{"kind", "rewarded"}, {"placement", r["showdown"]}},
                                           {{"kind", "rewarded"}, {"placement", "doubledClaim"}}});
        EXPECT_EQ(r["ads"], expected);
    }
    EXPECT_NE(lines[0]["showdown"], lines[1]["showdown"]) << "punch and kick in turn";
}

}  // namespace
