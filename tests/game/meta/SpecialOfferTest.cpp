#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>

#include "engine/audio/SoundManager.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/UIManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

using namespace engine;

namespace {

class SpecialOfferTest : public MetaScene {
  protected:
    // The menu's turn of the offer, with a video ready: the way a player meets it.
    SpecialOffer* OpenFromMenu() {
        Data().SO = 0;
        menu()->Init();
        Run(0.5f);
        return Find<SpecialOffer>();
    }
    MainMenu* menu() const { return scene->FindObjectOfType<MainMenu>(true); }
    std::vector<float>& Progress() { return Cloth().解锁进度; }
    std::string ValueOf(std::size_t i) const {
        return analytics.attribution.at(i).parameters.begin()->second;
    }
    bool Muted() const { return SoundManager::Instance().IsMuted(); }
};

}  // namespace

// The offer shows an untouched piece with its price; the claim grants exactly that piece
// (even when its progress moved meanwhile), saves it, lights the menu's marker and closes.
TEST_F(SpecialOfferTest, TheClaimGrantsTheShownPieceAndKeepsIt) {
    VideoReady();
    Data().LevelStart = 6;
    Cloth().红色.clear();
    analytics.attribution.clear();
    SpecialOffer* offer = OpenFromMenu();
    ASSERT_NE(offer, nullptr);
    ASSERT_GE(offer->r, 0);
    const auto r = static_cast<std::size_t>(offer->r);
    EXPECT_EQ(offer->cloth->sprite, Cloth().服装[r]);
    EXPECT_EQ(offer->money->text, FloatText(Cloth().PriceOf(offer->r)));
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"ShowSpecialOffer"}));
    EXPECT_EQ(ValueOf(0), "count : 6");
    EXPECT_FALSE(menu()->green->ActiveSelf());

    const std::string key = Cloth().服装[r]->name;
    Progress()[r] = 40;  // the piece moved on since it was shown
    analytics.attribution.clear();
    ASSERT_TRUE(Tap(offer->claim));
    Run(0.5f);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Rv Button", "Show Ad Rv"}));
    EXPECT_EQ(ValueOf(0), "count : 6,type:SpecialOffer");
    EXPECT_EQ(ValueOf(1), "count : 6,type:SpecialOffer");
    EXPECT_EQ(Progress()[r], 100);
    EXPECT_EQ(Data().部件.back(), key);
    EXPECT_TRUE(menu()->green->ActiveSelf()) << "the menu marks the new piece";
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Showing("so"), nullptr) << "the claim closes the offer";

    Open();  // a new launch reads what the claim saved
    EXPECT_EQ(Progress()[r], 100);
    EXPECT_EQ(Data().部件.back(), key);
}

// A claim with no video after all gives the sounds back and leaves the offer open; the
// close control and Escape close it. None of them grants anything.
TEST_F(SpecialOfferTest, WithoutAVideoOrWhenClosedNothingIsGrantedAndTheSoundComesBack) {
    VideoReady();
    AdManager::ShowRvAction = [](AdManager::Callback, AdManager::Callback notReady) {
        if (notReady) notReady();
    };
    const std::vector<std::string> pieces = Data().部件;
    SpecialOffer* offer = OpenFromMenu();
    ASSERT_NE(offer, nullptr);
    const auto r = static_cast<std::size_t>(offer->r);
    ASSERT_TRUE(Tap(offer->claim));
    Run(0.5f);
    EXPECT_FALSE(Muted()) << "the not-ready answer unmutes";
    EXPECT_NE(Showing("so"), nullptr) << "the offer stays for another try";
    EXPECT_EQ(Progress()[r], 0);

    for (const char* how : {"close control", "Escape"}) {
        SCOPED_TRACE(how);
        offer = Find<SpecialOffer>();
        if (!offer) offer = OpenFromMenu();
        ASSERT_NE(offer, nullptr);
        auto* keys = offer->GetComponent<DialogKeys>();
        ASSERT_NE(keys, nullptr);
        ASSERT_NE(keys->decline, nullptr);
        EXPECT_EQ(keys->primary, offer->claim);
        if (std::string(how) == "Escape")
            EXPECT_TRUE(DialogKeys::HandleKey(*UiRoot::Main(), SDLK_ESCAPE));
        else
            EXPECT_TRUE(Tap(keys->decline));
        Run(0.5f);
        EXPECT_EQ(Showing("so"), nullptr);
    }
    EXPECT_EQ(Data().部件, pieces);
}

// With every piece won or begun the offer has nothing to give: the menu does not open it
// but still starts its count afresh, and an offer opened any other way closes at once.
TEST_F(SpecialOfferTest, WithNoUntouchedPieceTheOfferDoesNotOpen) {
    VideoReady();
    std::fill(Progress().begin(), Progress().end(), 100.0f);
    Progress()[3] = 20;
    auto& prefs = platform::PreferenceStore::Global();
    prefs.SetInt("sc", 5);
    analytics.attribution.clear();
    std::vector<std::string> log;
    platform::LogSink previous = platform::SetLogSink(
        [&](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
    Data().SO = 0;
    menu()->Init();
    platform::SetLogSink(previous);
    for (Popup* p : scene->FindObjectsOfType<Popup>())
        EXPECT_NE(p->popupName, "so") << "not even a copy that closes at once";
    EXPECT_EQ(prefs.GetInt("sc"), 0) << "the offer's turn is used up";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("no special offer") != std::string::npos;
    })) << "the log says why";

    UIManager::instance->ShowPopup("so");
    Run(0.1f);
    EXPECT_EQ(Find<SpecialOffer>(), nullptr);
    EXPECT_TRUE(analytics.attribution.empty()) << "no offer is reported";
}

// The close control of the offer and of the rating prompt sits in the trailing top
// corner: right in English and Japanese, left in Arabic.
TEST_F(SpecialOfferTest, TheCloseControlSitsInTheTrailingCorner) {
    for (const char* lang : {"en", "ar", "ja"}) {
        SCOPED_TRACE(lang);
        options.lang = lang;
        Open();
        for (const char* name : {"so", "Rate"}) {
            SCOPED_TRACE(name);
            UIManager::instance->ShowPopup(name);
            Run(0.5f);
            Popup* popup = Showing(name);
            ASSERT_NE(popup, nullptr);
            GameObject* card = popup->gameObject().FindChild("Panel");
            ASSERT_NE(card, nullptr);
            GameObject* close = card->FindChild("close");
            ASSERT_NE(close, nullptr);
            UiRoot::Main()->Layout();
            const UiRect c = close->GetComponent<RectTransform>()->CanvasRect();
            const UiRect p = card->GetComponent<RectTransform>()->CanvasRect();
            const bool onTheRight = c.x + c.w / 2 > p.x + p.w / 2;
            EXPECT_EQ(onTheRight, std::string(lang) != "ar");
            EXPECT_TRUE(Tap(close->GetComponent<Button>())) << "nothing covers it";
            Run(0.5f);
            EXPECT_EQ(Showing(name), nullptr);
            while (Popup* next = Showing("Skip")) {  // the prompt's close goes on
                next->Close();
                Run(0.3f);
            }
        }
    }
}
