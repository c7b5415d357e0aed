#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// Scopes the theme and slot vocabulary for the controllers that derive from it (the
// level director and the gate signs). The enumerators' names are data: they become
// dictionary keys, picture names, localization labels and saved strings, so they must
// never be renamed.
class TitleEunm : public engine::Component {
  public:
    // Fashion theme. The numbers are stored in level records and sign option lists.
    enum class 衣服主题 : std::int32_t {
        街头 = 0,
        游乐园 = 1,
        暴走族 = 2,
        冬天 = 3,
        机车 = 4,
        学生 = 5,
        教师 = 6,
        休闲 = 7,
        下雨 = 8,
        商务 = 9,
        篮球 = 10,
        时尚 = 11,
        乐队 = 12,
        异域 = 13,
        乡村 = 14,
        万圣节 = 15,
        巫师 = 16,
        女仆 = 17,
        工人 = 18,
        皇室 = 19,
        红毯 = 20,
        韩式 = 21,
        和服 = 22,
        圣诞 = 23,
        巡礼 = 24,
        海滩 = 25,
        旗袍 = 26,
        婚礼 = 27,
        警察 = 28,
        艺术家 = 29,
        朋克 = 30,
        服务员 = 31,
        空姐 = 32,
        洛可可 = 33,
        印度 = 34,
        泰国 = 35,
        女战士 = 36,
        鱿鱼游戏 = 37,
    };

    // Body slot of one outfit piece.
    enum class 服装部位 : std::int32_t { 头部 = 0, 衣物 = 1, 下装 = 2, 脚部 = 3, 配饰 = 4 };

    // The enumerator's identifier text, e.g. "街头". A value outside the enumeration is
    // an authoring error and throws std::out_of_range.
    static const std::string& ThemeName(衣服主题 theme);
    static const std::string& SlotName(服装部位 slot);

    // Every theme name in value order; its size is the number of themes random draws use.
    static const std::vector<std::string>& ThemeNames();
    static const std::vector<std::string>& SlotNames();

    // The name of one outfit piece: theme name, "_", slot name ("街头_衣物").
    static std::string ItemKey(衣服主题 theme, 服装部位 slot);

    // The pieces of `key` between underscores. An item key gives exactly two (theme,
    // slot); anything else gives another count, which callers read as "not a piece".
    static std::vector<std::string> SplitItemKey(std::string_view key);
    // True when `key` splits into exactly two pieces, the second 配饰 (without building
    // the pieces: the contestants check every piece they wear).
    static bool IsAccessory(std::string_view key);

  protected:
    TitleEunm() = default;
};

}  // namespace game
