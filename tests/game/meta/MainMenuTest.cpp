/*
 * Drives the main menu's own calls directly, on a scene that holds only the objects it reads, and
 * checks the labels, the stored offer counter, the play counters and the analytics events that
 * follow. Init fills the labels and moves the counter kept under "sc"; StartGame raises LevelStart
 * and LevelPlay and reports them. Managers, preference store and ad hooks are shared through
 * instances or statics, so a test sets them before the call it checks. One test uses the full game
 * scene instead, because it needs a popup to open.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/RecordingAnalytics.hpp"

using namespace engine;

namespace {

// The singletons the menu reads, without a runway.
class MainMenuTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        Scene::BuildScope build(scene);
        data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        cloth = &scene.CreateObject("ClothManager").AddComponent<ClothManager>();
        director = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        camera = &scene.CreateObject("Camera").AddComponent<CameraManager>();
        auto& menuObj = scene.CreateObject("MainMenu");
        menu = &menuObj.AddComponent<MainMenu>();
        // The menu's own fields are wired by hand here; Init writes to these two texts and
        // greenfresh switches the green object.
        menu->level = &scene.CreateObject("level", &menuObj).AddComponent<Text>();
        menu->钻石 = &scene.CreateObject("diamonds", &menuObj).AddComponent<Text>();
        menu->green = &scene.CreateObject("green", &menuObj);
    }

    Scene scene;
    DataManager* data = nullptr;
    ClothManager* cloth = nullptr;
    LevelManager* director = nullptr;
    CameraManager* camera = nullptr;
    MainMenu* menu = nullptr;
};

}  // namespace

TEST_F(MainMenuTest, InitShowsLevelAndDiamondsAndCountsTowardTheOffer) {
    director->level = 0;
    data->钻石 = 1500;
    data->SO = 3;
    menu->Init();
    // The level index counts from 0 and is shown plus one, so index 0 reads "Level 1".
    EXPECT_EQ(menu->level->text, "Level 1");
    EXPECT_EQ(menu->钻石->text, "1500");
    EXPECT_EQ(platform::PreferenceStore::Global().GetInt("sc"), 1) << "fresh install: 0 + 1";

    // Without a ready video the offer waits and the counter keeps growing.
    menu->Init();
    menu->Init();
    EXPECT_EQ(platform::PreferenceStore::Global().GetInt("sc"), 3);
    AdManager::IsRvFunc = [] { return true; };
    menu->Init();  // 4 >= 3 with a video ready: the offer's turn, and the count starts over
    EXPECT_EQ(platform::PreferenceStore::Global().GetInt("sc"), 0);
}

TEST_F(MainMenuTest, CountersAtTheTopOfTheIntRangeStayThere) {
    RecordingAnalytics analytics;
    auto& prefs = platform::PreferenceStore::Global();
    prefs.SetInt("sc", 2147483647);
    director->level = 2147483647;
    // The count does equal this interval, but the offer also needs a ready video, so the counter
    // is held at its top instead of starting over.
    data->SO = 2147483647;  // never reached while no video is ready
    menu->Init();
    // Index 2147483647 plus one would overflow an int, so the label stays at the largest value.
    EXPECT_EQ(menu->level->text, "Level 2147483647");
    EXPECT_EQ(prefs.GetInt("sc"), 2147483647);

    data->LevelStart = 2147483647;
    data->LevelPlay = 2147483647;
    menu->StartGame();
    EXPECT_EQ(data->LevelStart, 2147483647);
    EXPECT_EQ(data->LevelPlay, 2147483647);
    EXPECT_EQ(analytics.attribution.at(0).parameters.at("Level Start"), "count : 2147483647");

    // A plain increment would give -5; a negative count is raised to 0 first and then becomes 1.
    prefs.SetInt("sc", -6);  // an edited file: counts from 0 again
    menu->Init();
    EXPECT_EQ(prefs.GetInt("sc"), 1);
}

TEST_F(MainMenuTest, WithAnIntervalOfZeroAFreshInstallCountsNothing) {
    data->SO = 0;
    AdManager::IsRvFunc = [] { return true; };
    menu->Init();
    EXPECT_EQ(menu->specialCount, 0);
    // HasKey tells a stored 0 from a key that was never written.
    EXPECT_TRUE(platform::PreferenceStore::Global().HasKey("sc"));
    EXPECT_EQ(platform::PreferenceStore::Global().GetInt("sc"), 0);
}

namespace {

// The menu in the game's own scene, with the game's popup templates.
class MainMenuInGameTest : public GameSceneEnvironment {
  protected:
    void TearDown() override {
        // The hook is static and outlives the scene, so it is cleared before the base teardown;
        // otherwise a later test would still find a video ready.
        AdManager::IsRvFunc = nullptr;
        GameSceneEnvironment::TearDown();
    }
};

}  // namespace

TEST_F(MainMenuInGameTest, WithAnIntervalOfZeroAFreshInstallOpensTheOfferAtOnce) {
    ASSERT_TRUE(Build());
    MainMenu* menu = scene->FindObjectOfType<MainMenu>(true);
    ASSERT_NE(menu, nullptr);
    // Set on the scene's own DataManager before Init, which compares the count with it: 0 has
    // already reached an interval of 0.
    DataManager::instance->SO = 0;
    AdManager::IsRvFunc = [] { return true; };
    menu->Init();
    EXPECT_NE(PopupRegistry::FindOpen("so"), nullptr);
}

TEST_F(MainMenuTest, AMissingSingletonStopsTheOperationWithAnErrorNotTheGame) {
    scene.Destroy(&director->gameObject());
    scene.Destroy(&camera->gameObject());
    scene.Tick(1.0f / 60.0f);  // the menu's first frame, then both go
    // The throws below mean something only once the instance is really gone, so the test stops
    // here if it is not.
    ASSERT_EQ(LevelManager::instance, nullptr);
    EXPECT_THROW(menu->Init(), std::runtime_error);
    EXPECT_THROW(menu->StartGame(), std::runtime_error);
    EXPECT_EQ(data->LevelStart, 0) << "the start is not counted without a camera director";
}

TEST_F(MainMenuTest, MarkerShowsWhileSomeThemeHasANewPiece) {
    struct Case {
        std::map<std::string, bool> markers;
        bool shown;
    };
    // No themes at all, themes with nothing new, and one new piece among several: a single true is
    // enough to show the marker.
    for (const Case& c : {Case{{}, false}, Case{{{"街头", false}, {"和服", false}}, false},
                          Case{{{"街头", false}, {"和服", true}}, true}}) {
        cloth->红色 = c.markers;
        menu->greenfresh();
        EXPECT_EQ(menu->green->ActiveSelf(), c.shown);
    }
}

TEST_F(MainMenuTest, StartGameCountsAndThrottlesLevelPlayEvents) {
    RecordingAnalytics analytics;
    data->LevelStart = 41;
    // 7 becomes 8, which is past the first five plays and no multiple of 5, so only "Level Start"
    // goes out.
    data->LevelPlay = 7;
    menu->StartGame();
    EXPECT_TRUE(camera->isRun);
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Level Start"}));
    EXPECT_EQ(analytics.attribution[0].parameters.at("Level Start"), "count : 42");
    EXPECT_EQ(data->LevelPlay, 8);

    analytics.attribution.clear();
    // 9 becomes 10, a multiple of 5, and the event carries the raised count in its name with an
    // empty parameter.
    data->LevelPlay = 9;
    menu->StartGame();
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Level Start", "Level_Play_10"}));
    EXPECT_EQ(analytics.attribution[1].parameters.at("Level_Play_10"), "");

    std::vector<int> sent;
    data->LevelPlay = 0;
    for (int play = 1; play <= 16; ++play) {
        analytics.attribution.clear();
        menu->StartGame();
        // The list is cleared before each play, so two events mean "Level Start" plus a
        // "Level_Play" one; a size of 1 is a throttled play.
        if (analytics.attribution.size() == 2) sent.push_back(play);
    }
    EXPECT_EQ(sent, (std::vector<int>{1, 2, 3, 4, 5, 10, 15}));
}
