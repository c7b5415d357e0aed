/*
 * Offers one wardrobe piece in exchange for a rewarded video. Init asks the wardrobe to pick and
 * show a piece, and Cliam plays the video, whose reward grants that piece, saves, refreshes the
 * main menu and closes the popup. The two steps are linked by the index r, where a negative value
 * means there is nothing to claim.
 */
#include "game/meta/SpecialOffer.hpp"

#include <string>

#include "engine/core/Required.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/TrackingProxy.hpp"
#include "platform/Log.hpp"

namespace {

DataManager& Data() {
    return engine::Required(DataManager::instance, "SpecialOffer", "DataManager");
}

ClothManager& Cloth() {
    return engine::Required(ClothManager::instance, "SpecialOffer", "ClothManager");
}

// The popup component may sit on an ancestor, so the search starts at the object itself and climbs
// parent by parent.
engine::Popup* PopupOf(engine::GameObject& o) {
    for (engine::GameObject* p = &o; p; p = p->Parent())
        if (auto* popup = p->GetComponent<engine::Popup>()) return popup;
    return nullptr;
}

}  // namespace

void SpecialOffer::Init() {
    // Cleared before the wardrobe is asked, so an earlier index does not outlive a failed pick.
    r = -1;
    if (!Cloth().OfferCloth(*this)) {
        // Spawned and gone in the same frame: the player never sees an empty offer.
        platform::LogInfo("SpecialOffer: closed at once, no untouched piece is left to offer");
        scene().Destroy(&gameObject());
        return;
    }
    TrackingProxy::Track("ShowSpecialOffer", FormatText("count : {0}", IntText(Data().LevelStart)));
}

void SpecialOffer::Cliam() {
    if (r < 0) {
        platform::LogWarning("SpecialOffer: nothing is offered to claim");
        return;
    }
    const std::string value =
        FormatText("count : {0},type:SpecialOffer", IntText(Data().LevelStart));
    TrackingProxy::Track("Rv Button", value);
    TrackingProxy::Track("Show Ad Rv", value);
    AdManager::MuteAllSounds(true);
    // The piece shown is the piece granted, whatever happens to its progress meanwhile.
    const int piece = r;
    engine::Ref<SpecialOffer> self(this);
    AdManager::ShowRv(
        [self, piece] {
            AdManager::MuteAllSounds(false);
            Cloth().rewardCloth(piece);
            Data().Save();
            MainMenu* menu = engine::FindObjectOfType<MainMenu>(true);
            engine::Required(menu, "SpecialOffer", "the main menu").greenfresh();
            // The grant and the save are done before this test, so the reward counts even if the
            // popup is already gone.
            if (!self) return;
            if (engine::Popup* popup = PopupOf(self->gameObject())) popup->Close();
        },
        // No video after all: the sounds come back and the offer stays open.
        [] { AdManager::MuteAllSounds(false); });
}
