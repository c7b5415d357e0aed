#pragma once
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One theme's button in the fitting room: its icon and name, how many of its four
// pieces are unlocked, and a red marker while some of them were never looked at.
class RoomButton final : public engine::Component {
  public:
    // The count, "/" and 4.
    engine::Text* Current = nullptr;
    engine::Image* Icon = nullptr;
    std::string 主题;
    engine::GameObject* red = nullptr;
    bool isNew = false;
    // The theme's name in the player's language.
    engine::Text* title = nullptr;

    // Icon `s`, count `i`, theme `name`; the marker as the wardrobe holds it.
    void Init(const engine::Sprite* s, int i, const std::string& name);
    // Dresses the mannequin in this theme.
    void OnClick();
    // Clears the marker, here and in the wardrobe, and saves.
    void NoNew();
    void New();
};
