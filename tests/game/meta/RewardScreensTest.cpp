// What the reward screens tell the player: which controls play a video, and which piece
// the victory popup is filling once the completed one is taken or let go.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "game/data/UIManager.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/NewUnlocked.hpp"
#include "game/meta/PieceToast.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "game/meta/Spin.hpp"
#include "game/meta/Victory.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LocalizedText.hpp"

using namespace engine;

namespace {

class RewardScreensTest : public MetaScene {
  protected:
    // The caption of the tag on a control's top edge, or "" when it has none.
    static std::string BadgeOf(const Button* control) {
        if (!control) return "";
        for (GameObject* child : control->gameObject().Children()) {
            if (child->name != "Badge") continue;
            for (GameObject* inner : child->Children())
                if (const auto* text = inner->GetComponent<LocalizedText>()) return text->label;
        }
        return "";
    }
};

}  // namespace

TEST_F(RewardScreensTest, EveryControlThatPlaysAVideoCarriesTheVideoBadge) {
    VideoReady();
    const struct {
        const char* popup;
        std::function<Button*()> control;
    } cases[] = {
        {"Victory", [&] { return Find<Victory>()->rvButton; }},
        {"NewUnlocked", [&] { return Find<NewUnlocked>()->rvButton; }},
        {"so", [&] { return Find<SpecialOffer>()->claim; }},
        {"Spin", [&] { return Find<Spin>()->roll; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        UIManager::instance->ShowIfExists(c.popup);
        Run(0.1f);
        ASSERT_NE(Showing(c.popup), nullptr);
        EXPECT_EQ(BadgeOf(c.control()), labels::kVideo);
        Showing(c.popup)->Close();
        Run(0.5f);
    }
}

// Once the completed piece is bought or let go, the popup under it shows the piece the
// next win will fill, with that piece's own progress, never the one just dealt with.
TEST_F(RewardScreensTest, AfterABuyOrADeclineTheVictoryPopupShowsTheNextPiece) {
    const struct {
        const char* choice;
        std::function<Button*(NewUnlocked&)> control;
    } cases[] = {
        {"buy", [](NewUnlocked& n) { return n.buy; }},
        {"decline", [](NewUnlocked& n) { return n.decline; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        Open();
        Data().钻石 = 100000;
        Cloth().当前解锁服装序号 = 7;
        Cloth().解锁进度[7] = 68;
        Cloth().解锁进度[3] = 40;  // another piece under way, so a bar can show it
        UIManager::instance->ShowV();
        Run(3.0f);
        NewUnlocked* offer = Find<NewUnlocked>();
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(Tap(c.control(*offer)));
        Run(0.5f);
        EXPECT_EQ(Showing("NewUnlocked"), nullptr);
        const Victory* v = Find<Victory>();
        ASSERT_NE(v, nullptr);
        const int next = Cloth().当前解锁服装序号;
        ASSERT_GE(next, 0);
        const float progress = Cloth().解锁进度.at(static_cast<std::size_t>(next));
        EXPECT_LT(progress, 100) << "the next win has a piece to fill";
        EXPECT_EQ(v->图片->sprite, Cloth().服装.at(static_cast<std::size_t>(next)));
        EXPECT_FLOAT_EQ(v->进度条->Value(), progress / 100);
        if (next != 7) {
            EXPECT_NE(v->图片->sprite, Cloth().服装[7]);
        }
    }
}

// An exit while the new-piece popup waits keeps the piece one point short, so the next
// win completes it and offers it again; a piece already taken is left complete.
TEST_F(RewardScreensTest, AnExitOnTheNewPiecePopupKeepsThePieceForTheNextWin) {
    Cloth().当前解锁服装序号 = 7;
    Cloth().解锁进度[7] = 68;
    UIManager::instance->ShowV();
    Run(3.0f);
    ASSERT_NE(Showing("NewUnlocked"), nullptr);
    ASSERT_TRUE(GameSceneSaveProgress(*scene));
    EXPECT_FLOAT_EQ(Cloth().解锁进度[7], 99);

    Open();  // the next start
    EXPECT_FLOAT_EQ(Cloth().解锁进度[7], 99);
    EXPECT_EQ(Cloth().当前解锁服装序号, 7);
    UIManager::instance->ShowV();
    Run(3.0f);
    NewUnlocked* again = Find<NewUnlocked>();
    ASSERT_NE(again, nullptr) << "offered again";
    EXPECT_EQ(again->Icon->sprite, Cloth().服装[7]);

    // Taken, then the game ends before the popup is gone: stays complete, also when no
    // other piece is left for the popup to move on to.
    for (float& p : Cloth().解锁进度) p = 100;
    Data().钻石 = 100000;
    ASSERT_TRUE(again->Diamond());
    ASSERT_EQ(Cloth().当前解锁服装序号, 7);
    ASSERT_NE(Showing("NewUnlocked"), nullptr);
    ASSERT_TRUE(GameSceneSaveProgress(*scene));
    EXPECT_FLOAT_EQ(Cloth().解锁进度[7], 100);
}

// Every piece gained has its moment: the toast shows that very piece, takes no taps and
// is gone again a moment later.
TEST_F(RewardScreensTest, EveryPieceGainedShowsItsNewPieceMoment) {
    VideoReady();
    const struct {
        const char* how;
        std::function<void()> gain;
    } cases[] = {
        {"bought on the new-piece popup",
         [&] {
             Data().钻石 = 100000;
             Cloth().当前解锁服装序号 = 7;
             Cloth().解锁进度[7] = 68;
             UIManager::instance->ShowV();
             Run(3.0f);
             ASSERT_NE(Find<NewUnlocked>(), nullptr);
             ASSERT_TRUE(Tap(Find<NewUnlocked>()->buy));
         }},
        {"taken for a video on the new-piece popup",
         [&] {
             Cloth().当前解锁服装序号 = 7;
             Cloth().解锁进度[7] = 68;
             UIManager::instance->ShowV();
             Run(3.0f);
             ASSERT_NE(Find<NewUnlocked>(), nullptr);
             ASSERT_TRUE(Tap(Find<NewUnlocked>()->rvButton));
         }},
        {"claimed from the special offer",
         [&] {
             UIManager::instance->ShowIfExists("so");
             Run(0.1f);
             ASSERT_NE(Find<SpecialOffer>(), nullptr);
             ASSERT_TRUE(Tap(Find<SpecialOffer>()->claim));
         }},
        {"won on the wheel", [&] { ASSERT_TRUE(Cloth().rewardCloth()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Open();
        VideoReady();
        const std::size_t before = Data().部件.size();
        c.gain();
        ASSERT_EQ(Data().部件.size(), before + 1);
        PieceToast* toast = PieceToast::Find();
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->gameObject().ActiveInHierarchy());
        EXPECT_EQ(toast->picture->sprite, Cloth().returnCloth(Data().部件.back()));
        EXPECT_FALSE(toast->picture->raycastTarget);
        Run(PieceToast::kSeconds + 0.2f);
        EXPECT_FALSE(toast->gameObject().ActiveInHierarchy()) << "gone after a moment";
    }
}
