/*
 * Builds the theme buttons and shows a chosen theme on the mannequin and its slot cards. Init
 * reads the unlocked themes from DataManager and makes the buttons, and Delet clears them; Init
 * itself removes nothing, so Delet has to run between two openings. FourDress clears the
 * mannequin, picks which cards to show and calls Fill per slot, which looks the piece up by its
 * key and updates card and mannequin together.
 */
#include "game/meta/FittingRoom.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Required.hpp"
#include "engine/ui/Image.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/ModelContorller.hpp"
#include "game/meta/MouseOrbitDemo.hpp"
#include "game/meta/RoomButton.hpp"

namespace {

constexpr std::array<std::string_view, 10> kFullOutfits = {
    "和服", "圣诞", "红毯", "洛可可", "旗袍", "服务员", "巫师", "韩式", "婚礼", "女仆"};

engine::GameObject& Card(engine::GameObject* card, const char* field) {
    return engine::Required(card, "FittingRoom", field);
}

void Show(engine::GameObject* card, const char* field, bool shown) {
    Card(card, field).SetActive(shown);
}

}  // namespace

bool FittingRoom::IsFullOutfit(const std::string& theme) {
    return std::find(kFullOutfits.begin(), kFullOutfits.end(), theme) != kFullOutfits.end();
}

void FittingRoom::Init() {
    if (orbit) orbit->ResetAngles();
    DataManager& data = engine::Required(DataManager::instance, "FittingRoom", "DataManager");
    engine::GameObject& content = engine::Required(Content, "FittingRoom", "Content");
    std::string missing;
    for (const std::string& theme : data.主题框) {
        auto icon = 主题图标.find(theme);
        if (icon == 主题图标.end()) {
            // The error waits until the buttons are counted, so Nocloth is set even when an icon
            // is missing: if the second of three themes has none, one button is built, Nocloth is
            // hidden, and then the throw follows.
            missing = theme;
            break;
        }
        engine::GameObject& button = engine::Instantiate(RoomButton, &content);
        // Inside this class RoomButton is the template member, so the component type needs the
        // leading ::.
        auto* controller = button.GetComponent<::RoomButton>();
        if (!controller)
            throw std::runtime_error("FittingRoom: the theme button has no RoomButton");
        controller->Init(icon->second, data.returnCount(theme), theme);
    }
    // Buttons of an earlier opening may still be on their way out this frame.
    std::size_t buttons = 0;
    for (engine::GameObject* child : content.Children())
        if (!child->IsDestroying()) ++buttons;
    if (Nocloth) Nocloth->SetActive(buttons == 0);
    if (!missing.empty())
        throw std::out_of_range("FittingRoom: no icon for the theme \"" + missing + "\"");
}

void FittingRoom::Delet() {
    for (::RoomButton* button : scene().FindObjectsOfType<::RoomButton>(true))
        scene().Destroy(&button->gameObject());
}

void FittingRoom::Fill(engine::GameObject* card, const char* field, const std::string& theme,
                       const char* slot) {
    // Keys join theme and slot, as in "旗袍_脚部", and must match the entries of 部件 exactly; a slot
    // the theme has no piece for is therefore treated like a locked one.
    const std::string key = theme + "_" + slot;
    engine::GameObject& display = Card(card, field).Child(1);
    const auto& unlocked =
        engine::Required(DataManager::instance, "FittingRoom", "DataManager").部件;
    if (std::find(unlocked.begin(), unlocked.end(), key) == unlocked.end()) {
        display.SetActive(false);
        return;
    }
    display.SetActive(true);
    if (auto* picture = display.Child(0).GetComponent<engine::Image>())
        picture->sprite = engine::Required(ClothManager::instance, "FittingRoom", "ClothManager")
                              .returnCloth(key);
    engine::Required(ModelContorller::instance, "FittingRoom", "ModelContorller").Dress(key);
}

void FittingRoom::FourDress(bool b, const std::string& 主题) {
    ModelContorller& model =
        engine::Required(ModelContorller::instance, "FittingRoom", "ModelContorller");
    // The mannequin is cleared before any Fill, since Fill takes nothing off: a locked slot would
    // otherwise keep what the previous theme put there.
    model.DelectPeiShi();
    model.ResetPlayer();
    if (b) {
        Show(衣服, "衣服", false);
        Show(裤子, "裤子", false);
        Show(头发, "头发", true);
        Show(配饰, "配饰", true);
        Fill(配饰, "配饰", 主题, "配饰");
        Fill(头发, "头发", 主题, "头部");
        Show(鞋子, "鞋子", true);
        Fill(鞋子, "鞋子", 主题, "脚部");
        Show(整装, "整装", true);
        // The one-piece card uses the same 衣物 key as the top does in the other branch, so a
        // full-outfit theme needs no slot name of its own for it.
        Fill(整装, "整装", 主题, "衣物");
    } else {
        Show(配饰, "配饰", false);
        Show(衣服, "衣服", true);
        Fill(衣服, "衣服", 主题, "衣物");
        Show(裤子, "裤子", true);
        Fill(裤子, "裤子", 主题, "下装");
        Show(头发, "头发", true);
        Fill(头发, "头发", 主题, "头部");
        Show(鞋子, "鞋子", true);
        Fill(鞋子, "鞋子", 主题, "脚部");
        Show(整装, "整装", false);
    }
}

void FittingRoom::OnDisable() {
    // Not while the scene is taken down: the wardrobe may be gone already.
    if (!ClothManager::instance) return;
    if (MainMenu* menu = scene().FindObjectOfType<MainMenu>(true)) menu->greenfresh();
}
