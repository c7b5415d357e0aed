/*
 * Offers one unlocked piece and settles what becomes of it. Init must run first, since it stores
 * the sprite and the split key that AddCloth insists on. Free (after a video) and Diamond (after
 * paying) both end in AddCloth, which records the piece; LoseIt resets it instead. Either way
 * ClothManager is then asked for the next one.
 */
#include "game/meta/NewUnlocked.hpp"

#include <stdexcept>

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Required.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/TrackingProxy.hpp"

namespace {

DataManager& Data() {
    return engine::Required(DataManager::instance, "NewUnlocked", "DataManager");
}

ClothManager& Cloth() {
    return engine::Required(ClothManager::instance, "NewUnlocked", "ClothManager");
}

float CurrentPrice() {
    ClothManager& cloth = Cloth();
    return cloth.解锁金钱.at(static_cast<std::size_t>(cloth.当前解锁服装序号));
}

}  // namespace

void NewUnlocked::Init(const engine::Sprite* s, float f) {
    if (!s) throw std::runtime_error("NewUnlocked: no piece to show");
    name = game::TitleEunm::SplitItemKey(s->name);
    if (Icon) Icon->sprite = s;
    if (money) money->text = FloatText(f);
    // The label shows the price passed in, while this check and Diamond read the price from
    // ClothManager's list.
    if (buy && Data().钻石 < CurrentPrice()) buy->interactable = false;
    FollowVideo();
}

void NewUnlocked::FollowVideo() {
    if (rvButton) rvButton->interactable = AdManager::IsRvReady();
}

void NewUnlocked::Free() {
    const std::string value = FormatText("count : {0},type:cc", IntText(Data().LevelStart));
    TrackingProxy::Track("Rv Button", value);
    if (!AdManager::IsRvReady()) return;
    AdManager::MuteAllSounds(true);
    TrackingProxy::Track("Show Ad Rv", value);
    // The popup may be gone when the video ends, so the callback tests this reference before
    // touching it. Sound comes back before that test, or it would stay muted.
    engine::Ref<NewUnlocked> self(this);
    AdManager::ShowRv([self] {
        AdManager::MuteAllSounds(false);
        if (!self) return;
        self->AddCloth();
        if (auto* popup = self->gameObject().GetComponent<engine::Popup>()) popup->Close();
    });
}

bool NewUnlocked::Diamond() {
    DataManager& data = Data();
    const float price = CurrentPrice();
    // A balance equal to the price is enough: 300 diamonds buy a 300 piece and leave 0.
    if (data.钻石 < price) return false;
    data.钻石 -= price;
    AddCloth();
    return true;
}

void NewUnlocked::LoseIt() {
    Cloth().ResetCloth();
    Cloth().ShowNext();
}

void NewUnlocked::AddCloth() {
    if (!Icon || !Icon->sprite || name.empty())
        throw std::runtime_error("NewUnlocked: no piece to record");
    Cloth().Record(Icon->sprite->name);
    Cloth().ShowNext();
}
