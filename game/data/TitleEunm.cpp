/*
 * Maps themes and slots to their names, and joins or splits the item keys built from them. An enum
 * value is used directly as a position in its table, so reordering a table renames the values and
 * the keys made from them.
 */
#include "game/data/TitleEunm.hpp"

namespace game {

const std::vector<std::string>& TitleEunm::ThemeNames() {
    static const std::vector<std::string> names = {
        "街头", "游乐园", "暴走族", "冬天", "机车",   "学生",     "教师", "休闲",
        "下雨", "商务",   "篮球",   "时尚", "乐队",   "异域",     "乡村", "万圣节",
        "巫师", "女仆",   "工人",   "皇室", "红毯",   "韩式",     "和服", "圣诞",
        "巡礼", "海滩",   "旗袍",   "婚礼", "警察",   "艺术家",   "朋克", "服务员",
        "空姐", "洛可可", "印度",   "泰国", "女战士", "鱿鱼游戏",
    };
    return names;
}

const std::vector<std::string>& TitleEunm::SlotNames() {
    static const std::vector<std::string> names = {"头部", "衣物", "下装", "脚部", "配饰"};
    return names;
}

const std::string& TitleEunm::ThemeName(衣服主题 theme) {
    // A value outside the table makes at() throw std::out_of_range; a negative one does too, as it
    // becomes a huge index.
    return ThemeNames().at(static_cast<std::size_t>(static_cast<std::int32_t>(theme)));
}

const std::string& TitleEunm::SlotName(服装部位 slot) {
    return SlotNames().at(static_cast<std::size_t>(static_cast<std::int32_t>(slot)));
}

std::string TitleEunm::ItemKey(衣服主题 theme, 服装部位 slot) {
    // No name in the tables contains an underscore, so a key built here splits back into exactly
    // two pieces.
    return ThemeName(theme) + "_" + SlotName(slot);
}

std::vector<std::string> TitleEunm::SplitItemKey(std::string_view key) {
    std::vector<std::string> pieces;
    while (true) {
        const auto underscore = key.find('_');
        // Empty pieces are kept: "" gives one and "a_" gives "a" and "".
        pieces.emplace_back(key.substr(0, underscore));
        if (underscore == std::string_view::npos) return pieces;
        key.remove_prefix(underscore + 1);
    }
}

bool TitleEunm::IsAccessory(std::string_view key) {
    const auto underscore = key.find('_');
    if (underscore == std::string_view::npos) return false;
    const std::string_view slot = key.substr(underscore + 1);
    // A second underscore rules the key out, and the theme part isn't checked.
    return slot.find('_') == std::string_view::npos && slot == SlotName(服装部位::配饰);
}

}  // namespace game
