/*
 * Checks how UIManager opens popups by name, shows the menu and keeps a single instance. The first
 * fixture builds a bare scene with one menu view and no popup templates, which isolates the
 * switching itself. The second builds the game's own scene, so ShowPopup copies the registered
 * templates, and the tests find those copies again by popup name. Most checks read the state
 * straight after the call, before a tick could move an animation on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/UIManager.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The screen switcher with its menu view, and no popup templates at all.
class UIManagerTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::UiRoot>();
        auto& menuObj = scene.CreateObject("MainMenu", &canvas);
        menuObj.AddComponent<engine::RectTransform>().Stretch();
        menu = &menuObj.AddComponent<engine::View>();
        // The menu starts switched off, so a test sees ShowM bring it up instead of finding it
        // there.
        menuObj.SetActive(false);
        ui = &scene.CreateObject("UIManager").AddComponent<UIManager>();
        ui->MainMenu = menu;
    }
    std::vector<engine::Popup*> Popups() { return scene.FindObjectsOfType<engine::Popup>(); }
    // Steps whole frames until the time is used up, so 0.5 s takes about 30 ticks.
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += kStep) scene.Tick(kStep);
    }

    // The scene owns the objects behind the two pointers below, which are valid only while it
    // lives.
    engine::Scene scene;
    engine::View* menu = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace

TEST_F(UIManagerTest, UnknownPopupNameOpensNothing) {
    ui->ShowPopup("Nope");
    // One frame passes first, so a popup that appeared with a delay would be caught as well.
    scene.Tick(kStep);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "Nope"));
    EXPECT_FALSE(menu->IsShown()) << "no other screen changes";
}

TEST_F(UIManagerTest, ShowMShowsTheMenuAndKeepsItShown) {
    ui->ShowM();
    // Half a second outlasts the menu's entrance, so an animation seen after the second ShowM
    // could only be a replay.
    RunFor(0.5f);
    EXPECT_TRUE(menu->IsShown());
    ui->ShowM();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(menu->IsAnimating()) << "already on screen: nothing replays";
    // A restarted fade would have pulled the alpha below 1.
    EXPECT_EQ(menu->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(UIManagerTest, ALaterCopyRemovesItsOwnObject) {
    scene.CreateObject("UIManager copy").AddComponent<UIManager>();
    // The copy is gone after one frame. The instance stays with the manager made first, in SetUp.
    scene.Tick(kStep);
    EXPECT_EQ(UIManager::instance, ui);
    EXPECT_EQ(scene.Find("UIManager copy"), nullptr);
    EXPECT_NE(scene.Find("UIManager"), nullptr);
}

namespace {

// Every popup name the game opens.
const char* const kGamePopups[] = {"Broad",       "Skip", "Victory", "Defeat", "Rank",
                                   "NewUnlocked", "Rate", "Rename",  "so",     "Spin"};
// Those whose screens are not built yet (none now). Take a name off as its popup arrives.
const std::set<std::string> kStillToCome = {};

// Matches on popupName because popups of other names may be open too. Callers should not rely on
// the order of the result.
std::vector<engine::Popup*> OpenCopies(engine::Scene& scene, const std::string& name) {
    std::vector<engine::Popup*> copies;
    for (engine::Popup* p : scene.FindObjectsOfType<engine::Popup>())
        if (p->popupName == name) copies.push_back(p);
    return copies;
}

class GamePopupsTest : public GameSceneEnvironment {};

}  // namespace

TEST_F(GamePopupsTest, EveryPopupTheGameOpensHasATemplate) {
    ASSERT_TRUE(Build());
    std::string toCome;
    for (const char* name : kGamePopups) {
        // A missing template fails the test unless its name is listed as still to come, which only
        // leads to a skip. ADD_FAILURE lets the loop go on, so one run names every missing popup.
        if (engine::PopupRegistry::Has(name)) continue;
        if (kStillToCome.count(name))
            toCome += std::string(toCome.empty() ? "" : ", ") + name;
        else
            ADD_FAILURE() << "the game opens \"" << name << "\" but has no template for it";
    }
    // Goes once every screen is built.
    if (!toCome.empty()) GTEST_SKIP() << "screens still to come: " << toCome;
}

// Against the game's own templates: each opening is a new copy from the template,
// shown with its animation, and changing one copy leaves the next untouched.
TEST_F(GamePopupsTest, EachOpeningOfAGamePopupIsAFreshCopyThatAnimatesIn) {
    ASSERT_TRUE(Build());
    int checked = 0;
    for (const char* name : kGamePopups) {
        // Names without a template are left to the test above.
        if (!engine::PopupRegistry::Has(name)) continue;
        SCOPED_TRACE(name);
        ++checked;
        UIManager::instance->ShowPopup(name);
        const auto first = OpenCopies(*scene, name);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_TRUE(first[0]->IsShown());
        EXPECT_TRUE(first[0]->IsAnimating()) << "shown with its animation, never at once";
        ASSERT_GT(first[0]->gameObject().ChildCount(), 0u) << "a template with content";
        engine::GameObject& touched = first[0]->gameObject().Child(0);
        // The flag is flipped, not set to a fixed value, so the change is real however the
        // template was authored. If the child starts active, the first copy now has it off and the
        // second must still show it on.
        const bool authored = touched.ActiveSelf();
        touched.SetActive(!authored);

        UIManager::instance->ShowPopup(name);
        const auto both = OpenCopies(*scene, name);
        ASSERT_EQ(both.size(), 2u);
        // The search may return the copies in either order, so the new one is picked by not being
        // the first.
        engine::Popup* second = both[0] == first[0] ? both[1] : both[0];
        EXPECT_TRUE(second->IsShown());
        EXPECT_EQ(second->gameObject().Child(0).ActiveSelf(), authored) << "starts afresh";
        EXPECT_EQ(touched.ActiveSelf(), !authored);
        // Both copies go, and the tick completes their removal before the next name is tried.
        for (engine::Popup* p : both) scene->Destroy(&p->gameObject());
        scene->Tick(kStep);
    }
    // Guards against a pass in which every name was skipped.
    EXPECT_GT(checked, 0) << "the game registers none of its popups";
}

TEST_F(GamePopupsTest, ShowRankOpensTheGamesLeaderboard) {
    ASSERT_TRUE(Build());
    UIManager::instance->ShowRank();
    const auto open = OpenCopies(*scene, "Rank");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0]->IsShown());
    // The registry must report the very object found in the scene, not merely one of the same
    // name.
    EXPECT_EQ(engine::PopupRegistry::FindOpen("Rank"), open[0]);
}
