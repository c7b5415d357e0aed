#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// The record kept in the save file. Every member starts absent: a member the file does
// not have leaves the matching field of the stores as it was authored.
struct Save {
    std::optional<std::vector<std::string>> 主题框;
    std::optional<std::vector<std::string>> 部件;
    std::optional<int> 解锁序号;
    std::optional<std::vector<float>> 解锁进度;
    std::optional<std::map<std::string, bool>> 红色;
};
