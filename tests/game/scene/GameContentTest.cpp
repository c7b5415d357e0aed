/*
 * Checks how levels.json and tuning.json become the data a match runs on, using both the shipped
 * files and small texts made up in the tests. Text is parsed into records that hold names, the
 * names are then resolved to pictures and materials in an art library, and the result is applied
 * to the controllers in a scene. A bad text or an unknown name throws, so many tests compare the
 * message, and a test that loads good content fails if anything is thrown. The last test builds
 * the signs from the same library. Tests share only constant text and helpers; libraries and
 * scenes are built anew in each test that needs them.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.hpp"
#include "game/TestArt.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/Sign.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/scene/GameContent.hpp"
#include "game/scene/OutfitArt.hpp"

using Theme = game::TitleEunm::衣服主题;
using Slot = game::TitleEunm::服装部位;

namespace {

// Runs `load` and gives back the text of its runtime_error. An exception of another type isn't
// caught here and fails the test by itself.
std::string ErrorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // A load that goes through must not look like an empty message, so it gets a text that no
    // expected message begins with.
    return "<no error>";
}

// The braces are left off so that callers can put more fields before the closing one. The three
// optional fields are absent: 整装 and 场景道具 then read as false, and 地面材质 as empty.
const char* const kRecord = R"("LevelTitles":"街头","LevelIcons":"icon_街头","天空盒":"sky_day")";

// A levels.json of `first` and then plain records, `total` in all: by default as many as
// the random pick needs.
std::string Levels(const std::string& first, int total = LevelManager::kRandomRange) {
    // `first` counts as one record whatever it holds. With three records in it and the default
    // total of 36, the array has 3 + 35 = 38.
    std::string text = "[" + first;
    // The comma comes before each added record, so a total of 1 leaves no stray comma and the JSON
    // stays valid.
    for (int i = 1; i < total; ++i) text += std::string(",{") + kRecord + "}";
    return text + "]";
}

std::string Levels() {
    return Levels(std::string("{") + kRecord + "}");
}

// The plain record with `extra` fields added.
std::string Record(const std::string& extra) {
    // `extra` must begin with its own comma. It may repeat a field of the plain record: the error
    // table adds a second 天空盒 of 7 and expects that value to be the one refused.
    return std::string("{") + kRecord + extra + "}";
}

}  // namespace

TEST(GameContent, ShippedLevelsCoverEveryThemeWithFullOutfitsForTheOnePieceThemes) {
    const auto entries = GameContent::LoadLevels(RD_SOURCE_ASSETS);
    ASSERT_GE(entries.size(), 40u);
    // The themes whose records must have 整装 set. The check in the loop works both ways: a listed
    // theme without the flag fails, and so does an unlisted theme with it.
    const std::set<std::string> onePiece = {"和服",   "圣诞", "红毯", "洛可可", "旗袍",
                                            "服务员", "巫师", "韩式", "婚礼",   "女仆"};
    std::set<std::string> themes;
    int withoutGround = 0, withProps = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const std::string& name = game::TitleEunm::ThemeName(e.LevelTitles);
        themes.insert(name);
        EXPECT_EQ(e.整装, onePiece.count(name) == 1) << "record " << i << " " << name;
        EXPECT_EQ(e.LevelIcons, "icon_" + name) << "record " << i;
        // A bool adds 0 or 1 here, so this counts the records that name no ground.
        withoutGround += e.地面材质.empty();
        withProps += e.场景道具;
        // Its props are the doll-game set piece.
        if (name == "鱿鱼游戏") {
            EXPECT_TRUE(e.场景道具) << "record " << i;
        }
    }
    // Themes repeat among the records, but the set keeps one of each name, so the sizes match only
    // when no theme is left out.
    EXPECT_EQ(themes.size(), game::TitleEunm::ThemeNames().size());
    EXPECT_GT(withoutGround, 0) << "some levels use the default ground";
    EXPECT_GT(withProps, 0);

    engine::AssetLibrary art;
    AddTestArt(art);
    // Resolving throws on a name the library lacks, so the test art has to hold the icons, skies
    // and grounds that the shipped records use.
    const auto levels = GameContent::ResolveLevels(entries, art);
    ASSERT_EQ(levels.size(), entries.size());
    for (const auto& level : levels) {
        EXPECT_NE(level.LevelIcons, nullptr);
        EXPECT_NE(level.天空盒, nullptr);
    }
}

TEST(GameContent, ShippedTuningReachesTheControllers) {
    // Declared before the content and the scene, so it's destroyed after them: resolved levels
    // point at its pictures and materials.
    engine::AssetLibrary art;
    AddTestArt(art);
    const auto content = GameContent::Load(RD_SOURCE_ASSETS, art);
    const auto& tuning = content.tuning;
    EXPECT_GT(tuning.SignOffset, 0.0f);
    EXPECT_FALSE(tuning.midIntTriggers.empty());

    engine::Scene scene;
    auto& data = scene.CreateObject("DataManager").AddComponent<DataManager>();
    auto& cloth = scene.CreateObject("ClothManager").AddComponent<ClothManager>();
    auto& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    GameContent::Apply(content, data, cloth, levels);
    EXPECT_EQ(levels.levels.size(), content.entries.size());
    EXPECT_EQ(levels.SignOffset, tuning.SignOffset);
    EXPECT_EQ(levels.默认材质, art.FindMaterial(tuning.默认材质));
    // The comparison above would also hold if both sides were null, so the material is checked to
    // exist as well.
    EXPECT_NE(levels.默认材质, nullptr);
    EXPECT_EQ(data.midInterStartLevel, tuning.midInterStartLevel);
    EXPECT_EQ(data.midInterFrequency, tuning.midInterFrequency);
    EXPECT_EQ(data.ratingLevel, tuning.ratingLevel);
    EXPECT_EQ(data.SO, tuning.SO);
}

TEST(GameContent, ShippedContentNamesOnlyArtTheGameDraws) {
    engine::AssetLibrary art;
    // The game's own generated art is used here, not the test art, so a shipped name that the game
    // can't draw shows up as a failure.
    game::OutfitArt::Generate(art);
    const auto levels = GameContent::ResolveLevels(GameContent::LoadLevels(RD_SOURCE_ASSETS), art);
    EXPECT_GE(levels.size(), 40u);
    const auto tuning = GameContent::LoadTuning(RD_SOURCE_ASSETS);
    EXPECT_NE(art.FindMaterial(tuning.默认材质), nullptr) << tuning.默认材质;
    // Both sets of signs are built because they dress different slots: 下装 is only in the first, 配饰
    // only in the second. A picture missing for either would throw.
    EXPECT_EQ(GameContent::SignTemplates(false, art).size(), 4u);
    EXPECT_EQ(GameContent::SignTemplates(true, art).size(), 4u);
}

TEST(GameContent, CraftedTuningIsReadSectionBySection) {
    const auto t = GameContent::ParseTuning(R"({
        "LevelManager": {"SignOffset": 12.5, "默认材质": "ground_wood"},
        "DataManager": {"midInterStartLevel": 2, "midInterFrequency": 3, "ratingLevel": 5,
                        "SO": 4, "主题框": ["和服"], "部件": ["和服_衣物"]},
        "ClothManager": {"红色": {"和服": true}, "解锁进度": [0, 50]},
        "MidInt": {"triggers": [0.5, 2.5]}
    })");
    // 12.5, like the trigger times 0.5 and 2.5 below, is exact in binary, so plain equality is
    // enough for these floats.
    EXPECT_EQ(t.SignOffset, 12.5f);
    EXPECT_EQ(t.默认材质, "ground_wood");
    EXPECT_EQ(t.midInterStartLevel, 2);
    EXPECT_EQ(t.midInterFrequency, 3);
    EXPECT_EQ(t.ratingLevel, 5);
    EXPECT_EQ(t.SO, 4);
    EXPECT_EQ(t.主题框, (std::vector<std::string>{"和服"}));
    EXPECT_EQ(t.部件, (std::vector<std::string>{"和服_衣物"}));
    EXPECT_EQ(t.红色, (std::map<std::string, bool>{{"和服", true}}));
    EXPECT_EQ(t.解锁进度, (std::vector<float>{0, 50}));
    EXPECT_EQ(t.midIntTriggers, (std::vector<float>{0.5f, 2.5f}));
}

TEST(GameContent, CraftedLevelRecordsReadTheirFieldsAndDefaults) {
    const auto entries = GameContent::ParseLevels(Levels(
        std::string("{") + kRecord + "}, " +
        R"({"整装":true,"LevelTitles":"婚礼","LevelIcons":"icon_婚礼","地面材质":"ground_marble",)"
        R"("场景道具":true,"天空盒":"sky_pink"},)" +
        R"({"LevelTitles":"海滩","LevelIcons":"icon_海滩","地面材质":null,"天空盒":"sky_day"})"));
    // The text passed as the first record holds three, and 35 plain ones follow it.
    ASSERT_EQ(entries.size(), 38u);
    EXPECT_FALSE(entries[0].整装);
    EXPECT_FALSE(entries[0].场景道具);
    EXPECT_TRUE(entries[0].地面材质.empty());
    EXPECT_TRUE(entries[1].整装);
    EXPECT_EQ(entries[1].LevelTitles, Theme::婚礼);
    EXPECT_EQ(entries[1].地面材质, "ground_marble");
    EXPECT_TRUE(entries[1].场景道具);
    EXPECT_EQ(entries[1].天空盒, "sky_pink");
    // An explicit null reads the same as a field left out.
    EXPECT_TRUE(entries[2].地面材质.empty());

    engine::AssetLibrary art;
    AddTestArt(art);
    const auto levels = GameContent::ResolveLevels(entries, art);
    EXPECT_EQ(levels[0].地面材质, nullptr) << "no ground material: the director's default";
    EXPECT_EQ(levels[1].地面材质, art.FindMaterial("ground_marble"));
    EXPECT_EQ(levels[1].LevelIcons, art.FindSprite("icon_婚礼"));
    EXPECT_EQ(levels[2].天空盒, art.FindMaterial("sky_day"));
}

TEST(GameContent, ErrorsNameTheFileTheRecordAndTheField) {
    // `levels` picks the parser that gets `text`, and `message` is the beginning of the error it
    // must give.
    struct Case {
        std::string text;
        bool levels;
        std::string message;
    };
    // The cases also fix the order of the checks. Lists of one or two records expect the record's
    // own error, so records are read before their number is judged. 1e30 fits a float and fails on
    // range, while 1e300 doesn't fit and is refused as a number. The 17 triggers all lie within 0
    // to 4.1, which leaves only their count at fault.
    const Case cases[] = {
        {"[", true, "levels.json: not valid JSON"},
        {"{}", true, "levels.json: expected an array of level records"},
        {"[1]", true, "levels.json: record 0: expected an object"},
        {std::string("[{") + kRecord + R"(},{"LevelIcons":"i","天空盒":"s"}])", true,
         "levels.json: record 1: field \"LevelTitles\": missing"},
        {R"([{"LevelTitles":"xx","LevelIcons":"i","天空盒":"s"}])", true,
         "levels.json: record 0: field \"LevelTitles\": unknown theme \"xx\""},
        {R"([{"LevelTitles":3,"LevelIcons":"i","天空盒":"s"}])", true,
         "levels.json: record 0: field \"LevelTitles\": expected a string"},
        {Levels(Record(R"(,"整装":"yes")")), true,
         "levels.json: record 0: field \"整装\": expected true or false"},
        {Levels(Record(R"(,"地面材料":"ground_wood")")), true,
         "levels.json: record 0: field \"地面材料\": unknown field"},
        {Levels(Record(R"(,"天空盒":7)")), true,
         "levels.json: record 0: field \"天空盒\": expected a string"},
        // The director's random pick draws from the first 36 records.
        {"[]", true, "levels.json: 0 level records; the random pick draws from the first 36"},
        {"[" + Record("") + "]", true, "levels.json: 1 level records;"},
        {Levels(Record(""), 35), true,
         "levels.json: 35 level records; the random pick draws from the first 36, so at least"},
        {R"({"DataManager":{"SO":"3"}})", false,
         "tuning.json: DataManager: field \"SO\": expected an integer"},
        {R"({"DataManager":{"midInterFrequncy":2}})", false,
         "tuning.json: DataManager: field \"midInterFrequncy\": unknown field"},
        {R"({"ClothManager":{"红色":{"xx":true}}})", false,
         "tuning.json: ClothManager: field \"红色\": unknown theme \"xx\""},
        {R"({"DataManager":{"部件":["和服衣物"]}})", false,
         "tuning.json: DataManager: field \"部件\": \"和服衣物\" is not an item key"},
        {R"({"LevelManager":{"SignOffset":"far"}})", false,
         "tuning.json: LevelManager: field \"SignOffset\": expected a number"},
        // Signs behind the start, on top of each other, or a runway too long to build.
        {R"({"LevelManager":{"SignOffset":-24}})", false,
         "tuning.json: LevelManager: field \"SignOffset\": -24 is out of range (1 to 100)"},
        {R"({"LevelManager":{"SignOffset":0}})", false,
         "tuning.json: LevelManager: field \"SignOffset\": 0 is out of range"},
        {R"({"LevelManager":{"SignOffset":1e30}})", false,
         "tuning.json: LevelManager: field \"SignOffset\": 1e+30 is out of range"},
        {R"({"LevelManager":{"SignOffset":1e300}})", false,
         "tuning.json: LevelManager: field \"SignOffset\": expected a number"},
        {R"({"MidInt":{"triggers":[0.5,1,1.5,2,2.5,3,3.5,4,0,0,0,0,0,0,0,0,0]}})", false,
         "tuning.json: MidInt: field \"triggers\": 17 entries, at most 16"},
        {R"({"MidInt":{"triggers":[0.5,9]}})", false,
         "tuning.json: MidInt: field \"triggers\" entry 1: 9 is out of range (0 to 4.1)"},
        {R"({"MidInt":{"triggers":[-0.5]}})", false,
         "tuning.json: MidInt: field \"triggers\" entry 0: -0.5 is out of range"},
        // A section is read by its controller or not at all: a misspelt one is named.
        {R"({"LevelManger":{"SignOffset":24}})", false,
         "tuning.json: section \"LevelManger\": no controller reads such a section"},
        {R"({"LevelManager":[]})", false,
         "tuning.json: section \"LevelManager\": expected an object"},
        {"[]", false, "tuning.json: expected an object of sections"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] {
            if (c.levels) {
                GameContent::ParseLevels(c.text);
            } else {
                GameContent::ParseTuning(c.text);
            }
        });
        // Only the beginning is compared, so a case can stop early, as "levels.json: 1 level
        // records;" does. An error shorter than the expected text is taken whole and fails the
        // comparison.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.text << "\n gave: " << error;
    }
}

TEST(GameContent, UnknownPicturesAndMaterialsAreNamedWithTheirField) {
    engine::AssetLibrary art;
    AddTestArt(art);
    struct Case {
        // Puts one wrong name into a record that is otherwise good, so the error can come only
        // from that field.
        std::function<void(GameContent::LevelEntry&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {[](auto& e) { e.地面材质 = "ground_lava"; },
         "levels.json: record 0: field \"地面材质\": unknown material \"ground_lava\""},
        {[](auto& e) { e.LevelIcons = "icon_none"; },
         "levels.json: record 0: field \"LevelIcons\": unknown picture \"icon_none\""},
        {[](auto& e) { e.天空盒 = "sky_mars"; },
         "levels.json: record 0: field \"天空盒\": unknown material \"sky_mars\""},
    };
    for (const auto& c : cases) {
        // Parsed afresh for each case, so the name spoiled in one doesn't carry over to the next.
        auto entries = GameContent::ParseLevels(Levels());
        c.spoil(entries[0]);
        EXPECT_EQ(ErrorOf([&] { GameContent::ResolveLevels(entries, art); }), c.message);
    }

    GameContent::Tuning tuning;
    tuning.默认材质 = "ground_lava";
    EXPECT_EQ(ErrorOf([&] { GameContent::ResolveDefaultGround(tuning, art); }),
              "tuning.json: LevelManager: field \"默认材质\": unknown material \"ground_lava\"");
    // 24 characters reach just past "cannot be r", which leaves the rest of the wording open.
    EXPECT_EQ(ErrorOf([] { GameContent::LoadLevels("/nonexistent-content"); }).substr(0, 24),
              "levels.json: cannot be r");
}

TEST(GameContent, SignTemplatesDressTheirSlotWithAnIconPerTheme) {
    engine::AssetLibrary art;
    AddTestArt(art);
    engine::Scene scene;
    for (const bool full : {false, true}) {
        // Counts the calls of the look callback. It starts at zero for each set, so the 4 expected
        // below means one call for each of the four templates.
        int looks = 0;
        const auto templates =
            GameContent::SignTemplates(full, art, [&](engine::GameObject&, Sign&) { ++looks; });
        std::vector<Slot> slots;
        for (const auto& t : templates) {
            // The template is copied into the scene and the copy is examined, which shows that the
            // slot and the icons survive instantiation.
            Sign* sign = scene.Instantiate(t).GetComponent<Sign>();
            ASSERT_NE(sign, nullptr);
            slots.push_back(sign->部位);
            // Asserted before the lookups, because `at` throws on a theme that isn't there.
            ASSERT_EQ(sign->Clothes.size(), 38u);
            for (const auto& theme : game::TitleEunm::ThemeNames())
                EXPECT_EQ(sign->Clothes.at(theme),
                          art.FindSprite(theme + "_" + game::TitleEunm::SlotName(sign->部位)));
        }
        // Compared as vectors, so the order of the slots counts too: 脚部 is fourth in the first set
        // and third in the second.
        EXPECT_EQ(slots, GameContent::SignSlots(full));
        EXPECT_EQ(looks, 4);
    }
    EXPECT_EQ(GameContent::SignSlots(false),
              (std::vector<Slot>{Slot::头部, Slot::衣物, Slot::下装, Slot::脚部}));
    EXPECT_EQ(GameContent::SignSlots(true),
              (std::vector<Slot>{Slot::头部, Slot::衣物, Slot::脚部, Slot::配饰}));

    // With no pictures at all, the first icon looked up already fails, and the message names it by
    // its key: theme, underscore, slot.
    engine::AssetLibrary empty;
    EXPECT_EQ(ErrorOf([&] { GameContent::SignTemplates(false, empty); }),
              "sign icons: no picture \"街头_头部\"");
}
