#include "game/meta/Spin.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Required.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/match/GameManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/LabelText.hpp"
#include "game/services/Labels.hpp"
#include "game/services/TrackingProxy.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

template <class T>
T& Required(T* p, const char* what) {
    return engine::Required(p, "Spin", what);
}

}  // namespace

// Takes the first row whose lastDraw is not below the draw, so the table must stay sorted by
// lastDraw. A draw of 5 gives row 0, 6 gives row 1, and anything above 100 falls to the last row.
std::size_t Spin::PrizeIndex(int draw) {
    for (std::size_t i = 0; i < kPrizes.size(); ++i)
        if (draw <= kPrizes[i].lastDraw) return i;
    return kPrizes.size() - 1;
}

void Spin::Init() {
    auto& prefs = platform::PreferenceStore::Global();
    rollCount = StoredCount(prefs, kRollKey);
    // Only an edited file holds more: the counter never passes 2 between rolls.
    if (rollCount >= kForcedAfter) {
        platform::LogWarning("Spin: the stored roll count " + std::to_string(rollCount) +
                             " is out of range; it reads as 0");
        rollCount = 0;
    }
    FollowVideo();
    if (timesText)
        timesText->text = LabelWithNumber(labels::kSpinsToOutfit, "Spins to a sure outfit: {0}",
                                          kForcedAfter - rollCount);
}

void Spin::SpinRoll() {
    const std::string value =
        FormatText("count : {0},type:spin",
                   IntText(Required(DataManager::instance, "DataManager").LevelStart));
    TrackingProxy::Track("Rv Button", value);
    TrackingProxy::Track("Show Ad Rv", value);
    AdManager::MuteAllSounds(true);
    engine::Ref<Spin> self(this);
    AdManager::ShowRv(
        [self] {
            AdManager::MuteAllSounds(false);
            if (!self) return;
            self->Roll();
            if (self->roll) self->roll->gameObject().SetActive(false);
        },
        // No video played: nothing else will give the sound back.
        [] { AdManager::MuteAllSounds(false); });
}

void Spin::Roll() {
    Roll(engine::Random::Range(1, 101));
}

void Spin::Roll(int draw) {
    if (sprites.size() < kPrizes.size())
        throw std::runtime_error("Spin: the wheel needs " + std::to_string(kPrizes.size()) +
                                 " prize pictures, it has " + std::to_string(sprites.size()));
    rollCount = SaturatingAdd(rollCount, 1);
    std::size_t prize = PrizeIndex(draw);
    if (rollCount >= kForcedAfter) prize = 0;  // two rolls without a piece: this one is sure
    if (kPrizes[prize].diamonds == 0) {
        rollCount = 0;
        ClothManager& cloth = Required(ClothManager::instance, "ClothManager");
        if (!cloth.HasUntouched()) {
            platform::LogWarning(
                "Spin: every outfit piece is already touched; the outfit prize pays " +
                std::to_string(kPrizes[kTopDiamonds].diamonds) + " diamonds instead");
            prize = kTopDiamonds;
        }
    }
    result = kPrizes[prize].angle;
    resultS = sprites[prize];
    diamonds_ = kPrizes[prize].diamonds;
    isCloth = diamonds_ == 0;
    if (!isCloth)
        Required(GameManager::instance, "GameManager").spinReward = static_cast<float>(diamonds_);
    isRoll = true;
    undelivered_ = true;
    platform::PreferenceStore::Global().SetInt(kRollKey, rollCount);
    StartSequence(RollEnd());
    if (closeButton) closeButton->SetActive(false);
}

engine::Sequence Spin::RollEnd() {
    co_await engine::Wait(rollTime);
    isend = true;
}

void Spin::Advance(float step) {
    rSpeed += step;
    if (rSpeed >= 360.0f) rSpeed -= 360.0f;
    if (spin) spin->transform.SetLocalEulerAngles({0, 0, rSpeed});
}

// Per frame, not per second: the game runs fixed 1/60 s steps in every mode, so a
// window and a headless run stop at the same angle.
void Spin::FollowVideo() {
    if (roll) roll->interactable = AdManager::IsRvReady();
}

void Spin::Update() {
    // A video may load, or be used up, while the wheel is up (a used roll is hidden).
    FollowVideo();
    if (!isRoll) return;
    if (!isend) {
        Advance(r);
        return;
    }
    if (r >= 1.0f) r -= kSlowdown;
    Advance(r);
    // Below one degree a frame the wheel cannot step over the two-degree window.
    if (r <= 1.0f && rSpeed >= result - 1.0f && rSpeed <= result + 1.0f) {
        isRoll = false;
        Invoke([this] { end(); }, kEndDelay);
    }
}

void Spin::end() {
    MainMenu* menu = engine::FindObjectOfType<MainMenu>();
    if (!menu) throw std::runtime_error("Spin: there is no main menu to take the prize");
    menu->getSpin(resultS, &Required(midPosition, "midPosition"), isCloth);
    undelivered_ = false;
    if (auto* popup = gameObject().GetComponent<engine::Popup>()) popup->Close();
}

void Spin::OnDisable() {
    // The roll counter is already stored; this keeps the progress with it.
    if (DataManager::instance) DataManager::instance->Save();
}
