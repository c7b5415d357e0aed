#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "support/Frames.hpp"

namespace {

// Two controls of one row, named by their path from a top object; `first` is the one a
// reader meets first.
struct Row {
    const char* first;
    const char* second;
};

// Rows whose order follows the reading direction: left to right in English, right to
// left in Arabic, as the rest of the game lays them out.
const Row kRows[] = {
    {"Canvas/Game/Choice/TitleIcon", "Canvas/Game/Choice/Title"},
    {"Settings/Panel/Effects/Caption", "Settings/Panel/Effects/State"},
    {"EndAction/Panel/WalkOn", "EndAction/Panel/Punch"},
    {"EndAction/Panel/Punch", "EndAction/Panel/Kick"},
    {"Ads/FullScreen/Question/Panel/KeepWatching", "Ads/FullScreen/Question/Panel/CloseAnyway"},
    // The close control sits in the trailing corner, past the card.
    {"Ads/FullScreen/Card", "Ads/FullScreen/Close"},
    {"Ads/FullScreen/Card/AdTag", "Ads/FullScreen/Card/Icon"},
    {"Ads/Banner/Icon", "Ads/Banner/Title"},
    {"Ads/Banner/Title", "Ads/Banner/AdTag"},
    {"Ads/MediumRectangle/Line/Icon", "Ads/MediumRectangle/Line/AdTag"},
    {"Broad/Panel/Mark1", "Broad/Panel/Mark2"},
    {"Broad/Panel/Mark2", "Broad/Panel/Mark3"},
    {"Victory/Panel/trophies", "Victory/Panel/diamonds"},
    {"Victory/Panel/trophies/icon", "Victory/Panel/trophies/amount"},
    {"NewUnlocked/Panel/buy/caption", "NewUnlocked/Panel/buy/diamond"},
    {"NewUnlocked/Panel/buy/diamond", "NewUnlocked/Panel/buy/price"},
    {"so/Panel/price/diamond", "so/Panel/price/amount"},
    {"MainMenu/top bar/level pill", "MainMenu/top bar/diamond pill"},
    {"MainMenu/top bar/diamond pill/diamond", "MainMenu/top bar/diamond pill/amount"},
    {"Rename/Panel/cancel", "Rename/Panel/ok"},
    {"Rank/Panel/header", "Rank/Panel/rename"},
    {"Rank/Panel/header/icon", "Rank/Panel/header/amount"},
    {"Rank/Panel/you/rank", "Rank/Panel/you/name"},
    {"Rank/Panel/you/name", "Rank/Panel/you/icon"},
    {"Rank/Panel/you/icon", "Rank/Panel/you/amount"},
    {"RankRow/rank", "RankRow/name"},
    {"RankRow/name", "RankRow/trophies"},
    {"RankRow/trophies/icon", "RankRow/trophies/amount"},
};

// Rows that keep their order in every language because they stand for the world: the
// score boxes for the sides the rival and the player walk on, the option cards for the
// pictures on the gate sign (and the keys 1 to 3).
const Row kWorldRows[] = {
    {"Canvas/Game/NpcScoreBadge", "Canvas/Game/PlayerScoreBadge"},
    {"Canvas/Game/Choice/Option1", "Canvas/Game/Choice/Option2"},
    {"Canvas/Game/Choice/Option2", "Canvas/Game/Choice/Option3"},
};

// Bars that fill from where the reader starts: timers run down towards it.
const char* const kBars[] = {
    "Canvas/Game/Choice/TimeBar/Line",
    "EndAction/Panel/Line/Fill",
    "Ads/FullScreen/Card/Video/Bar/Fill",
    "Loading/bar",
    "Victory/Panel/bar",
};

class ReadingOrderTest : public GameSceneEnvironment,
                         public ::testing::WithParamInterface<const char*> {
  protected:
    // The object at `path`, whose first name may sit anywhere in the scene.
    engine::GameObject* At(const std::string& path) const {
        std::size_t slash = path.find('/');
        engine::GameObject* o = nullptr;
        for (engine::GameObject* top : Named(path.substr(0, slash)))
            if (top->ActiveInHierarchy() || !o) o = top;
        while (o && slash != std::string::npos) {
            const std::size_t next = path.find('/', slash + 1);
            o = o->FindChild(path.substr(slash + 1, next - slash - 1));
            slash = next;
        }
        return o;
    }
    std::vector<engine::GameObject*> Named(const std::string& name) const {
        std::vector<engine::GameObject*> found;
        for (auto* rt : scene->FindObjectsOfType<engine::RectTransform>(true))
            if (rt->gameObject().name == name) found.push_back(&rt->gameObject());
        return found;
    }
    float CentreX(const std::string& path) const {
        engine::GameObject* o = At(path);
        if (!o) {
            ADD_FAILURE() << "no " << path;
            return 0;
        }
        const engine::UiRect& r = o->GetComponent<engine::RectTransform>()->CanvasRect();
        return r.x + r.w / 2;
    }
};

TEST_P(ReadingOrderTest, RowsReadInTheLanguagesDirection) {
    platform::Options with;
    with.lang = GetParam();
    with.ads = true;
    ASSERT_TRUE(Build(with));
    testing_support::RunFor(*scene, 3.5f);
    for (const char* name : {"Broad", "Victory", "NewUnlocked", "so", "Rank", "Rename"})
        if (engine::Popup* popup = engine::PopupRegistry::Get(name)) popup->Show();
    // Every row's screen at once: their direction is set on their first frame, and the
    // controllers that hide screens nobody asked for have had theirs.
    std::vector<const char*> paths(std::begin(kBars), std::end(kBars));
    for (const Row& row : kRows) paths.insert(paths.end(), {row.first, row.second});
    for (const Row& row : kWorldRows) paths.insert(paths.end(), {row.first, row.second});
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* path : paths)
            for (engine::GameObject* o = At(path); o; o = o->Parent()) o->SetActive(true);
        if (pass == 0) scene->Tick(testing_support::kStep);
    }
    engine::UiRoot::Main()->Layout();

    const bool rightToLeft = std::string(GetParam()) == "ar";
    for (const Row& row : kRows) {
        const float first = CentreX(row.first), second = CentreX(row.second);
        if (rightToLeft)
            EXPECT_GT(first, second) << row.first << " before " << row.second;
        else
            EXPECT_LT(first, second) << row.first << " before " << row.second;
    }
    for (const Row& row : kWorldRows)
        EXPECT_LT(CentreX(row.first), CentreX(row.second))
            << row.first << " left of " << row.second;
    for (const char* path : kBars) {
        engine::GameObject* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        const auto* image = o->GetComponent<engine::Image>();
        const auto* bar = o->GetComponent<engine::ProgressBar>();
        ASSERT_TRUE(image || bar) << path;
        EXPECT_EQ(image ? image->fillFromEnd : bar->fillFromEnd, rightToLeft) << path;
    }
}

// Labels of a row start where the reader starts, as drawn: the sound switches' captions
// hug their box's left edge and their states its right in English and Japanese, and the
// other way round in Arabic. A label's ink is what changes when its text is taken away.
TEST_P(ReadingOrderTest, RowLabelsAreDrawnFromTheReadersSide) {
    constexpr int kW = 270, kH = 480;  // four canvas units a pixel
    ASSERT_TRUE(OpenDisplay(kW, kH));
    platform::Options with;
    with.lang = GetParam();
    ASSERT_TRUE(Build(with));
    RunUndrawn(3.5f);
    engine::GameObject* gear = At("MainMenu/Settings gear");
    ASSERT_NE(gear, nullptr);
    ASSERT_TRUE(engine::UiRoot::Main()->TapButton(*gear->GetComponent<engine::Button>()));
    RunUndrawn(1.0f);

    struct Label {
        const char* path;
        bool leading;  // aligned to where the reader starts
    };
    const bool rightToLeft = std::string(GetParam()) == "ar";
    for (const Label& label : {Label{"Settings/Panel/Effects/Caption", true},
                               Label{"Settings/Panel/Music/Caption", true},
                               Label{"Settings/Panel/Effects/State", false}}) {
        SCOPED_TRACE(label.path);
        engine::GameObject* o = At(label.path);
        ASSERT_NE(o, nullptr);
        auto* text = o->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        const std::vector<std::uint32_t> with = DrawFrame(0);
        const std::string kept = text->text;
        text->text.clear();
        const std::vector<std::uint32_t> without = DrawFrame(0);
        text->text = kept;
        const engine::UiRect box = o->GetComponent<engine::RectTransform>()->CanvasRect();
        float x0 = 1e9f, x1 = -1e9f;
        for (std::size_t i = 0; i < with.size(); ++i) {
            if (with[i] == without[i]) continue;
            const float x = static_cast<float>(i % kW) * 4;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + 4);
        }
        ASSERT_LT(x0, x1) << "the label draws nothing";
        // The rim, a glyph's side bearing and a pixel's rounding from the edge it keeps to.
        const float slack = 32;
        const float left = x0 - box.x, right = box.x + box.w - x1;
        ASSERT_GT(left + right, slack) << "a label that fills its box shows no side";
        const bool fromRight = label.leading == rightToLeft;
        EXPECT_LT(fromRight ? right : left, slack) << "left gap " << left << ", right " << right;
        EXPECT_GT(fromRight ? left : right, fromRight ? right : left);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadingOrderTest, ::testing::Values("en", "ar", "ja"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
