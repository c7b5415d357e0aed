#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/Rate.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/UrlOpener.hpp"

using namespace engine;

namespace {

// The real prompt in the game's scene, with a stand-in for the system's URL opener.
class RateTest : public MetaScene {
  protected:
    void SetUp() override {
        MetaScene::SetUp();
        previousOpener_ = platform::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerWorks;
        });
        LevelManager::instance->level = 4;
        Data().LevelPlay = 17;
        Data().LevelStart = 9;
    }
    void TearDown() override {
        platform::SetUrlOpener(std::move(previousOpener_));
        MetaScene::TearDown();
    }

    Rate& Prompt() {
        UIManager::instance->ShowPopup("Rate");
        Run(0.5f);
        Rate* rate = Find<Rate>();
        EXPECT_NE(rate, nullptr);
        return *rate;
    }
    // The prompt's three controls by their names on the card.
    Button* Control(Rate& rate, const char* name) {
        GameObject* card = rate.gameObject().FindChild("Panel");
        GameObject* control = card ? card->FindChild(name) : nullptr;
        return control ? control->GetComponent<Button>() : nullptr;
    }
    std::string ValueOf(std::size_t i) const {
        return analytics.attribution.at(i).parameters.begin()->second;
    }
    bool Muted() const { return SoundManager::Instance().IsMuted(); }

    std::vector<std::string> opened;
    bool openerWorks = true;

  private:
    platform::UrlOpenerFn previousOpener_;
};

}  // namespace

// Each control reports itself with the level index and the plays, then goes on: yes to
// the victory popup, no and close to the skip popup. The prompt closes either way.
TEST_F(RateTest, EachControlReportsItselfAndGoesOnItsWay) {
    struct Case {
        const char* control;
        const char* event;
        const char* next;
    };
    for (const Case& c : {Case{"yes", "Rating_Yes", "Victory"}, Case{"no", "Rating_No", "Skip"},
                          Case{"close", "Rating_Close", "Skip"}}) {
        SCOPED_TRACE(c.control);
        Rate& rate = Prompt();
        analytics.attribution.clear();
        ASSERT_TRUE(Tap(Control(rate, c.control)));
        ASSERT_FALSE(analytics.attribution.empty());
        EXPECT_EQ(analytics.attribution[0].name, c.event);
        EXPECT_EQ(ValueOf(0), "level:4,count:17") << "the level index and LevelPlay";
        EXPECT_NE(Showing(c.next), nullptr);
        Run(0.5f);
        EXPECT_EQ(Showing("Rate"), nullptr);
        for (const char* name : {"Victory", "Skip"})
            while (Popup* p = Showing(name)) {
                p->Close();
                Run(0.3f);
            }
    }
    EXPECT_EQ(opened.size(), 1u) << "only yes opens the store";
}

// Yes opens the store page of the game's identifier; a store that does not open is
// logged and the victory popup comes all the same.
TEST_F(RateTest, YesOpensTheStorePageAndGoesOnToVictoryEvenWhenItFails) {
    for (bool works : {true, false}) {
        SCOPED_TRACE(works ? "store opens" : "store fails");
        openerWorks = works;
        opened.clear();
        Rate& rate = Prompt();
        auto* keys = rate.GetComponent<DialogKeys>();
        ASSERT_NE(keys, nullptr);
        ASSERT_TRUE(DialogKeys::HandleKey(*UiRoot::Main(), SDLK_RETURN)) << "Enter says yes";
        EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=org.runwayduel.game"}));
        EXPECT_NE(Showing("Victory"), nullptr);
        Showing("Victory")->Close();
        Run(0.5f);
    }
    Rate own;
    EXPECT_EQ(own.StoreUrl(), "market://details?id=" + platform::ApplicationIdentifier())
        << "no identifier set: the running app's";
    own.applicationId = "com.example.duel";
    EXPECT_EQ(own.StoreUrl(), "market://details?id=com.example.duel");
}

// No with a game-over interstitial ready: mute, report it with LevelStart, ask for it,
// and show the skip popup at once; the interstitial's end only unmutes. Not counted.
// Without one ready: only the skip popup.
TEST_F(RateTest, NoShowsTheSkipPopupAtOnceWithOrWithoutAnInterstitial) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "interstitial ready" : "none ready");
        std::vector<std::string> steps;
        AdManager::Callback closed;
        AdManager::IsGameOverInterstitialFunc = [ready] { return ready; };
        AdManager::ShowInterstitialActionGameOver = [&](AdManager::Callback done) {
            steps.push_back(std::string("interstitial, muted ") + (Muted() ? "yes" : "no") +
                            ", skip " + (Showing("Skip") ? "up" : "not yet"));
            closed = std::move(done);
        };
        const int counted = Data().ShowIntCount;
        Rate& rate = Prompt();
        analytics.attribution.clear();
        rate.No();
        if (ready) {
            ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Show Ad Int"}));
            EXPECT_EQ(ValueOf(0), "count : 9") << "LevelStart, not LevelPlay";
            EXPECT_EQ(steps, (std::vector<std::string>{"interstitial, muted yes, skip not yet"}));
        } else {
            EXPECT_TRUE(analytics.attribution.empty());
            EXPECT_TRUE(steps.empty());
        }
        EXPECT_EQ(Data().ShowIntCount, counted) << "not the counted interstitial";
        EXPECT_NE(Showing("Skip"), nullptr) << "the skip popup without waiting";
        EXPECT_EQ(Muted(), ready);
        if (closed) closed();
        EXPECT_FALSE(Muted());
        EXPECT_NE(Showing("Skip"), nullptr) << "the interstitial's end leaves it up";
        for (const char* name : {"Rate", "Skip"})
            if (Popup* p = Showing(name)) p->Close();
        Run(0.5f);
    }
}

// On the rating level a won match meets the real prompt, and its no leads through the
// skip popup to the victory popup.
TEST_F(RateTest, TheRatingLevelsWinGoesThroughThePromptToVictory) {
    Data().ratingLevel = LevelManager::instance->level + 1;
    GameManager::instance->StartEnd(0);
    Run(0.5f);
    Rate* rate = Find<Rate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(Showing("Skip"), nullptr) << "the prompt takes the skip popup's place";
    ASSERT_TRUE(DialogKeys::HandleKey(*UiRoot::Main(), SDLK_ESCAPE)) << "Escape says no";
    Run(0.5f);
    EXPECT_EQ(Showing("Rate"), nullptr);
    Popup* skip = Showing("Skip");
    ASSERT_NE(skip, nullptr);
    auto* keys = skip->GetComponent<DialogKeys>();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(Tap(keys->primary));
    Run(0.5f);
    EXPECT_NE(Showing("Victory"), nullptr);
}
