/*
 * Fills one theme's button in the fitting room and ties its red marker to ClothManager's 红色 map.
 * Init comes first, because OnClick and NoNew work on the theme name it stores.
 */
#include "game/meta/RoomButton.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Required.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/FittingRoom.hpp"
#include "game/services/LanguageRepo.hpp"

void RoomButton::Init(const engine::Sprite* s, int i, const std::string& name) {
    if (Icon) Icon->sprite = s;
    // Progress out of four pieces: an i of 3 reads "3/4".
    if (Current) Current->text = IntText(i) + "/" + IntText(4);
    主题 = name;
    if (title) {
        // Theme names are their own labels; one missing from the table shows as it is.
        const std::string shown = LanguageRepo::GetTextByLabel(name, name);
        title->text = shown.empty() ? name : shown;
    }
    const auto& markers =
        engine::Required(ClothManager::instance, "RoomButton", "ClothManager").红色;
    // A theme without an entry counts as not new.
    auto marker = markers.find(name);
    isNew = marker != markers.end() && marker->second;
    if (red) red->SetActive(isNew);
}

void RoomButton::OnClick() {
    FittingRoom* room = gameObject().GetComponentInParent<FittingRoom>();
    if (!room) throw std::runtime_error("RoomButton: no fitting room above the button");
    room->FourDress(FittingRoom::IsFullOutfit(主题), 主题);
}

// Clears the marker on the button first, then in the shared map, so that a later Init does not
// bring it back.
void RoomButton::NoNew() {
    if (red) red->SetActive(false);
    isNew = false;
    auto& markers = engine::Required(ClothManager::instance, "RoomButton", "ClothManager").红色;
    auto marker = markers.find(主题);
    // A theme seen before keeps its file as it was: nothing to save.
    if (marker == markers.end() || !marker->second) return;
    marker->second = false;
    engine::Required(DataManager::instance, "RoomButton", "DataManager").Save();
}

// Changes this button alone: the map is untouched and nothing is saved, so the next Init goes by
// the map again.
void RoomButton::New() {
    if (red) red->SetActive(true);
    isNew = true;
}
