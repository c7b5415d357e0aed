/*
 * Opens the leaderboard after a win worth a chosen number of points and checks the ranks, trophies
 * and names it shows, the timing of its list, the way on to the next level, and renaming. The
 * rivals are drawn at random, so the numbers are checked as ranges between neighbouring rows,
 * while text and saved values are checked exactly. Tests that open several boards close one and
 * run some frames before opening the next. Calling Open in the middle of a test rebuilds the game
 * from what was saved, which is how persistence is checked.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/Rename.hpp"
#include "platform/PreferenceStore.hpp"

using namespace engine;

namespace {

class LeaderBoardTest : public MetaScene {
  protected:
    // Opens the board after a win worth `medal` points; `names` replaces the content's
    // list when given.
    LeaderBoard& Board(float medal, const std::string* names = nullptr, float seconds = 0.1f) {
        Score().奖牌分 = medal;
        UIManager::instance->ShowRank();
        LeaderBoard* b = Find<LeaderBoard>();
        EXPECT_NE(b, nullptr);
        // The names must be swapped in after the board exists and before the first frame runs,
        // because the board fills its rows from them once frames run.
        if (names) b->nameConfig = *names;
        Run(seconds);
        return *b;
    }
    static float Number(const Text* t) { return std::stof(t->text); }
    static const Text& RowLabel(GameObject* row, std::size_t child) {
        return *row->Child(child).GetComponent<Text>();
    }
    // The trophies label lies one level deeper than the rank and name labels: it is the second
    // child of the row's third child.
    static const Text& RowTrophies(GameObject* row) {
        return *row->Child(2).Child(1).GetComponent<Text>();
    }
};

}  // namespace

TEST_F(LeaderBoardTest, ANewPlayersFirstBoardAfterAPlainClaim) {
    ASSERT_EQ(Data().排名, 120000);
    ASSERT_FLOAT_EQ(Data().奖杯, 0);
    Data().奖杯 = 50;  // the plain claim's share
    LeaderBoard& b = Board(50);
    // The data already holds the claim's 50, and opening the board adds the medal's 50, which
    // gives 100 in both labels.
    EXPECT_EQ(b.主奖杯->text, "100");
    EXPECT_EQ(b.奖杯->text, "100");
    const int rank = Data().排名;
    // A win moves the player up by 10 to 19 places, so the new rank lies between 119981 and
    // 119990. A smaller number is a better rank.
    EXPECT_GE(rank, 120000 - 19);
    EXPECT_LE(rank, 120000 - 10);
    EXPECT_EQ(b.排名->text, std::to_string(rank));
    EXPECT_EQ(b.name->text, "You");

    // The rival above: 10 to 19 places higher and 10 to 19 trophies more.
    const int above = std::stoi(b.T排名->text);
    EXPECT_GE(rank - above, 10);
    EXPECT_LE(rank - above, 19);
    EXPECT_GE(Number(b.T奖杯) - 100, 10);
    EXPECT_LE(Number(b.T奖杯) - 100, 19);
    EXPECT_FALSE(b.Tname->text.empty());

    ASSERT_EQ(b.rankList.size(), 15u);
    // Each row is compared with the one above it, starting from the player's own figures: going
    // down the list, ranks grow and trophies shrink.
    float prevRank = static_cast<float>(rank), prevTrophies = 100;
    for (GameObject* row : b.rankList) {
        const float r = Number(&RowLabel(row, 0));
        EXPECT_GE(r - prevRank, 10);
        EXPECT_LE(r - prevRank, 19);
        const float t = Number(&RowTrophies(row));
        // The drop is checked while the row above has more than 19 trophies, because below that
        // the floor at zero can shorten it. From 5 trophies the next row shows 0, a drop of 5,
        // which would fail the lower bound of 10.
        if (prevTrophies > 19) {
            EXPECT_GE(prevTrophies - t, 10);
            EXPECT_LE(prevTrophies - t, 19);
        }
        EXPECT_FALSE(RowLabel(row, 1).text.empty());
        prevRank = r;
        prevTrophies = t;
    }
}

TEST_F(LeaderBoardTest, RivalTrophiesNeverShowBelowZero) {
    Data().奖杯 = 0;
    LeaderBoard& b = Board(30);  // 30 trophies: the second or third row passes 0
    int zeros = 0;
    for (GameObject* row : b.rankList) {
        EXPECT_GE(Number(&RowTrophies(row)), 0);
        if (RowTrophies(row).text == "0") ++zeros;
    }
    // With the smallest steps the rows read 20, 10 and 0, so the third of the 15 rows is at zero
    // at the latest and 13 rows show it. Asking for 12 leaves one to spare.
    EXPECT_GE(zeros, 12);
}

TEST_F(LeaderBoardTest, OnlyNamesLongerThanOneCharacterAreDrawn) {
    struct Case {
        std::string config;
        std::set<std::string> allowed;
    };
    // Length is counted in characters, not bytes: 雪 takes three bytes in UTF-8 but is one
    // character, so it is dropped, while "Zé" has two and stays. A list shorter than the board is
    // allowed to repeat its names, as with "Mia" alone.
    const Case cases[] = {
        {"\nA\nBo\n\nZé\n雪\n", {"Bo", "Zé"}},
        {"Mia", {"Mia"}},
        {"", {"Rival"}},          // none usable: the placeholder
        {"x\ny\n\n", {"Rival"}},  // only one-letter lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        LeaderBoard& b = Board(10, &c.config);
        std::set<std::string> seen = {b.Tname->text};
        for (GameObject* row : b.rankList) seen.insert(RowLabel(row, 1).text);
        for (const std::string& name : seen) EXPECT_TRUE(c.allowed.count(name)) << name;
        Showing("Rank")->Close();
        Run(0.3f);
    }
}

TEST_F(LeaderBoardTest, TheContentNamesAreMadeUpAndPlenty) {
    LeaderBoard& b = Board(10);
    EXPECT_GE(b.nameList.size(), 150u);
    // A set drops repeats, so equal sizes mean that no line occurs twice.
    std::set<std::string> unique(b.nameList.begin(), b.nameList.end());
    EXPECT_EQ(unique.size(), b.nameList.size()) << "no name twice";
}

TEST_F(LeaderBoardTest, TheListSlidesForTwoSecondsAndContinueComesAfterOne) {
    LeaderBoard& b = Board(10, nullptr, 0.0f);
    Run(testing_support::kStep);
    // One frame has already run and the list has begun to move, hence the wide tolerance around
    // its starting place.
    EXPECT_NEAR(b.Scroll->gameObject().transform.localPosition.y, -1850, 40);
    EXPECT_FALSE(b.Back->ActiveSelf());
    Run(0.9f);
    EXPECT_FALSE(b.Back->ActiveSelf());
    EXPECT_LT(b.Scroll->gameObject().transform.localPosition.y, -10) << "still sliding";
    // The waits add up to just over 0.9 seconds, then 1.1, then 2.1, so the checks fall shortly
    // before and after the one-second mark of the button and after the two-second end of the
    // slide.
    Run(0.2f);
    EXPECT_TRUE(b.Back->ActiveSelf());
    Run(1.0f);
    EXPECT_FLOAT_EQ(b.Scroll->gameObject().transform.localPosition.y, 0);
}

TEST_F(LeaderBoardTest, ContinueMovesOnSavesAndTheMenuShowsTheNewLevel) {
    // Puts the scene in the state of a match in progress, so that the menu coming back and the
    // game view going away are real changes.
    UIManager::instance->MainMenu->Hide();
    UIManager::instance->ShowG();
    Run(0.5f);
    Data().钻石 = 77;
    // One and a half seconds is past the moment the continue button appears; a shorter wait would
    // leave nothing to tap.
    LeaderBoard& b = Board(25, nullptr, 1.5f);
    const int rank = Data().排名;
    ASSERT_TRUE(Tap(b.Back->GetComponent<Button>()));
    Run(0.5f);
    // The stored level counts from zero and the label from one, so level 1 reads "Level 2".
    EXPECT_EQ(LevelManager::instance->level, 1);
    EXPECT_TRUE(UIManager::instance->MainMenu->IsShown());
    EXPECT_FALSE(UIManager::instance->Game->IsShown());
    EXPECT_EQ(Showing("Rank"), nullptr);
    MainMenu* menu = Find<MainMenu>();
    EXPECT_EQ(menu->level->text, "Level 2") << "the menu labels follow the match";
    EXPECT_EQ(menu->钻石->text, "77");

    Open();  // a new process on the same data
    EXPECT_EQ(LevelManager::instance->level, 1);
    EXPECT_EQ(Data().排名, rank);
    EXPECT_FLOAT_EQ(Data().奖杯, 25);
    EXPECT_FLOAT_EQ(Data().钻石, 77);
}

TEST_F(LeaderBoardTest, RenamingTakesAccentsAndCjkStopsAtTwentyAndUpdatesTheRow) {
    LeaderBoard& b = Board(10, nullptr, 1.5f);
    b.Rename();
    Run(0.5f);
    Rename* r = Find<Rename>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->input->Text(), "You") << "the field starts from the current name";
    // Emptied first so that the limit of twenty is counted from the typed text alone.
    r->input->SetText("");
    UiRoot& ui = *UiRoot::Main();
    ui.Layout();
    const UiRect field = r->input->gameObject().GetComponent<RectTransform>()->CanvasRect();
    ui.Tap(field.CenterX(), field.CenterY());
    ASSERT_TRUE(r->input->IsFocused());
    InputEvent typed;
    typed.type = InputEvent::Type::TextInput;
    typed.text = "Zoë 雪村";
    ui.HandleEvent(typed);
    EXPECT_EQ(r->name, "Zoë 雪村");
    typed.text = "ありがとうございますよろしくね";  // 15 more: only 14 fit
    ui.HandleEvent(typed);
    // The first text has 6 characters, counting the space, which leaves room for 14. Of the 15
    // that follow, the last one is cut off and the others are kept; the input is not refused as a
    // whole.
    EXPECT_EQ(r->name, "Zoë 雪村ありがとうございますよろしく");
    ASSERT_TRUE(Tap(r->gameObject().FindChild("Panel")->FindChild("ok")->GetComponent<Button>()));
    Run(0.5f);
    EXPECT_EQ(Data().playerName, "Zoë 雪村ありがとうございますよろしく");
    EXPECT_EQ(b.name->text, "Zoë 雪村ありがとうございますよろしく");
    EXPECT_EQ(Showing("Rename"), nullptr);
    Open();
    EXPECT_EQ(Data().playerName, "Zoë 雪村ありがとうございますよろしく") << "saved";
}

// A player who never renamed is shown the default in their language, on the board and in
// the rename field; the store keeps the default as it always held it, and OK on the
// shown name leaves it so.
TEST_F(LeaderBoardTest, TheDefaultNameShowsInThePlayersLanguageAndIsStoredAsBefore) {
    struct Case {
        const char* lang;
        const char* shown;
    };
    for (Case c : {Case{"en", "You"}, Case{"ar", "أنت"}, Case{"ja", "あなた"}}) {
        SCOPED_TRACE(c.lang);
        // The language is picked up when the game is opened, so it has to be set before Open.
        options.lang = c.lang;
        Open();
        ASSERT_EQ(Data().playerName, "You");
        LeaderBoard& b = Board(10, nullptr, 1.5f);
        EXPECT_EQ(b.name->text, c.shown);
        b.Rename();
        Run(0.5f);
        Rename* r = Find<Rename>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->input->Text(), c.shown);
        ASSERT_TRUE(
            Tap(r->gameObject().FindChild("Panel")->FindChild("ok")->GetComponent<Button>()));
        Run(0.5f);
        // Pressing OK on the translated default must not store the translation. If it did, a
        // player who later changed language would keep a default name in the old one.
        EXPECT_EQ(Data().playerName, "You");
        EXPECT_EQ(b.name->text, c.shown);
        Open();
        EXPECT_EQ(platform::PreferenceStore::Global().GetString("名字"), "You")
            << "stored as it always was";
    }
    // A name of the player's own shows as typed in every language.
    Data().playerName = "Zoë";
    for (const char* lang : {"ar", "ja"}) {
        options.lang = lang;
        // Open starts from the saved data, so a name set in memory has to be saved first to
        // survive it.
        Data().Save();
        Open();
        EXPECT_EQ(Board(10).name->text, "Zoë");
        Showing("Rank")->Close();
        Run(0.3f);
    }
}

// No two names on one board are the same, and none is the player's, over many boards:
// the shipped list, and a crafted one with a repeated line and the player's name in it.
TEST_F(LeaderBoardTest, EveryNameOnABoardIsDifferentAndNoneIsThePlayers) {
    // Of these 19 lines one is a repeat and one is the player's name, which leaves 17 usable names
    // for the 16 places on a board. With so little to spare, a draw that allowed repeats would
    // soon show one.
    const std::string crafted =
        "Ann Lee\nBo Chen\nAnn Lee\nCara Diaz\nDee Ford\nEva Gray\nFay Hill\nGus Ives\n"
        "Hal Jett\nIda King\nJo Lamb\nKit Moss\nLou Nash\nMay Ochs\nNed Pike\nOla Quin\n"
        "Pam Ross\nQuy Tran\nMia Sato\n";
    struct Case {
        const std::string* names;
        std::string player;
    };
    // "Ysolde Barrac" is among the shipped list's first hundred names.
    for (Case c : {Case{nullptr, "Ysolde Barrac"}, Case{&crafted, "Mia Sato"}}) {
        Data().playerName = c.player;
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(c.player + ", seed " + std::to_string(seed));
            // Seeded before the board opens, so that a failing board can be drawn again from the
            // seed named in the trace.
            engine::Random::Seed(seed);
            LeaderBoard& b = Board(10, c.names);
            std::vector<std::string> names = {b.Tname->text};
            for (GameObject* row : b.rankList) names.push_back(RowLabel(row, 1).text);
            // The rival above the player and the 15 rows below.
            ASSERT_EQ(names.size(), 16u);
            std::set<std::string> unique(names.begin(), names.end());
            EXPECT_EQ(unique.size(), names.size());
            EXPECT_EQ(unique.count(c.player), 0u);
            Showing("Rank")->Close();
            Run(0.3f);
            // Stops at the first bad board instead of repeating the failure for the remaining
            // seeds, since the EXPECT checks alone would let the loop run on.
            if (HasFailure()) return;
        }
    }
}
