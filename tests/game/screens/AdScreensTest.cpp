#include "game/screens/AdScreens.hpp"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"
#include "platform/Files.hpp"
#include "support/Frames.hpp"

namespace fs = std::filesystem;
using platform::LocalAdNetwork;

namespace {

// The game's own scene with its house network filling every request, drawn off screen in
// the language of the test. With RD_AD_SHOTS set to a folder each step is saved there
// as a PNG, for a person to look at.
class AdScreensTest : public GameSceneEnvironment,
                      public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        GameSceneEnvironment::SetUp();
        nlohmann::json s = nlohmann::json::parse(
            *platform::ReadTextFile(fs::path(RD_SOURCE_ASSETS) / "settings.json"));
        s["ads"]["fillRate"] = 1;
        std::ofstream(dir.Path() / "ads.json") << s.dump();
        platform::Options o;
        o.settingsFile = (dir.Path() / "ads.json").string();
        o.lang = GetParam();
        ASSERT_TRUE(OpenDisplay(540, 960));
        ASSERT_TRUE(Build(o));
        Run(3.5f);  // loading done, every unit loaded
        ads = AdScreens::Active();
        ASSERT_NE(ads, nullptr);
    }
    void Shot(const std::string& what) {
        const char* folder = std::getenv("RD_AD_SHOTS");
        if (!folder) return;
        EXPECT_TRUE(display.SavePng(std::string(folder) + "/" + what + "-" + GetParam() + ".png"));
    }
    bool Tap(engine::Button* b) { return engine::UiRoot::Main()->TapButton(*b); }
    void Key(std::int32_t key) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = key;
        engine::UiRoot::Main()->HandleEvent(e);
    }
    bool Muted() const { return engine::SoundManager::Instance().IsMuted(); }

    AdScreens* ads = nullptr;
};

// The video: covers everything, counts down in real time with the game stopped, asks
// before an early close costs the reward, and gives the game back as it was.
TEST_P(AdScreensTest, AVideoClosedEarlyAsksFirstAndPaysNothing) {
    ASSERT_TRUE(AdManager::IsRvReady());
    int paid = 0;
    scene->timeScale = 0;
    AdManager::MuteAllSounds(true);
    AdManager::ShowRv([&paid] { ++paid; }, [] { ADD_FAILURE() << "it was ready"; });
    testing_support::RunFor(*scene, 2.0f);
    const LocalAdNetwork::FullScreen* ad = ads->Showing();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->kind, LocalAdNetwork::Kind::Rewarded);
    EXPECT_NEAR(ad->shownFor, 2.0, 0.05) << "real time, though the game stands still";
    EXPECT_NE(ads->countdown->text.find('3'), std::string::npos) << ads->countdown->text;
    Shot("rewarded");

    // Taps land on the ad, never on the game below.
    EXPECT_EQ(engine::UiRoot::Main()->ButtonAt(540, 1650), nullptr);
    ASSERT_TRUE(Tap(ads->close));
    scene->Tick(testing_support::kStep);
    EXPECT_TRUE(ads->question->ActiveInHierarchy());
    scene->Tick(testing_support::kStep);  // its labels localize on their first frame
    EXPECT_FALSE(ads->countdown->text.empty());
    Shot("question");
    // The clock holds while the question is up, and keep watching goes back.
    testing_support::RunFor(*scene, 4.0f);
    EXPECT_EQ(paid, 0);
    ASSERT_TRUE(Tap(ads->keepWatching));
    scene->Tick(testing_support::kStep);
    EXPECT_FALSE(ads->question->ActiveInHierarchy());
    ASSERT_TRUE(Tap(ads->close));
    scene->Tick(testing_support::kStep);
    Key(SDLK_ESCAPE);  // the close-anyway answer, by key
    scene->Tick(testing_support::kStep);
    EXPECT_EQ(ads->Showing(), nullptr);
    EXPECT_FALSE(ads->Busy());
    EXPECT_EQ(paid, 0);
    EXPECT_FLOAT_EQ(scene->timeScale, 1);
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(AdManager::IsRvReady()) << "the next one is loading";
    testing_support::RunFor(*scene, 2.0f);
    EXPECT_TRUE(AdManager::IsRvReady());
}

TEST_P(AdScreensTest, AVideoWatchedToItsEndPaysOnceAsItCloses) {
    int paid = 0;
    scene->timeScale = 0;
    AdManager::MuteAllSounds(true);
    AdManager::ShowRv([&paid] { ++paid; }, {});
    // The line under the bar counts the seconds down, then says the reward is earned.
    testing_support::RunFor(*scene, 0.5f);
    for (char left = '5'; left >= '1'; --left) {
        EXPECT_NE(ads->countdown->text.find(left), std::string::npos) << ads->countdown->text;
        testing_support::RunFor(*scene, left > '1' ? 1.0f : 0.6f);
    }
    EXPECT_EQ(ads->countdown->text, LanguageRepo::GetTextByLabel(labels::kAdRewardEarned));
    EXPECT_EQ(paid, 0) << "paid as the video leaves the screen, not behind it";
    ASSERT_NE(ads->Showing(), nullptr);
    EXPECT_TRUE(ads->Showing()->rewarded);
    ASSERT_TRUE(Tap(ads->close));
    scene->Tick(testing_support::kStep);
    EXPECT_EQ(ads->Showing(), nullptr);
    EXPECT_EQ(paid, 1);
    testing_support::RunFor(*scene, 3.0f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Muted());

    // Left alone, "Reward earned!" stays up a moment, then the video closes and pays.
    ASSERT_TRUE(AdManager::IsRvReady());
    AdManager::MuteAllSounds(true);
    AdManager::ShowRv([&paid] { ++paid; }, {});
    testing_support::RunFor(*scene, 5.2f + 1.0f);
    ASSERT_NE(ads->Showing(), nullptr);
    EXPECT_EQ(ads->countdown->text, LanguageRepo::GetTextByLabel(labels::kAdRewardEarned));
    EXPECT_EQ(paid, 1);
    testing_support::RunFor(*scene, 0.6f);
    EXPECT_EQ(ads->Showing(), nullptr);
    EXPECT_EQ(paid, 2);
    EXPECT_FALSE(Muted());
}

// While a video plays, the card's pieces sway up and down in their tiles: over a whole
// sway, every piece's picture stays inside its rounded tile, and each does move.
TEST_P(AdScreensTest, TheSwayingPiecesStayInsideTheirTiles) {
    AdManager::MuteAllSounds(true);
    AdManager::ShowRv([] {}, {});
    scene->Tick(testing_support::kStep);
    ASSERT_NE(ads->Showing(), nullptr);
    ASSERT_EQ(ads->pieces.size(), 3u);
    std::vector<float> low(3, 1e9f), high(3, -1e9f);
    // The sway's period is 2 pi / 3 s; a little more than one.
    for (int frame = 0; frame < 130; ++frame) {
        scene->Tick(testing_support::kStep);
        engine::UiRoot::Main()->Layout();  // as every drawn frame does
        for (std::size_t k = 0; k < 3; ++k) {
            engine::GameObject& picture = ads->pieces[k]->gameObject();
            engine::GameObject* tileObject = picture.Parent();
            ASSERT_NE(tileObject, nullptr);
            const engine::UiRect tile =
                tileObject->GetComponent<engine::RectTransform>()->CanvasRect();
            const float radius = tileObject->GetComponent<engine::Image>()->cornerRadius;
            const engine::UiRect r = picture.GetComponent<engine::RectTransform>()->CanvasRect();
            low[k] = std::min(low[k], r.y);
            high[k] = std::max(high[k], r.y);
            for (float x : {r.x, r.x + r.w})
                for (float y : {r.y, r.y + r.h}) {
                    // No farther than the radius from the tile inset by it.
                    const float nx = std::clamp(x, tile.x + radius, tile.x + tile.w - radius);
                    const float ny = std::clamp(y, tile.y + radius, tile.y + tile.h - radius);
                    EXPECT_LE(std::hypot(x - nx, y - ny), radius + 0.01f)
                        << "piece " << k << ", frame " << frame << ": corner (" << x << ", "
                        << y << ") is out of its tile";
                }
        }
    }
    for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(high[k] - low[k], 30.0f) << "piece " << k;
    Shot("sway");
}

// The interstitial: its close control comes after 2 s; keys and taps before that change
// nothing, in the game below either.
TEST_P(AdScreensTest, AnInterstitialClosesOnlyOnceItsControlIsUp) {
    ASSERT_TRUE(AdManager::IsInterstitialReadyGameOver());
    int closed = 0;
    AdManager::MuteAllSounds(true);
    AdManager::ShowInterstitialGameOver([&closed] {
        ++closed;
        AdManager::MuteAllSounds(false);
    });
    testing_support::RunFor(*scene, 1.5f);
    ASSERT_NE(ads->Showing(), nullptr);
    EXPECT_FALSE(Tap(ads->close));
    for (std::int32_t key : {SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE, SDLK_1}) Key(key);
    scene->Tick(testing_support::kStep);
    ASSERT_NE(ads->Showing(), nullptr);
    EXPECT_TRUE(Muted());
    testing_support::RunFor(*scene, 0.6f);
    Shot("interstitial");
    ASSERT_TRUE(Tap(ads->close));
    scene->Tick(testing_support::kStep);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(ads->Showing(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, AdScreensTest, ::testing::Values("en", "ar", "ja"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
