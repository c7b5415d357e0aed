/*
 * Runs the full game scene against a local HTTP server and checks what remote settings and a
 * campaign change in it. Each test writes a settings file that points at the server, launches the
 * scene, then alternates delivered answers with frames until the expected value shows up. Values a
 * test needs from before the answers are read right after the launch, since delivery changes them.
 * Links the game opens are recorded, not followed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/UIAds.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Files.hpp"
#include "platform/HttpClient.hpp"
#include "platform/UrlOpener.hpp"
#include "support/LocalServer.hpp"
#include "tools/server/OperatorServer.hpp"

namespace {

const char* kCachedLine =
    "No settings loaded this session; using cached values from a previous session.";

// The whole game scene with the game's own network clients, as the app runs it.
class NetworkSceneTest : public GameSceneEnvironment {
  protected:
    void SetUp() override {
        GameSceneEnvironment::SetUp();
        // Replaces the opener for the test, so a tapped campaign leaves its address in the list
        // instead of starting a browser. Returning true tells the game that the link was opened.
        platform::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The scene goes first, while the environment it was built in is still in place.
        scene.reset();
        GameSceneEnvironment::TearDown();
    }
    void Launch(const std::string& settingsFile = "") {
        platform::Options with;
        with.settingsFile = settingsFile;
        ASSERT_TRUE(Build(with));
    }
    // Frames as the app runs them: answers first, then the frame.
    bool RunUntil(const std::function<bool()>& done) {
        // The condition is tested after each tick, so it sees the state that the newly delivered
        // answers led to in that frame.
        return testing_support::DeliverUntil(http(), [&] {
            scene->Tick(1.0f / 60);
            return done();
        });
    }
    static platform::HttpClient& http() { return platform::HttpClient::Global(); }
    // Passing true also finds inactive objects, which is needed because the shipped settings leave
    // the panel hidden.
    UIAds* Panel() const { return scene->FindObjectOfType<UIAds>(true); }

    std::vector<std::string> opened;

  private:
};

}  // namespace

TEST_F(NetworkSceneTest, TheShippedSettingsSendNothingAndHideThePanel) {
    // Counted before the launch, so a request started during the build would show up as well as
    // one from the 1200 frames that follow.
    const std::size_t before = http().Started();
    Launch();
    for (int i = 0; i < 60 * 20; ++i) {
        http().Deliver();
        scene->Tick(1.0f / 60);
    }
    EXPECT_EQ(http().Started(), before);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->gameObject().ActiveSelf());
    EXPECT_EQ(CountLogged("No settings loaded this session; using default values."), 1);
}

TEST_F(NetworkSceneTest, TheDemoServerTunesThisLaunchShowsACampaignAndIsCachedForTheNext) {
    OperatorServer server(std::filesystem::path(RD_SOURCE_ASSETS) / ".." / "docs" / "demo-server");
    ASSERT_TRUE(server.Start());
    std::string demo = platform::ReadTextFile(std::filesystem::path(RD_SOURCE_ASSETS) / ".." /
                                              "docs" / "demo-server" / "game-settings.json")
                           .value_or("");
    const std::string address = "http://127.0.0.1:8765";
    // Makes sure the demo file really holds the address about to be swapped; otherwise the loop
    // would change nothing and the game would be sent elsewhere.
    ASSERT_NE(demo.find(address), std::string::npos);
    for (std::size_t at; (at = demo.find(address)) != std::string::npos;)
        demo.replace(at, address.size(), server.BaseUrl());
    const std::string file = dir / "settings.json";
    std::ofstream(file) << demo;

    Launch(file);
    DataManager* data = DataManager::instance;
    // Read before any answer is delivered, so these are the authored values. The second launch at
    // the end is compared with them.
    const int authoredRating = data->ratingLevel, authoredOffer = data->SO;
    ASSERT_TRUE(RunUntil([&] {
        // The picture may not have arrived yet, so the sprite is tested for null before its width
        // is read.
        const engine::Sprite* shown = Panel()->iconImage->sprite;
        return data->ratingLevel == 2 && shown && shown->width == 256;
    })) << "the demo values and the campaign's picture";
    EXPECT_EQ(data->SO, 1);
    EXPECT_EQ(data->midInterStartLevel, 2);
    // If the authored level were already 2, waiting for 2 would say nothing about the server's
    // values.
    ASSERT_NE(authoredRating, 2);

    // The loading screen covers the menu for its first seconds.
    for (int i = 0; i < 60 * 6; ++i) scene->Tick(1.0f / 60);
    engine::UiPoint at = engine::UiRoot::CenterOf(*Panel()->button);
    const engine::UiRect panel = Panel()->GetComponent<engine::RectTransform>()->CanvasRect();
    int controls = 0;
    for (engine::Button* b : scene->FindObjectsOfType<engine::Button>()) {
        if (b == Panel()->button) continue;
        engine::UiRoot::CenterOf(*b);
        const engine::UiRect r = b->GetComponent<engine::RectTransform>()->CanvasRect();
        ++controls;
        // Two rectangles are apart when one lies wholly to one side of the other. Touching edges
        // count as apart: a panel from x = 0 with width 100 does not cover a button that starts at
        // x = 100.
        const bool apart = r.x >= panel.x + panel.w || panel.x >= r.x + r.w ||
                           r.y >= panel.y + panel.h || panel.y >= r.y + r.h;
        EXPECT_TRUE(apart) << "the panel covers " << b->gameObject().name;
    }
    // Guards the loop above: with no buttons found, it would pass without comparing anything.
    EXPECT_GT(controls, 0) << "the menu's own controls were on screen";
    engine::UiRoot::Main()->Tap(at.x, at.y);
    // The click report travels over HTTP, so frames and answers must keep running until the server
    // has seen it.
    ASSERT_TRUE(RunUntil([&] { return !server.CallsTo("/track/click").empty(); }));
    ASSERT_EQ(opened.size(), 1u);
    // Only the start of the link is fixed: it must lead to the server's landing pages.
    EXPECT_EQ(opened[0].rfind(server.BaseUrl() + "/landing/", 0), 0u) << opened[0];
    EXPECT_FALSE(server.CallsTo("/track/impression").empty());

    // Next launch, no server: the cache is noted and the authored values stay.
    server.Stop();
    Launch(file);
    // The launch built a new scene, so the instance is fetched again; the old pointer belonged to
    // the previous one.
    data = DataManager::instance;
    ASSERT_TRUE(RunUntil([&] { return CountLogged(kCachedLine) == 1; }));
    EXPECT_EQ(data->ratingLevel, authoredRating);
    EXPECT_EQ(data->SO, authoredOffer);
}

// Fresh values without "rating-level" read 0, and no level's shown number is 0: the
// rating prompt never opens after a win.
TEST_F(NetworkSceneTest, AMissingRatingLevelNeverOpensTheRatingPrompt) {
    TempDir operatorDir;
    std::filesystem::create_directories(operatorDir.Path() / "settings");
    // The server answers with this file. An empty object is a successful answer that carries no
    // keys, which is not the same as having no answer.
    std::ofstream(operatorDir.Path() / "settings" / "production.json") << "{}";
    OperatorServer server(operatorDir.Path());
    ASSERT_TRUE(server.Start());
    const std::string file = dir / "settings.json";
    std::ofstream(file) << R"({"remoteSettings": {"address": ")" << server.BaseUrl() << R"("}})";
    Launch(file);
    // The value turning 0 is the sign that the answer has been applied.
    ASSERT_TRUE(
        RunUntil([] { return DataManager::instance && DataManager::instance->ratingLevel == 0; }));
    // The shown number is the level plus one, so these levels show 1, 2 and 42, and none of them
    // equals 0.
    for (int level : {0, 1, 41}) {
        LevelManager::instance->level = level;
        GameManager::instance->StartEnd(0);
        for (int i = 0; i < 60; ++i) scene->Tick(1.0f / 60);
        EXPECT_EQ(engine::PopupRegistry::FindOpen("Rate"), nullptr) << "level " << level;
    }
    // The prompt itself works: on its level it opens.
    DataManager::instance->ratingLevel = LevelManager::instance->level + 1;
    // The loop left the level at 41, so the rating level is now 42 and matches. This shows that
    // the missing prompt above was due to the value 0 and not to a prompt that cannot open.
    GameManager::instance->StartEnd(0);
    for (int i = 0; i < 60; ++i) scene->Tick(1.0f / 60);
    EXPECT_NE(engine::PopupRegistry::FindOpen("Rate"), nullptr);
}

// Fresh values without "Special-Offer" read 0, so the offer's turn comes at every visit
// to the menu: the game's own offer opens each time the menu is shown again.
TEST_F(NetworkSceneTest, AMissingOfferIntervalOpensTheOfferAtEveryMenu) {
    TempDir operatorDir;
    std::filesystem::create_directories(operatorDir.Path() / "settings");
    // "rating-level" is included as a marker: once it reads 2 the answer has been applied, and the
    // offer interval can be checked on its own.
    std::ofstream(operatorDir.Path() / "settings" / "production.json") << R"({"rating-level": 2})";
    OperatorServer server(operatorDir.Path());
    ASSERT_TRUE(server.Start());
    const std::string file = dir / "settings.json";
    std::ofstream(file) << R"({"remoteSettings": {"address": ")" << server.BaseUrl() << R"("}})";
    platform::Options with;
    with.settingsFile = file;
    with.ads = false;
    ASSERT_TRUE(Build(with));
    // Checked before any answer is delivered. If the authored interval were 0 already, the later
    // check for 0 would prove nothing.
    ASSERT_NE(DataManager::instance->SO, 0) << "the authored interval";
    ASSERT_TRUE(
        RunUntil([] { return DataManager::instance && DataManager::instance->ratingLevel == 2; }));
    EXPECT_EQ(DataManager::instance->SO, 0);

    AdManager::IsRvFunc = [] { return true; };
    engine::View* menu = UIManager::instance->MainMenu;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // Each visit starts by hiding the menu and making sure no offer is open, so the one found
        // after showing it again was opened by this visit.
        menu->Hide();
        testing_support::RunFor(*scene, 0.5f);
        ASSERT_EQ(engine::PopupRegistry::FindOpen("so"), nullptr);
        menu->Show();
        testing_support::RunFor(*scene, 0.5f);
        engine::Popup* offer = engine::PopupRegistry::FindOpen("so");
        ASSERT_NE(offer, nullptr);
        const SpecialOffer* shown = offer->GetComponent<SpecialOffer>();
        ASSERT_NE(shown, nullptr) << "the game's own offer";
        EXPECT_GE(shown->r, 0) << "with a piece on it";
        // On screen, not just spawned: faded in, and its claim takes a tap.
        const auto* group = offer->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->alpha, 1.0f);
        ASSERT_NE(shown->claim, nullptr);
        const engine::UiPoint at = engine::UiRoot::CenterOf(*shown->claim);
        // Asks the UI which button a tap at the centre of the claim would reach. Another button
        // lying over it would be returned instead and fail the check.
        EXPECT_EQ(engine::UiRoot::Main()->ButtonAt(at.x, at.y), shown->claim);
        // The offer is closed and given half a second to go; left open, it would fail the next
        // visit's check that none is there.
        offer->Close();
        testing_support::RunFor(*scene, 0.5f);
    }
}
