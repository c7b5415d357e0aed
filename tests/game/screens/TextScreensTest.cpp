#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/text/TextFit.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/meta/LeaderBoard.hpp"

using namespace engine;

namespace {

// The game's screens drawn off screen at 540 x 960 (one pixel = two canvas units) in the
// language of the test. With RD_TEXT_SHOTS set to a folder every screen is saved there as
// a PNG, for a person to look at.
class TextScreensTest : public GameSceneEnvironment,
                        public ::testing::WithParamInterface<const char*> {
  protected:
    static constexpr int kW = 540, kH = 960;
    static constexpr int kClear = 4;

    void SetUp() override {
        GameSceneEnvironment::SetUp();
        ASSERT_TRUE(OpenDisplay(kW, kH));
        platform::Options o;
        o.lang = GetParam();
        o.ads = false;
        ASSERT_TRUE(Build(o, 7));
        RunUndrawn(3.5f);  // the loading screen has gone
    }
    void Shot(const std::string& what) {
        DrawFrame();
        const char* folder = std::getenv("RD_TEXT_SHOTS");
        if (!folder) return;
        EXPECT_TRUE(display.SavePng(std::string(folder) + "/" + what + "-" + GetParam() + ".png"));
    }
    LeaderBoard& Board() {
        ScoreManager::instance->奖牌分 = 40;
        UIManager::instance->ShowRank();
        RunUndrawn(3.0f);  // the list has slid into place
        LeaderBoard* board = scene->FindObjectOfType<LeaderBoard>();
        EXPECT_NE(board, nullptr);
        return *board;
    }
    // A canvas rectangle in pixels.
    struct Box {
        int x0, y0, x1, y1;  // inclusive
    };
    static Box Pixels(const UiRect& r) {
        return {static_cast<int>(r.x / 2), static_cast<int>(r.y / 2),
                static_cast<int>((r.x + r.w) / 2) - 1, static_cast<int>((r.y + r.h) / 2) - 1};
    }
    static UiRect RectOf(GameObject& o) { return o.GetComponent<RectTransform>()->CanvasRect(); }
    // Where two pictures differ clearly inside `within`: the ink of what changed.
    static Box Changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       Box within) {
        Box ink{kW, kH, -1, -1};
        for (int y = std::max(0, within.y0); y <= std::min(kH - 1, within.y1); ++y)
            for (int x = std::max(0, within.x0); x <= std::min(kW - 1, within.x1); ++x) {
                const std::uint32_t p = a[static_cast<std::size_t>(y) * kW + x];
                const std::uint32_t q = b[static_cast<std::size_t>(y) * kW + x];
                int d = 0;
                for (int shift : {0, 8, 16})
                    d += std::abs(static_cast<int>((p >> shift) & 255) -
                                  static_cast<int>((q >> shift) & 255));
                if (d < 90) continue;
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
        return ink;
    }
};

TEST_P(TextScreensTest, TheMenuThePromptAndTheSlogan) {
    Shot("menu");
    UIManager::instance->ShowPopup("Rate");
    RunUndrawn(0.6f);
    Shot("rate");
}

// The player's name and a rival's, as long as a name may be typed, end well before the
// trophy icon of their row, on either side of it.
TEST_P(TextScreensTest, ALongNameKeepsClearOfTheTrophyIcon) {
    LeaderBoard& board = Board();
    Shot("board");
    const std::vector<std::string> longNames = {
        "Maximiliana Wolkenstein",                   // 23 letters, wider than the column
        "Bartholomewsdottirsdottir",                 // one word that cannot wrap
        "ありがとうございますよろしくね雪村花子さ",  // the 20 a name may hold
        "عبد الرحمن الشمري العتيبي"};
    // The picture of each row shows the long name of the test's script.
    const std::string lang = GetParam();
    const std::string& pictured = lang == "ar"                        ? longNames[3]
                                  : lang == "ja" || lang == "zh-Hans" ? longNames[2]
                                                                      : longNames[0];
    GameObject* rivalRow = board.rankList.front();
    GameObject& rivalIcon = rivalRow->Child(2).Child(0);
    GameObject& playerRow = *board.name->gameObject().Parent();
    GameObject* playerIcon = playerRow.FindChild("icon");
    ASSERT_NE(playerIcon, nullptr);
    Text& rivalName = *rivalRow->Child(1).GetComponent<Text>();
    struct Row {
        Text* name;
        GameObject* row;
        GameObject* icon;
    };
    for (Row r : {Row{board.name, &playerRow, playerIcon}, Row{&rivalName, rivalRow, &rivalIcon}})
        for (const std::string& n : longNames) {
            SCOPED_TRACE(n);
            r.name->text = "";
            const std::vector<std::uint32_t> bare = DrawFrame();
            r.name->text = n;
            const std::vector<std::uint32_t> named = DrawFrame();
            const Box row = Pixels(RectOf(*r.row));
            const Box ink = Changed(bare, named, row);
            ASSERT_GE(ink.x1, ink.x0) << "the name was drawn";
            const Box icon = Pixels(RectOf(*r.icon));
            // Clear of it by 4 px (8 canvas units) at least, not just short of touching.
            if (lang == "ar")
                EXPECT_GE(ink.x0, icon.x1 + 1 + kClear)
                    << "ink from " << ink.x0 << ", icon to " << icon.x1;
            else
                EXPECT_LE(ink.x1, icon.x0 - 1 - kClear)
                    << "ink to " << ink.x1 << ", icon from " << icon.x0;
            EXPECT_GE(ink.y0, row.y0);
            EXPECT_LE(ink.y1, row.y1);
            if (n == pictured) Shot(r.row == &playerRow ? "board-long-name" : "board-long-rival");
        }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextScreensTest, ::testing::Values("en", "ar", "ja", "zh-Hans"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace

namespace {

// Every label of the menu, the banner, the rating prompt and the leaderboard, in every
// language the game speaks, fits its box whole (no ellipsis) and no smaller than 14 px at 540 x 960.
class EveryLabelTest : public GameSceneEnvironment {};

TEST_F(EveryLabelTest, FitsWholeAndLegibleInEveryLanguage) {
    TextRenderer fonts;
    const float scale = 0.5f;
    for (const std::string& lang : TextRenderer::Languages()) {
        SCOPED_TRACE(lang);
        platform::Options o;
        o.lang = lang;
        o.ads = true;  // the banner's labels too
        ASSERT_TRUE(Build(o, 7));
        Run(3.5f);
        ScoreManager::instance->奖牌分 = 40;
        UIManager::instance->ShowPopup("Rate");
        UIManager::instance->ShowRank();
        Run(3.0f);
        UiRoot::Main()->Layout();
        int checked = 0;
        for (Text* label : scene->FindObjectsOfType<Text>()) {
            if (!label->gameObject().ActiveInHierarchy() || label->text.empty()) continue;
            const UiRect r = label->gameObject().GetComponent<RectTransform>()->CanvasRect();
            TextStyle style = TextStyle::Label(label->fontSize);
            style.outline = label->outline;
            style.lang = label->lang.empty() ? lang : label->lang;
            auto measure = [&](const std::string& t, float size, float wrap) {
                TextStyle s = style;
                s.size = size;
                s.outline = style.outline * size / style.size;
                s.wrapWidth = wrap;
                return fonts.Measure(t, s, scale);
            };
            const FittedText fit = FitText(label->text, style.size, style.outline,
                                           TextBox{r.w, r.h, 1 / scale}, measure);
            SCOPED_TRACE(label->gameObject().name + ": " + label->text);
            EXPECT_EQ(fit.text, label->text) << "cut short";
            EXPECT_GE(fit.size, std::min(style.size, kMinTextSize));
            ++checked;
        }
        EXPECT_GT(checked, 40);
    }
}

}  // namespace
