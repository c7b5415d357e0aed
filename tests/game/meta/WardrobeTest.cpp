/*
 * Checks how clothing pieces are unlocked: by wins that fill a progress bar, by grants, by offers
 * and by loading a save. ClothManager holds the catalogue, with a backdrop, a price and a progress
 * value per piece in lists that share one index, plus the index of the piece being filled.
 * Progress runs from 0 (untouched) to 100 (complete), and a win adds up to 34 to the current
 * piece. Tests write these values directly, then open the victory popup or call the manager, so
 * progress and index must be set before Win. Granted pieces end up by name in the player's data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/UIManager.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/NewUnlocked.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "game/meta/Victory.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"

using namespace engine;

namespace {

class WardrobeTest : public MetaScene {
  protected:
    // Opens the victory popup as the match end does and waits for the bar to stop.
    // Each 0.02 s wait lasts at least one 1/60 s frame, so 34 steps end by 3 s.
    Victory& Win(float seconds = 3.0f) {
        UIManager::instance->ShowV();
        Run(seconds);
        Victory* v = Find<Victory>();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Without this the next Win could find the old popup by type. The 0.3 s of frames let a closed
    // popup go before its name is looked up again.
    void CloseAll() {
        for (const char* name : {"Victory", "NewUnlocked"})
            while (Popup* p = Showing(name)) {
                p->Close();
                Run(0.3f);
            }
    }
    // Returns a reference to the live list, so a test's writes are what the next win or grant
    // works from.
    std::vector<float>& Progress() { return Cloth().解锁进度; }
    int& Current() { return Cloth().当前解锁服装序号; }
};

}  // namespace

TEST_F(WardrobeTest, EveryGatePieceIsInTheCatalogueWithItsBackdropAndPrice) {
    ClothManager& cloth = Cloth();
    // 38 themes of five slots make 190 pieces. The size checks are ASSERTs because the loop below
    // uses one index for all the lists.
    ASSERT_EQ(cloth.服装.size(), 38u * 5u) << "every theme's five slots";
    ASSERT_EQ(cloth.黑色背景.size(), cloth.服装.size());
    ASSERT_EQ(cloth.解锁金钱.size(), cloth.服装.size());
    ASSERT_EQ(cloth.解锁进度.size(), cloth.服装.size()) << "progress is padded to the catalogue";
    std::set<std::string> keys;
    for (std::size_t i = 0; i < cloth.服装.size(); ++i) {
        ASSERT_NE(cloth.服装[i], nullptr);
        ASSERT_NE(cloth.黑色背景[i], nullptr);
        // Asks PriceOf and not the raw list, where 0 may stand for a piece without its own price.
        EXPECT_GT(cloth.PriceOf(static_cast<int>(i)), 0);
        keys.insert(cloth.服装[i]->name);
    }
    // Names must be unique because owned pieces are stored by name, not by index.
    EXPECT_EQ(keys.size(), cloth.服装.size()) << "no piece twice";
    ASSERT_NE(cloth.returnCloth("和服_衣物"), nullptr);
    EXPECT_EQ(cloth.returnCloth("和服_衣物")->name, "和服_衣物");
    // A theme without a slot is not a key, and neither is a slot of an unknown theme; both give
    // null.
    EXPECT_EQ(cloth.returnCloth("和服"), nullptr);
    EXPECT_EQ(cloth.returnCloth("nothing_衣物"), nullptr);
}

TEST_F(WardrobeTest, AFreshPieceFillsAThirdPerWinAndCompletesInTheThird) {
    Current() = 5;
    const std::string key = Cloth().服装[5]->name;
    struct Step {
        float progress;
        float bar;
        bool newPopup;
    };
    // Progress carries over between rounds: 0 + 34 = 34, 34 + 34 = 68, and the third win stops at
    // 100 where 34 full steps would give 102.
    for (const Step& want :
         {Step{34, 0.34f, false}, Step{68, 0.68f, false}, Step{100, 1.0f, true}}) {
        Victory& v = Win();
        EXPECT_FLOAT_EQ(Progress()[5], want.progress);
        EXPECT_NEAR(v.进度条->Value(), want.bar, 1e-5);
        EXPECT_EQ(v.图片->sprite->name, key);
        EXPECT_EQ(Showing("NewUnlocked") != nullptr, want.newPopup);
        EXPECT_TRUE(v.B1->ActiveSelf() && v.B2->ActiveSelf());
        // Holds in the third round too: completing the piece opens its popup but does not by
        // itself move the index on.
        EXPECT_EQ(Current(), 5) << "the piece in progress stays until it completes";
        CloseAll();
    }
    auto* fresh = Find<NewUnlocked>();
    EXPECT_EQ(fresh, nullptr);
}

TEST_F(WardrobeTest, ClaimControlsAppearOnlyWhenTheBarStops) {
    // 34 steps: 1 s, then 0.02 s a step, so 1.68 s after opening at the earliest.
    Current() = 0;
    UIManager::instance->ShowV();
    Run(1.65f);
    Victory* v = Find<Victory>();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->B1->ActiveSelf());
    EXPECT_FALSE(v->B2->ActiveSelf());
    EXPECT_FALSE(Tap(v->claimButton));
    // Progress is written step by step while the bar moves, so partway through it lies between 0
    // and 34.
    EXPECT_GT(Progress()[0], 0);
    EXPECT_LT(Progress()[0], 34);
    // Brings the total to 3.05 s, past the 3 s by which all 34 steps are done.
    Run(1.4f);
    EXPECT_TRUE(v->B1->ActiveSelf());
    EXPECT_TRUE(v->B2->ActiveSelf());
    EXPECT_FLOAT_EQ(Progress()[0], 34);
}

TEST_F(WardrobeTest, APieceAt68CompletesAfter32StepsAndTheBarStopsAtOne) {
    Current() = 7;
    // 68 + 32 = 100, so two of the usual 34 steps must not happen.
    Progress()[7] = 68;
    UIManager::instance->ShowV();
    Run(3.0f);
    Victory* v = Find<Victory>();
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(Progress()[7], 100);
    EXPECT_FLOAT_EQ(v->进度条->Value(), 1.0f);
    EXPECT_TRUE(v->B1->ActiveSelf());
    NewUnlocked* offer = Find<NewUnlocked>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Icon->sprite, Cloth().服装[7]);
    EXPECT_EQ(offer->money->text, FloatText(Cloth().PriceOf(7)));
    // A second is long enough for many 0.02 s steps, so a step beyond 100 would show here.
    Run(1.0f);
    EXPECT_FLOAT_EQ(Progress()[7], 100) << "no 33rd step";
}

TEST_F(WardrobeTest, WithEveryPieceCompleteTheWinEndsGrantsNothingAndShowsTheButtons) {
    std::fill(Progress().begin(), Progress().end(), 100.0f);
    Current() = 3;
    // A copy, taken before the win, so that it can be compared with the live list afterwards.
    const auto pieces = Data().部件;
    Victory& v = Win();
    EXPECT_TRUE(v.B1->ActiveSelf());
    EXPECT_TRUE(v.B2->ActiveSelf());
    EXPECT_EQ(Showing("NewUnlocked"), nullptr);
    // The call without an index needs a piece at 0; with all at 100 it reports false and changes
    // nothing.
    EXPECT_FALSE(Cloth().rewardCloth());
    EXPECT_FALSE(Cloth().OfferCloth());
    EXPECT_EQ(Data().部件, pieces);
    for (float p : Progress()) EXPECT_EQ(p, 100);
    EXPECT_TRUE(Tap(v.claimButton)) << "the claim still works";
}

TEST_F(WardrobeTest, GrantsAndOffersDrawOnlyUntouchedPieces) {
    // Only pieces 4 and 9 are untouched; 2 is in progress and 6 complete.
    std::fill(Progress().begin(), Progress().end(), 100.0f);
    Progress()[4] = 0;
    Progress()[9] = 0;
    Progress()[2] = 40;
    Current() = 2;
    // A bare offer with only the two widgets that OfferCloth fills in. It is not passed to the
    // call, which has to reach it through the scene.
    auto& offerObj = scene->CreateObject("offer");
    auto& offer = offerObj.AddComponent<SpecialOffer>();
    offer.cloth = &scene->CreateObject("cloth", &offerObj).AddComponent<Image>();
    offer.money = &scene->CreateObject("money", &offerObj).AddComponent<Text>();
    // One draw could be right by luck, so it is repeated: over 190 pieces, 20 draws that ignored
    // progress would hardly all land on 4 or 9.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Cloth().OfferCloth());
        EXPECT_TRUE(offer.r == 4 || offer.r == 9) << offer.r;
        EXPECT_EQ(offer.cloth->sprite, Cloth().服装[static_cast<std::size_t>(offer.r)]);
        EXPECT_EQ(offer.money->text,
                  FloatText(Cloth().解锁金钱[static_cast<std::size_t>(offer.r)]));
    }
    EXPECT_EQ(Progress()[4], 0) << "an offer grants nothing by itself";

    // The two grants use up pieces 4 and 9, so the third has nothing at 0 left to draw.
    ASSERT_TRUE(Cloth().rewardCloth());
    ASSERT_TRUE(Cloth().rewardCloth());
    EXPECT_FALSE(Cloth().rewardCloth()) << "none left";
    EXPECT_EQ(Progress()[4], 100);
    EXPECT_EQ(Progress()[9], 100);
    EXPECT_EQ(Progress()[2], 40) << "the piece in progress is never granted";
    const std::vector<std::string> want = {Cloth().服装[4]->name, Cloth().服装[9]->name};
    std::vector<std::string> got = Data().部件;
    // The grants may come in either order, so both lists are sorted before they are compared.
    std::sort(got.begin(), got.end());
    std::vector<std::string> sortedWant = want;
    std::sort(sortedWant.begin(), sortedWant.end());
    EXPECT_EQ(got, sortedWant);
}

TEST_F(WardrobeTest, RecordingListsAThemeOnceAndMarksItNew) {
    ClothManager& cloth = Cloth();
    Data().部件.clear();
    Data().主题框.clear();
    cloth.红色.clear();
    // The theme is the part before the underscore: three pieces give two themes, listed in the
    // order they were first recorded.
    cloth.Record("和服_衣物");
    cloth.Record("和服_头部");
    cloth.Record("婚礼_衣物");
    EXPECT_EQ(Data().主题框, (std::vector<std::string>{"和服", "婚礼"}));
    EXPECT_EQ(Data().部件, (std::vector<std::string>{"和服_衣物", "和服_头部", "婚礼_衣物"}));
    EXPECT_TRUE(cloth.红色.at("和服"));
    EXPECT_TRUE(cloth.红色.at("婚礼"));
    // Clears the mark by hand, so that the next Record has to set it again while the theme list
    // stays at two.
    cloth.红色["和服"] = false;
    cloth.Record("和服_脚部");
    EXPECT_TRUE(cloth.红色.at("和服")) << "a new piece marks its theme again";
    EXPECT_EQ(Data().主题框.size(), 2u);
}

TEST_F(WardrobeTest, AGrantByIndexCompletesThePieceWhateverItsProgress) {
    Progress()[12] = 55;
    // Unlike the call without an index, this one does not ask for progress 0: it takes 55 straight
    // to 100 and records the piece.
    Cloth().rewardCloth(12);
    EXPECT_EQ(Progress()[12], 100);
    EXPECT_EQ(Data().部件.back(), Cloth().服装[12]->name);
}

TEST_F(WardrobeTest, LettingAPieceGoMakesItUntouchedAndDrawsAnyPiece) {
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        // Set again each round, since ResetCloth zeroes the current piece and moves the index.
        Current() = 8;
        Progress()[8] = 100;
        Cloth().ResetCloth();
        EXPECT_EQ(Progress()[8], 0);
        ASSERT_GE(Current(), 0);
        ASSERT_LT(Current(), static_cast<int>(Cloth().服装.size()));
        drawn.insert(Current());
    }
    // 200 even draws over 190 pieces would give about 124 different ones, so 50 leaves wide room
    // for chance yet rules out a draw from a small group.
    EXPECT_GT(drawn.size(), 50u) << "the new piece is drawn over the whole catalogue";
}

TEST_F(WardrobeTest, ATamperedIndexMovesToAPieceInProgressRange) {
    // One index below the range and one above it. The win has to settle on a valid piece before
    // its first step, or it would index outside the list.
    for (int bad : {-3, 100000}) {
        Current() = bad;
        Victory& v = Win();
        EXPECT_GE(Current(), 0);
        EXPECT_LT(Current(), static_cast<int>(Cloth().服装.size()));
        EXPECT_FLOAT_EQ(Progress()[static_cast<std::size_t>(Current())], 34);
        EXPECT_TRUE(v.B2->ActiveSelf());
        CloseAll();
        // Puts the filled piece back to 0; if the next round landed on it again, it would end at
        // 68 and not at 34.
        Progress()[static_cast<std::size_t>(Current())] = 0;
    }
}

TEST(ClothProgress, ValuesFromTheSaveAreClampedAndPadded) {
    engine::Scene scene;
    scene.MakeCurrent();
    auto& cloth = scene.CreateObject("c").AddComponent<ClothManager>();
    engine::Sprite sprite;
    // Only the number of pieces matters here, so all six entries point to one sprite.
    cloth.服装.assign(6, &sprite);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five values for six pieces: -5 becomes 0, 250 becomes 100, 42 and 100 stay, and the missing
    // sixth is 0. NaN needs care because comparisons with it are false, so a simple range test can
    // let it through; it must become 0.
    cloth.SetProgress({-5, 250, nan, 42, 100});
    EXPECT_EQ(cloth.解锁进度, (std::vector<float>{0, 100, 0, 42, 100, 0}));
}

TEST_F(WardrobeTest, ATamperedSaveIsClampedWhenLoaded) {
    // The file has to be in place before Open, which takes the progress from it. Index 2 makes the
    // piece at 68 the current one.
    ASSERT_TRUE(platform::WriteTextFileAtomic(
        platform::SaveFilePath(),
        R"({"主题框": [], "部件": [], "解锁序号": 2, "解锁进度": [-20, 500, 68, 100.5], "红色": {}})"));
    Open();
    ASSERT_EQ(Progress().size(), Cloth().服装.size());
    // -20 rises to 0, 500 and 100.5 drop to 100, 68 stays, and the fifth value, absent from the
    // save, is padded with 0.
    EXPECT_EQ(std::vector<float>(Progress().begin(), Progress().begin() + 5),
              (std::vector<float>{0, 100, 68, 100, 0}));
    Victory& v = Win();
    EXPECT_FLOAT_EQ(Progress()[2], 100) << "the piece at 68 completes as ever";
    EXPECT_TRUE(v.B2->ActiveSelf());
}
