/*
 * Checks the fixed vocabulary of clothing themes and body slots, and the item keys made by joining
 * one of each with an underscore. An enum value doubles as the index of its name, so tables pin
 * number and name side by side. Building, splitting and accessory detection then lean on those
 * names, and splitting a key back works because no name contains the separator. The last tests
 * cover the defaults of a Level, the errors for values outside the enums, and the order of the
 * Level fields.
 */
#include "game/data/TitleEunm.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <type_traits>

#include "game/data/Level.hpp"

namespace {

using game::Level;
using game::TitleEunm;
using Theme = TitleEunm::衣服主题;
using Slot = TitleEunm::服装部位;

static_assert(std::is_base_of_v<engine::Component, TitleEunm>);
static_assert(!std::is_constructible_v<TitleEunm>, "only the scene's controllers derive from it");
static_assert(sizeof(Theme) == 4 && sizeof(Slot) == 4);

TEST(TitleEunm, EveryThemeNameMatchesItsValue) {
    const std::tuple<Theme, int, const char*> themes[] = {
        {Theme::街头, 0, "街头"},      {Theme::游乐园, 1, "游乐园"},
        {Theme::暴走族, 2, "暴走族"},  {Theme::冬天, 3, "冬天"},
        {Theme::机车, 4, "机车"},      {Theme::学生, 5, "学生"},
        {Theme::教师, 6, "教师"},      {Theme::休闲, 7, "休闲"},
        {Theme::下雨, 8, "下雨"},      {Theme::商务, 9, "商务"},
        {Theme::篮球, 10, "篮球"},     {Theme::时尚, 11, "时尚"},
        {Theme::乐队, 12, "乐队"},     {Theme::异域, 13, "异域"},
        {Theme::乡村, 14, "乡村"},     {Theme::万圣节, 15, "万圣节"},
        {Theme::巫师, 16, "巫师"},     {Theme::女仆, 17, "女仆"},
        {Theme::工人, 18, "工人"},     {Theme::皇室, 19, "皇室"},
        {Theme::红毯, 20, "红毯"},     {Theme::韩式, 21, "韩式"},
        {Theme::和服, 22, "和服"},     {Theme::圣诞, 23, "圣诞"},
        {Theme::巡礼, 24, "巡礼"},     {Theme::海滩, 25, "海滩"},
        {Theme::旗袍, 26, "旗袍"},     {Theme::婚礼, 27, "婚礼"},
        {Theme::警察, 28, "警察"},     {Theme::艺术家, 29, "艺术家"},
        {Theme::朋克, 30, "朋克"},     {Theme::服务员, 31, "服务员"},
        {Theme::空姐, 32, "空姐"},     {Theme::洛可可, 33, "洛可可"},
        {Theme::印度, 34, "印度"},     {Theme::泰国, 35, "泰国"},
        {Theme::女战士, 36, "女战士"}, {Theme::鱿鱼游戏, 37, "鱿鱼游戏"},
    };
    // This has to stop the test on a mismatch, because the loop below indexes the name list with
    // the table's values and a shorter list would be read past its end.
    ASSERT_EQ(TitleEunm::ThemeNames().size(), std::size(themes));
    for (const auto& [theme, value, name] : themes) {
        EXPECT_EQ(static_cast<int>(theme), value) << name;
        EXPECT_EQ(TitleEunm::ThemeName(theme), name) << value;
        // ThemeName and the raw list are checked separately, since other code may index the list
        // with the enum number directly.
        EXPECT_EQ(TitleEunm::ThemeNames()[value], name) << value;
    }

    const std::tuple<Slot, int, const char*> slots[] = {
        {Slot::头部, 0, "头部"}, {Slot::衣物, 1, "衣物"}, {Slot::下装, 2, "下装"},
        {Slot::脚部, 3, "脚部"}, {Slot::配饰, 4, "配饰"},
    };
    ASSERT_EQ(TitleEunm::SlotNames().size(), std::size(slots));
    for (const auto& [slot, value, name] : slots) {
        EXPECT_EQ(static_cast<int>(slot), value) << name;
        EXPECT_EQ(TitleEunm::SlotName(slot), name) << value;
    }
}

TEST(TitleEunm, NamesAreDistinctAndFreeOfUnderscores) {
    // One set serves both lists, so a word used as a theme and again as a slot fails just like a
    // repeat within one list.
    std::set<std::string> seen;
    for (const auto* names : {&TitleEunm::ThemeNames(), &TitleEunm::SlotNames()}) {
        for (const std::string& name : *names) {
            EXPECT_TRUE(seen.insert(name).second) << name;
            // The underscore separates theme from slot in a key. A name containing one would split
            // into three pieces and no longer be recognised.
            EXPECT_EQ(name.find('_'), std::string::npos) << name;
            EXPECT_FALSE(name.empty());
        }
    }
}

TEST(TitleEunm, LastThemeHeadKeyAndItsSplit) {
    // 37 is the last theme and 0 the first slot, so this key covers both ends of the two enums.
    const std::string key = TitleEunm::ItemKey(static_cast<Theme>(37), static_cast<Slot>(0));
    EXPECT_EQ(key, "鱿鱼游戏_头部");
    EXPECT_EQ(TitleEunm::SplitItemKey(key), (std::vector<std::string>{"鱿鱼游戏", "头部"}));
}

TEST(TitleEunm, EveryItemKeySplitsBackIntoItsThemeAndSlot) {
    // Walks 38 themes by 5 slots, 190 keys in all, going through the enum numbers rather than the
    // names.
    for (int t = 0; t < static_cast<int>(TitleEunm::ThemeNames().size()); ++t) {
        for (int s = 0; s < static_cast<int>(TitleEunm::SlotNames().size()); ++s) {
            const auto pieces = TitleEunm::SplitItemKey(
                TitleEunm::ItemKey(static_cast<Theme>(t), static_cast<Slot>(s)));
            // Stops here on a wrong count, because the next two lines index both pieces.
            ASSERT_EQ(pieces.size(), 2u);
            EXPECT_EQ(pieces[0], TitleEunm::ThemeNames()[t]);
            EXPECT_EQ(pieces[1], TitleEunm::SlotNames()[s]);
        }
    }
}

// Only exactly two pieces with 配饰 second make an accessory; these never do.
TEST(TitleEunm, OtherStringsDoNotSplitIntoTwoPieces) {
    // Two adjacent underscores give an empty middle piece instead of being merged, which makes
    // three pieces. Text without an underscore comes back whole as one piece.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"街头_配饰_2", {"街头", "配饰", "2"}},
        {"街头__配饰", {"街头", "", "配饰"}},
        {"Body", {"Body"}},
        {"", {""}},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(TitleEunm::SplitItemKey(text), pieces) << text;
    // Empty pieces are kept, so a leading underscore still counts as two.
    EXPECT_EQ(TitleEunm::SplitItemKey("_配饰"), (std::vector<std::string>{"", "配饰"}));
}

TEST(TitleEunm, AccessoryIsExactlyTwoPiecesWithTheAccessorySlotSecond) {
    // "_配饰" splits into an empty piece and 配饰, which is two pieces with the right second one, so
    // it counts. "街头_配饰_" ends in a separator, which adds a third, empty piece, so it does not.
    const std::pair<const char*, bool> cases[] = {
        {"街头_配饰", true},    {"_配饰", true},       {"街头_头部", false},
        {"街头_配饰_2", false}, {"街头__配饰", false}, {"配饰", false},
        {"街头_配饰x", false},  {"街头_配饰_", false}, {"", false},
    };
    for (const auto& [text, accessory] : cases) {
        EXPECT_EQ(TitleEunm::IsAccessory(text), accessory) << text;
        // The expected answer is derived a second time from the split, so IsAccessory and
        // SplitItemKey cannot drift apart. The size test comes first to keep pieces[1] in range.
        const auto pieces = TitleEunm::SplitItemKey(text);
        EXPECT_EQ(pieces.size() == 2 && pieces[1] == "配饰", accessory) << text;
    }
}

TEST(TitleEunm, UnwrittenThemeIsStreet) {
    // Empty braces set the enum to zero, and zero is 街头.
    Theme unwritten{};
    EXPECT_EQ(TitleEunm::ThemeName(unwritten), "街头");
    // A const aggregate without an initializer compiles only if its members bring their own
    // defaults, so this line also demands that Level keeps them.
    const Level level;
    EXPECT_EQ(TitleEunm::ThemeName(level.LevelTitles), "街头");
    EXPECT_EQ(level.地面材质, nullptr);  // the director falls back to its default ground
    EXPECT_FALSE(level.场景道具);
    EXPECT_FALSE(level.整装);
}

TEST(TitleEunm, ValuesOutsideTheEnumerationFailLoudly) {
    // 38 is one past the last theme. The negative value checks that the lower end is guarded too,
    // instead of indexing in front of the list.
    EXPECT_THROW(TitleEunm::ThemeName(static_cast<Theme>(38)), std::out_of_range);
    EXPECT_THROW(TitleEunm::ThemeName(static_cast<Theme>(-1)), std::out_of_range);
    EXPECT_THROW(TitleEunm::SlotName(static_cast<Slot>(5)), std::out_of_range);
}

TEST(TitleEunm, LevelFieldsInAuthoredOrder) {
    // The level stores the addresses of these locals, so they are declared before it and outlive
    // it.
    engine::Material ground;
    engine::Material sky;
    sky.name = "sky_test";
    engine::Sprite icon;
    // Designated initializers must follow declaration order, so this pins the layout.
    const Level level{.整装 = true,
                      .LevelTitles = Theme::和服,
                      .LevelIcons = &icon,
                      .地面材质 = &ground,
                      .场景道具 = true,
                      .天空盒 = &sky};
    EXPECT_EQ(TitleEunm::ThemeName(level.LevelTitles), "和服");
    EXPECT_EQ(level.天空盒->name, "sky_test");
}

}  // namespace
