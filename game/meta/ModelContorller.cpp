/*
 * Puts on one more piece of clothing, first covering the base garment that its slot replaces.
 */
#include "game/meta/ModelContorller.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/data/TitleEunm.hpp"

void ModelContorller::Dress(const std::string& s) {
    engine::GameObject& piece = Piece(s);
    上一次点击 = &piece;
    const std::vector<std::string> parts = game::TitleEunm::SplitItemKey(s);
    // A key with fewer than two parts has no slot and covers nothing.
    const std::string slot = parts.size() >= 2 ? parts[1] : "";
    if (slot == "衣物")
        Cover(内衣, "内衣");
    else if (slot == "下装")
        Cover(内裤, "内裤");
    piece.SetActive(true);
}
