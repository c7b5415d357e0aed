/*
 * Checks how a level number becomes a runway: which record is used, which four signs are set up,
 * what each sign offers and scores, and how grounds, sky and props are dressed. MakeDirector
 * builds a LevelManager with its records and sign templates; a test then sets the level and calls
 * BuildLevel, directly or through Build. Random choices come from the global engine::Random, so
 * tests that need a given or repeatable result seed it first. Past the last record the director
 * draws levels at random and keeps its recent picks in levelGrounp, which carries over from one
 * build to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "engine/world/RenderSettings.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/TestArt.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/Sign.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/scene/GameContent.hpp"
#include "platform/Files.hpp"

using Theme = game::TitleEunm::衣服主题;
using Slot = game::TitleEunm::服装部位;
using engine::Vec3;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Themes whose outfit has no separate bottoms. MakeDirector sets each record's 整装 flag from this
// set, and its ten themes are the ones that have a row in the accessory gate table further down.
bool IsOnePiece(Theme t) {
    static const std::set<Theme> onePiece = {Theme::和服, Theme::圣诞,   Theme::红毯, Theme::洛可可,
                                             Theme::旗袍, Theme::服务员, Theme::巫师, Theme::韩式,
                                             Theme::婚礼, Theme::女仆};
    return onePiece.count(t) > 0;
}

const std::string& Name(Theme t) {
    return game::TitleEunm::ThemeName(t);
}

// A runway as the scene authors it: sign sets from the stand-in art, two ground models
// with a child each (one inactive), props for the beach, and `count` level records.
class RunwayTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        AddTestArt(art);
        ground.name = "ground_default";
        own.name = "ground_own";
        sky.name = "sky_test";
        authoredLook.name = "authored";
    }

    // Creates the director and everything it points to in the scene, which owns the objects; the
    // reference returned is valid until the director is destroyed. The build scope lasts until the
    // function returns, so all fields are filled in before it closes.
    LevelManager& MakeDirector(int count, bool addStore = false) {
        engine::Scene::BuildScope build(scene);
        // The stores are created ahead of the director. They are needed where the level comes from
        // the preferences and not from the test.
        if (addStore) {
            scene.CreateObject("ClothManager").AddComponent<ClothManager>();
            scene.CreateObject("DataManager").AddComponent<DataManager>();
        }
        auto& obj = scene.CreateObject("LevelManager");
        auto& lm = obj.AddComponent<LevelManager>();
        lm.SignOffset = 10;
        start = &scene.CreateObject("SignStart");
        start->transform.SetPosition({1, 2, 50});
        lm.SignStartPosition = start;
        for (int i = 0; i < count; ++i) {
            game::Level rec;
            // Record i has theme number i up to 37, so a test can use a theme's number as its
            // level. Records 38 and 39 start over with themes 0 and 1.
            rec.LevelTitles = static_cast<Theme>(i % 38);
            rec.整装 = IsOnePiece(rec.LevelTitles);
            rec.天空盒 = &sky;
            lm.levels.push_back(rec);
        }
        // The first set has a gate for bottoms, the second has an accessory gate instead. The
        // record's 整装 flag decides which of them a build uses.
        lm.Signs = GameContent::SignTemplates(false, art);
        lm.SignsNoPanch = GameContent::SignTemplates(true, art);
        lm.默认材质 = &ground;
        lm.Land1 = &MakeLand("Land1");
        lm.Land2 = &MakeLand("Land2");
        props = &scene.CreateObject("props 海滩");
        // The props start hidden, so finding them active later proves that a build switched them
        // on.
        props->SetActive(false);
        lm.场景道具[Name(Theme::海滩)] = props;
        director = &lm;
        return lm;
    }

    // Gives the land three renderers with the same authored material: its own, an active child's
    // and an inactive child's. A build should repaint the first two and leave the third.
    engine::GameObject& MakeLand(const std::string& name) {
        auto& land = scene.CreateObject(name);
        land.AddComponent<engine::MeshRenderer>().material = &authoredLook;
        auto& child = scene.CreateObject(name + " child", &land);
        child.AddComponent<engine::MeshRenderer>().material = &authoredLook;
        auto& hidden = scene.CreateObject(name + " hidden", &land);
        hidden.AddComponent<engine::MeshRenderer>().material = &authoredLook;
        hidden.SetActive(false);
        return land;
    }

    // Builds once and returns the four new signs in runway order.
    std::vector<Sign*> Build() {
        // Signs from earlier builds may still be in the scene, so the count before the build marks
        // where the new ones begin. This relies on FindObjectsOfType listing the older signs
        // first.
        const auto before = scene.FindObjectsOfType<Sign>().size();
        director->BuildLevel();
        auto all = scene.FindObjectsOfType<Sign>();
        return std::vector<Sign*>(all.begin() + static_cast<long>(before), all.end());
    }

    // Members are destroyed in reverse order, so the scene goes before the sprites and materials
    // that its objects point to. Keep the art and the materials declared above it.
    engine::AssetLibrary art;
    engine::Material ground, own, sky, authoredLook;
    engine::Scene scene;
    // Null until MakeDirector has run, so Build must not be called before it.
    LevelManager* director = nullptr;
    engine::GameObject* start = nullptr;
    engine::GameObject* props = nullptr;
};

}  // namespace

TEST_F(RunwayTest, LevelsArePlayedInOrderThenDrawnFromTheFirst36) {
    struct Case {
        int records;
        int level;
        bool ordered;
    };
    // A level below the record count is played in order, any other is drawn. With 40 records level
    // 39 is still ordered and level 40 is not; with 36 records level 36 is already drawn.
    const Case cases[] = {{40, 0, true},    {40, 39, true},  {40, 40, false},
                          {40, 500, false}, {36, 36, false}, {38, 37, true}};
    LevelManager& lm = MakeDirector(40);
    // Each case cuts the list to its own length, so it is first restored from this copy. Without
    // that, a case after a shorter one would get blank records.
    const auto authored = lm.levels;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, level " << c.level);
        lm.levels = authored;
        lm.levels.resize(static_cast<std::size_t>(c.records));
        lm.level = c.level;
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::Seed(static_cast<std::uint64_t>(seed));
            // An empty history makes the expected queue exact: nothing after an ordered build, a
            // single pick after a drawn one.
            lm.levelGrounp.clear();
            lm.BuildLevel();
            if (c.ordered) {
                EXPECT_EQ(lm.currenLevel, c.level);
                EXPECT_TRUE(lm.levelGrounp.empty());
            } else {
                EXPECT_GE(lm.currenLevel, 0);
                EXPECT_LT(lm.currenLevel, 36);
                EXPECT_EQ(lm.levelGrounp, (std::deque<int>{lm.currenLevel}));
            }
        }
    }
}

TEST_F(RunwayTest, ALevelNumberWithoutARecordStopsTheBuildWithoutSigns) {
    // A negative number only comes from a tampered preference file; it must fail like any
    // other missing record, not read before the list. A list shorter than the random
    // pick's range fails before drawing, whatever the seed.
    struct Case {
        int records;
        int level;
    };
    // Level 20 of 20 records would go on to a random pick, which needs 36 records. 35 records are
    // one short of that, here with the largest int as the level. With no records at all even level
    // 0 has nothing to use.
    for (const Case c : {Case{40, -1}, Case{20, 20}, Case{35, 2147483647}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.records << " records, level " << c.level);
        LevelManager& lm = MakeDirector(c.records);
        lm.level = c.level;
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::Seed(static_cast<std::uint64_t>(seed));
            EXPECT_THROW(lm.BuildLevel(), std::runtime_error);
        }
        // The error must come before any sign is made and before a pick enters the history, so a
        // failed build leaves no trace.
        EXPECT_TRUE(scene.FindObjectsOfType<Sign>().empty());
        EXPECT_TRUE(lm.levelGrounp.empty());
        // Removes this case's director, and the tick lets the removal go through before the next
        // case makes another one.
        scene.Destroy(&lm.gameObject());
        scene.Tick(1.0f / 60.0f);
    }
}

TEST_F(RunwayTest, ReplayRebuildsTheSameRecordOnlyInTheOrderedPass) {
    LevelManager& lm = MakeDirector(40);
    lm.level = 12;
    lm.BuildLevel();
    lm.BuildLevel();
    EXPECT_EQ(lm.currenLevel, 12);

    // The records end at 39, so from here on each build draws its level.
    lm.level = 40;
    std::vector<int> picks;
    for (int retry = 0; retry < 30; ++retry) {
        lm.BuildLevel();
        // Start of the last ten picks, or 0 while there are fewer. With 13 picks made it is 3, and
        // picks 3 to 12 are searched before the new one is added.
        const std::size_t from = picks.size() > 10 ? picks.size() - 10 : 0;
        EXPECT_EQ(std::count(picks.begin() + static_cast<long>(from), picks.end(), lm.currenLevel),
                  0)
            << "retry " << retry << " drew one of the last ten picks";
        picks.push_back(lm.currenLevel);
        EXPECT_EQ(lm.levelGrounp.back(), lm.currenLevel);
    }
}

TEST_F(RunwayTest, QueueHoldsTheLastTenOfElevenRandomBuilds) {
    LevelManager& lm = MakeDirector(40);
    lm.level = 40;
    bool firstDrawnAgain = false;
    for (int seed = 0; seed < 300; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        lm.levelGrounp.clear();
        std::vector<int> picks;
        for (int i = 0; i < 11; ++i) {
            lm.BuildLevel();
            picks.push_back(lm.currenLevel);
        }
        // The queue holds ten entries, newest at the back. The eleventh pick has pushed the first
        // one out at the front.
        ASSERT_EQ(lm.levelGrounp, std::deque<int>(picks.begin() + 1, picks.end()));
        EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 11u)
            << "eleven picks in a row never repeat one of the ten before";
        // The twelfth build bars ten of the 36 levels and leaves 26 open, the first pick among
        // them. Over 300 seeds it should come up again at least once.
        lm.BuildLevel();
        firstDrawnAgain |= lm.currenLevel == picks.front();
        EXPECT_EQ(lm.levelGrounp.size(), 10u);
    }
    EXPECT_TRUE(firstDrawnAgain) << "the oldest pick leaves the queue and may come back";
}

TEST_F(RunwayTest, FullOutfitLevelsUseTheSetWithoutBottoms) {
    LevelManager& lm = MakeDirector(40);
    // The accessory gate does not take the place of the missing bottoms gate in the order; it
    // comes last, after the shoes.
    const struct {
        int level;
        std::vector<Slot> slots;
    } cases[] = {
        {0, {Slot::头部, Slot::衣物, Slot::下装, Slot::脚部}},   // 街头
        {22, {Slot::头部, Slot::衣物, Slot::脚部, Slot::配饰}},  // 和服
        {27, {Slot::头部, Slot::衣物, Slot::脚部, Slot::配饰}},  // 婚礼
    };
    for (const auto& c : cases) {
        lm.level = c.level;
        std::vector<Slot> slots;
        for (Sign* sign : Build()) slots.push_back(sign->部位);
        EXPECT_EQ(slots, c.slots) << "level " << c.level;
    }
}

TEST_F(RunwayTest, EveryOrdinaryGateHasOneHighOneLowAndOneMiddleOption) {
    LevelManager& lm = MakeDirector(38);
    // Counts how often the level's theme lands at each of the three positions, for the spread
    // check at the end.
    std::array<int, 3> themeAt{};
    int gates = 0;
    for (int seed = 0; seed < 400; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed) * 7919u);
        // The seeds run through all 38 themes in turn, so each theme is built at least ten times.
        lm.level = seed % 38;
        const Theme theme = lm.levels[static_cast<std::size_t>(lm.level)].LevelTitles;
        for (Sign* sign : Build()) {
            // Accessory gates take their options from a fixed table and have no middle score, so
            // they would break the counts below.
            if (sign->部位 == Slot::配饰) continue;
            SCOPED_TRACE(testing::Message() << "seed " << seed << " theme " << Name(theme)
                                            << " slot " << game::TitleEunm::SlotName(sign->部位));
            int high = 0, low = 0, middle = 0;
            for (int i = 0; i < 3; ++i) {
                const int score = sign->Score[static_cast<std::size_t>(i)];
                const Theme t = sign->title[static_cast<std::size_t>(i)];
                // The icon must be the sign's own sprite for the theme at the same position. at()
                // throws if the sign offers a theme it has no sprite for.
                EXPECT_EQ(sign->Icon[static_cast<std::size_t>(i)], sign->Clothes.at(Name(t)));
                if (t == theme) {
                    ++high;
                    EXPECT_TRUE(score == 5 || score == 6) << score;
                    ++themeAt[static_cast<std::size_t>(i)];
                } else if (score == 1 || score == 2) {
                    // A score that fits no group, such as 0 or a 5 on another theme, is not
                    // counted anywhere and shows up below as a missing low or middle option.
                    ++low;
                } else if (score == 3 || score == 4) {
                    ++middle;
                }
            }
            EXPECT_EQ(high, 1);
            EXPECT_EQ(low, 1);
            EXPECT_EQ(middle, 1);
            ++gates;
        }
    }
    for (int count : themeAt) {
        // Each position may be off an even third by a fifth of that third. For 1500 gates that
        // means more than 400 and fewer than 600.
        EXPECT_GT(count, gates / 3 - gates / 15);
        EXPECT_LT(count, gates / 3 + gates / 15);
    }
}

TEST_F(RunwayTest, AccessoryGateOfOnePieceThemesOffersTheFixedSet) {
    struct Row {
        Theme level;
        std::array<Theme, 3> themes;
        std::array<bool, 3> high;
    };
    // Each row lists the three themes in the order they appear on the sign. The one marked high is
    // the level's own theme, and it is not at the same position in every row.
    const Row table[] = {
        {Theme::和服, {Theme::女仆, Theme::和服, Theme::婚礼}, {false, true, false}},
        {Theme::圣诞, {Theme::圣诞, Theme::旗袍, Theme::韩式}, {true, false, false}},
        {Theme::服务员, {Theme::服务员, Theme::女仆, Theme::旗袍}, {true, false, false}},
        {Theme::巫师, {Theme::婚礼, Theme::巫师, Theme::和服}, {false, true, false}},
        {Theme::洛可可, {Theme::洛可可, Theme::和服, Theme::女仆}, {true, false, false}},
        {Theme::旗袍, {Theme::旗袍, Theme::和服, Theme::婚礼}, {true, false, false}},
        {Theme::红毯, {Theme::红毯, Theme::和服, Theme::旗袍}, {true, false, false}},
        {Theme::韩式, {Theme::巫师, Theme::女仆, Theme::韩式}, {false, false, true}},
        {Theme::婚礼, {Theme::婚礼, Theme::和服, Theme::巫师}, {true, false, false}},
        {Theme::女仆, {Theme::女仆, Theme::和服, Theme::巫师}, {true, false, false}},
    };
    LevelManager& lm = MakeDirector(38);
    for (const Row& row : table) {
        // Themes and positions must come out the same for every seed; only the scores may vary
        // within their pair.
        for (int seed = 0; seed < 10; ++seed) {
            engine::Random::Seed(static_cast<std::uint64_t>(seed));
            lm.level = static_cast<int>(row.level);
            // The accessory sign is the last of the four, so back() finds it; the check below
            // guards that.
            Sign* accessory = Build().back();
            ASSERT_EQ(accessory->部位, Slot::配饰);
            SCOPED_TRACE(Name(row.level));
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(accessory->title[i], row.themes[i]);
                EXPECT_EQ(accessory->Icon[i], accessory->Clothes.at(Name(row.themes[i])));
                const int score = accessory->Score[i];
                if (row.high[i]) {
                    EXPECT_TRUE(score == 5 || score == 6) << score;
                } else {
                    // Both other options score low here. There is no 3 or 4 as on the ordinary
                    // gates.
                    EXPECT_TRUE(score == 1 || score == 2) << score;
                }
            }
        }
    }
}

TEST_F(RunwayTest, AccessoryGateOfAnotherThemeKeepsItsAuthoredOptions) {
    // The sign is made by hand without a director, so SetTitle and SetIcon are called in the order
    // a gate needs: the theme first, then the options.
    auto& sign = scene.CreateObject("accessory").AddComponent<Sign>();
    sign.部位 = Slot::配饰;
    sign.Clothes = GameContent::SignClothes(Slot::配饰, art);
    sign.title = {Theme::朋克, Theme::休闲, Theme::海滩};
    // Empty icons make any change visible, since filling them from Clothes would put sprites in
    // their place.
    sign.Icon = {nullptr, nullptr, nullptr};
    sign.Score = {1, 3, 5};
    sign.SetTitle(Theme::街头);
    sign.SetIcon();
    EXPECT_EQ(sign.title, (std::vector<Theme>{Theme::朋克, Theme::休闲, Theme::海滩}));
    EXPECT_EQ(sign.Icon, (std::vector<const engine::Sprite*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(sign.Score, (std::vector<int>{1, 3, 5}));
}

TEST_F(RunwayTest, SignsLineUpAlongNegativeWorldZWhateverTheStartRotation) {
    LevelManager& lm = MakeDirector(40);
    const Vec3 rotations[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {30, 45, 10}};
    for (const Vec3& euler : rotations) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        start->transform.SetEulerAngles(euler);
        const auto signs = Build();
        ASSERT_EQ(signs.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& t = signs[i]->transform();
            // The spacing runs along the world's axis and not the start object's, so sign 3 stands
            // at z = 50 - 30 = 20 for every rotation in the list.
            const Vec3 expected = Vec3{1, 2, 50} - Vec3{0, 0, 10.0f * static_cast<float>(i)};
            EXPECT_NEAR(engine::Distance(t.Position(), expected), 0, 1e-4f) << "sign " << i;
            // The rotation does follow the start object, although the direction of the line does
            // not.
            EXPECT_LT(engine::Angle(t.Rotation(), start->transform.Rotation()), 0.01f);
            EXPECT_EQ(signs[i]->gameObject().Parent(), nullptr);
        }
        // The expected positions are worked out with a spacing of 10, so the next rotation starts
        // from that value again.
        lm.SignOffset = 10;
    }
}

TEST_F(RunwayTest, GroundsSkyAndPropsFollowTheRecord) {
    LevelManager& lm = MakeDirector(40);
    // Collects the materials of the land itself, its active child and its inactive child, in that
    // order. Passing true is what brings in the inactive one.
    const auto materialsOf = [](engine::GameObject* land) {
        std::vector<const engine::Material*> out;
        std::vector<engine::MeshRenderer*> renderers;
        land->GetComponentsInChildren(renderers, true);
        for (auto* r : renderers) out.push_back(r->material);
        return out;
    };

    lm.level = 0;  // no ground material, no props
    Build();
    EXPECT_EQ(materialsOf(lm.Land1),
              (std::vector<const engine::Material*>{&ground, &ground, &authoredLook}))
        << "the inactive part keeps its look";
    EXPECT_EQ(materialsOf(lm.Land2),
              (std::vector<const engine::Material*>{&ground, &ground, &authoredLook}));
    EXPECT_EQ(engine::RenderSettings::skybox, &sky);
    EXPECT_FALSE(props->ActiveSelf());

    // The record's own ground material takes the place of the default, and its flag switches on
    // the props stored under the theme's name.
    lm.levels[25].地面材质 = &own;  // 海滩
    lm.levels[25].场景道具 = true;
    lm.level = 25;
    Build();
    EXPECT_EQ(materialsOf(lm.Land2),
              (std::vector<const engine::Material*>{&own, &own, &authoredLook}));
    EXPECT_TRUE(props->ActiveSelf());
    EXPECT_EQ(lm.当前场景道具, props);
    // The skybox is a static pointer to a member of this fixture, so it is cleared before the
    // material is destroyed.
    engine::RenderSettings::skybox = nullptr;
}

TEST_F(RunwayTest, SeededBuildsRepeatAndFollowTheDrawOrder) {
    LevelManager& lm = MakeDirector(40);
    lm.level = 3;  // 冬天
    // Puts a build into one flat list, theme then score for each option, 4 x 3 x 2 = 24 numbers,
    // so two builds can be compared as a whole.
    const auto options = [&] {
        std::vector<int> out;
        for (Sign* s : Build())
            for (std::size_t i = 0; i < 3; ++i)
                out.insert(out.end(), {static_cast<int>(s->title[i]), s->Score[i]});
        return out;
    };
    engine::Random::Seed(42);
    const auto first = options();
    engine::Random::Seed(42);
    EXPECT_EQ(options(), first);

    // The first two draws of a build: the level theme's position, then its score.
    engine::Random::Seed(99);
    // The upper bound is not included: the position is 0, 1 or 2 and the score 5 or 6.
    const int position = engine::Random::Range(0, 3);
    const int score = engine::Random::Range(5, 7);
    // Seeding again makes the build start from the same two draws. Level 3 has its record, so no
    // draw is spent on choosing the level; a new draw placed earlier in the build would shift both
    // values.
    engine::Random::Seed(99);
    Sign* head = Build().front();
    EXPECT_EQ(head->title[static_cast<std::size_t>(position)], Theme::冬天);
    EXPECT_EQ(head->Score[static_cast<std::size_t>(position)], score);
}

TEST_F(RunwayTest, TooFewThemesInClothesIsAnErrorNotEndlessRecursion) {
    // A gate shows three different themes, so one or two entries in Clothes can never fill it.
    const std::vector<std::vector<Theme>> tooFew = {{Theme::街头}, {Theme::街头, Theme::朋克}};
    for (const auto& themes : tooFew) {
        auto& sign = scene.CreateObject("sign").AddComponent<Sign>();
        sign.部位 = Slot::头部;
        for (Theme t : themes) sign.Clothes[Name(t)] = art.FindSprite("icon_" + Name(t));
        sign.SetTitle(Theme::街头);
        try {
            sign.SetIcon();
            ADD_FAILURE() << "expected an authoring error";
        } catch (const std::runtime_error& e) {
            // The message has to name the field that was filled in wrongly, so the error can be
            // traced to the template.
            EXPECT_NE(std::string(e.what()).find("Clothes"), std::string::npos) << e.what();
        }
    }

    // Three other themes keep the redraws short. (With two, the redraws branch as often as
    // they end, and the depth bound trips in a few percent of draws.)
    auto& sign = scene.CreateObject("sign").AddComponent<Sign>();
    sign.部位 = Slot::脚部;
    for (Theme t : {Theme::街头, Theme::朋克, Theme::海滩, Theme::乐队})
        sign.Clothes[Name(t)] = art.FindSprite("icon_" + Name(t));
    sign.SetTitle(Theme::街头);
    // SetIcon runs again and again on the same sign, without a new SetTitle in between, and has to
    // find three valid themes each time.
    for (int seed = 0; seed < 2000; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        ASSERT_NO_THROW(sign.SetIcon()) << "seed " << seed;
        for (Theme t : sign.title) EXPECT_TRUE(sign.Clothes.count(Name(t)));
    }
}

TEST_F(RunwayTest, FirstFrameLoadsTheStoredLevelAndBuildsIt) {
    // The file must be written and loaded before the first frame, because that is when the level
    // is read from the preferences.
    ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PrefsPath(), R"({"int":{"Level":7}})"));
    platform::PreferenceStore::Global().Load(platform::PrefsPath());
    LevelManager& lm = MakeDirector(40, true);
    // No build is asked for here. The first tick alone has to load the level and then build the
    // runway from it.
    scene.Tick(kStep);
    EXPECT_EQ(lm.level, 7);
    EXPECT_EQ(lm.currenLevel, 7);
    EXPECT_EQ(scene.FindObjectsOfType<Sign>().size(), 4u);
}

TEST_F(RunwayTest, ABadTemplateStopsOnlyTheBuildWithAnError) {
    LevelManager& lm = MakeDirector(40);
    for (auto& t : lm.Signs) {
        // The original function is copied first and captured by value. A reference to t.build
        // would make the new function call itself.
        auto build = t.build;
        t.build = [build](engine::GameObject& root) {
            build(root);
            // Leaves the sign a single theme after its normal setup, which is too few for three
            // options and makes the build fail.
            root.GetComponent<Sign>()->Clothes = {{"街头", nullptr}};
        };
    }
    scene.Tick(kStep);
    // The failure must end up in the log and not leave Tick as an exception, which would end the
    // test here.
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "Clothes"));
    scene.Tick(kStep);
    EXPECT_EQ(scene.FrameCount(), 2) << "the frame loop goes on";
}
