#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/UIManager.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Marks a popup copy so that a test can tell a touched copy from a fresh one.
struct Mark : engine::Component {
    int value = 0;
};

// The screen switcher with its menu view and a "Rank" template, as the scene authors them.
class UIManagerTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        engine::PopupRegistry::Register("Rank", engine::Template{"", [](engine::GameObject& root) {
                                                                     root.AddComponent<Mark>();
                                                                 }});
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::UiRoot>();
        auto& menuObj = scene.CreateObject("MainMenu", &canvas);
        menuObj.AddComponent<engine::RectTransform>().Stretch();
        menu = &menuObj.AddComponent<engine::View>();
        menuObj.SetActive(false);
        ui = &scene.CreateObject("UIManager").AddComponent<UIManager>();
        ui->MainMenu = menu;
    }
    void TearDown() override {
        engine::PopupRegistry::Clear();
        GameTestEnvironment::TearDown();
    }
    std::vector<engine::Popup*> Popups() { return scene.FindObjectsOfType<engine::Popup>(); }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += kStep) scene.Tick(kStep);
    }

    engine::Scene scene;
    engine::View* menu = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace

TEST_F(UIManagerTest, UnknownPopupNameOpensNothing) {
    ui->ShowPopup("Nope");
    scene.Tick(kStep);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "Nope"));
    EXPECT_FALSE(menu->IsShown()) << "no other screen changes";
}

TEST_F(UIManagerTest, EachOpeningSpawnsAFreshCopyThatAnimatesIn) {
    ui->ShowRank();
    auto first = Popups();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->popupName, "Rank");
    EXPECT_TRUE(first[0]->IsShown());
    EXPECT_TRUE(first[0]->IsAnimating()) << "shown with its animation, never at once";
    EXPECT_LT(first[0]->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    first[0]->GetComponent<Mark>()->value = 7;

    ui->ShowPopup("Rank");
    const auto both = Popups();
    ASSERT_EQ(both.size(), 2u);
    engine::Popup* second = both[0] == first[0] ? both[1] : both[0];
    EXPECT_EQ(second->GetComponent<Mark>()->value, 0) << "the copy starts from the template";
    EXPECT_EQ(first[0]->GetComponent<Mark>()->value, 7);
    EXPECT_TRUE(second->IsShown());
}

TEST_F(UIManagerTest, ShowMShowsTheMenuAndKeepsItShown) {
    ui->ShowM();
    RunFor(0.5f);
    EXPECT_TRUE(menu->IsShown());
    ui->ShowM();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(menu->IsAnimating()) << "already on screen: nothing replays";
    EXPECT_EQ(menu->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(UIManagerTest, ALaterCopyRemovesItsOwnObject) {
    scene.CreateObject("UIManager copy").AddComponent<UIManager>();
    scene.Tick(kStep);
    EXPECT_EQ(UIManager::instance, ui);
    EXPECT_EQ(scene.Find("UIManager copy"), nullptr);
    EXPECT_NE(scene.Find("UIManager"), nullptr);
}
