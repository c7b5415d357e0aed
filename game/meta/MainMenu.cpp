#include "game/meta/MainMenu.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Required.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/LabelText.hpp"
#include "game/services/Labels.hpp"
#include "game/services/TrackingProxy.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

// A missing singleton is an authoring error: it stops the operation with an error in the
// log instead of taking the game down.
template <class T>
T& Required(T* singleton, const char* name) {
    return engine::Required(singleton, "MainMenu", name);
}

// Where a UI object sits on the canvas, by its centre, as last laid out.
engine::UiPoint CentreOf(const engine::GameObject& o) {
    const auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) throw std::runtime_error("MainMenu: \"" + o.name + "\" is not on the canvas");
    const engine::UiRect& r = rect->CanvasRect();
    return {r.CenterX(), r.CenterY()};
}

}  // namespace

void MainMenu::Start() {
    Required(DataManager::instance, "DataManager").Load();
    // Set after the load, so an enable that comes before it does not fill the labels from unloaded
    // data.
    loaded_ = true;
    Init();
}

void MainMenu::OnEnable() {
    if (loaded_) Init();
}

void MainMenu::Init() {
    if (level)
        level->text = LabelWithNumber(
            labels::kLevel, "Level {0}",
            SaturatingAdd(Required(LevelManager::instance, "LevelManager").level, 1));
    DataManager& data = Required(DataManager::instance, "DataManager");
    if (钻石) 钻石->text = FloatText(data.钻石);
    auto& prefs = platform::PreferenceStore::Global();
    // Each Init counts as one opening. With SO at 3 and 2 stored, this one makes 3 and the offer
    // is due. While no video is ready the count is stored and keeps growing, so the offer comes at
    // the first opening that has one.
    specialCount = SaturatingAdd(StoredCount(prefs, "sc"), 1);
    if (specialCount >= data.SO && AdManager::IsRvReady()) {
        // The turn of the offer is used up even when it has nothing left to give.
        if (!Required(ClothManager::instance, "ClothManager").HasUntouched())
            platform::LogInfo("MainMenu: no special offer, every piece has been won or begun");
        else if (engine::Popup* offer = engine::PopupRegistry::Get("so"))
            offer->Show();
        specialCount = 0;
        prefs.SetInt("sc", 0);
    }
    prefs.SetInt("sc", specialCount);
    greenfresh();
}

void MainMenu::greenfresh() {
    if (!green) return;
    // Switched off first, so the marker goes out once no theme is new; a single new theme is
    // enough to light it again.
    green->SetActive(false);
    for (const auto& [theme, isNew] : Required(ClothManager::instance, "ClothManager").红色)
        if (isNew) green->SetActive(true);
}

void MainMenu::StartGame() {
    Required(CameraManager::instance, "CameraManager").isRun = true;
    DataManager& data = Required(DataManager::instance, "DataManager");
    // Raised before the report, so the count sent includes this start.
    data.LevelStart = SaturatingAdd(data.LevelStart, 1);
    TrackingProxy::Track("Level Start", FormatText("count : {0}", IntText(data.LevelStart)));
    data.LevelPlay = SaturatingAdd(data.LevelPlay, 1);
    // The first five plays are each reported, then every fifth: 5 and 10 are sent, 7 is not.
    if (data.LevelPlay < 6 || data.LevelPlay % 5 == 0)
        TrackingProxy::Track(FormatText("Level_Play_{0}", IntText(data.LevelPlay)), "");
}

void MainMenu::ShowVonu() {
    if (vonuSDK) vonuSDK->SetActive(true);
}

void MainMenu::Spin() {
    if (engine::Popup* wheel = engine::PopupRegistry::Get("Spin")) wheel->Show();
}

void MainMenu::getSpin(const engine::Sprite* s, engine::GameObject* gg, bool b) {
    // The target and the starting point are checked before anything is spawned or booked, so a
    // missing one leaves no stray picture and no debt.
    engine::Transform& target =
        engine::Required(b ? shellP : moneyP, "MainMenu", b ? "shellP" : "moneyP");
    engine::Required(gg, "MainMenu", "the prize's starting point");
    // CentreOf reads the last layout, so the canvas is laid out now; otherwise objects shown or
    // moved since then would give old positions.
    if (engine::UiRoot* ui = engine::UiRoot::Main()) ui->Layout();
    const engine::UiPoint from = CentreOf(*gg), to = CentreOf(target.gameObject());

    // Spawned where it starts, so its first sparks come out there.
    const engine::UiPoint centre = CentreOf(gameObject());
    // The canvas offset from the menu's centre is added to the menu's position: a centre at (500,
    // 900) and a start at (700, 600) give an offset of (200, -300).
    const engine::Vec3 start =
        gameObject().transform.Position() + engine::Vec3{from.x - centre.x, from.y - centre.y, 0};
    engine::GameObject& sparkle =
        engine::Instantiate(spinVFX, start, engine::Quat::Identity(), &gameObject());
    Fly(sparkle, from, to);

    engine::GameObject& prize = scene().CreateObject("prize", &gameObject());
    prize.AddComponent<engine::RectTransform>().Centered(kPrizeSize, kPrizeSize);
    prize.transform.localScale = {2, 2, 2};
    auto& picture = prize.AddComponent<engine::Image>();
    picture.sprite = s;
    picture.preserveAspect = true;
    // The picture passes over the menu's controls and must not catch their taps.
    picture.raycastTarget = false;
    Fly(prize, from, to);

    // Two prizes may be on their way at once: each is counted apart.
    if (b) {
        ++pendingCloths_;
        StartSequence(addCloth());
    } else {
        const float reward = Required(GameManager::instance, "GameManager").spinReward;
        // Booked before the sequence starts, so leaving the menu during the flight still pays it.
        // The same amount is handed to the sequence, which keeps its own figure if spinReward
        // changes meanwhile.
        pendingDiamonds_ += reward;
        StartSequence(addSpin(reward));
    }
}

// Moves `o` itself and destroys it at the end, so it must be an object spawned for this flight.
void MainMenu::Fly(engine::GameObject& o, engine::UiPoint from, engine::UiPoint to) {
    // Centred children: their local position is the offset from the menu's centre.
    const engine::UiPoint centre = CentreOf(gameObject());
    o.transform.localPosition = {from.x - centre.x, from.y - centre.y, 0};
    engine::tween::Move(o.transform, {to.x - centre.x, to.y - centre.y, 0}, kFlightSeconds, true)
        ->SetEase(engine::Ease::InOutQuad);
    // Uses the flight's own length, as do the waits in addSpin and addCloth, so the picture goes
    // as the payment begins.
    engine::Destroy(&o, kFlightSeconds);
}

engine::Sequence MainMenu::addSpin(float reward) {
    co_await engine::Wait(kFlightSeconds);
    DataManager& data = Required(DataManager::instance, "DataManager");
    for (int i = 0; static_cast<float>(i) < reward / kCountStep; ++i) {
        data.钻石 += kCountStep;
        pendingDiamonds_ -= kCountStep;
        if (钻石) 钻石->text = FloatText(data.钻石);
        co_await engine::NextFrame();
    }
    // Kept as soon as it is counted: a browser tab closed later runs no exit.
    data.Save();
}

engine::Sequence MainMenu::addCloth() {
    co_await engine::Wait(kFlightSeconds);
    PayCloth();
}

void MainMenu::PayCloth() {
    // Taken off before the reward is given, so one piece cannot be paid twice; this is also what
    // ends the loop in OnDisable.
    if (pendingCloths_ > 0) --pendingCloths_;
    Required(ClothManager::instance, "ClothManager").rewardCloth();
    greenfresh();
    Required(DataManager::instance, "DataManager").Save();
}

void MainMenu::OnDisable() {
    // Leaving the menu stops its sequences: a prize still on its way is paid at once.
    PayPendingPrizes();
}

void MainMenu::PayPendingPrizes() {
    if (pendingDiamonds_ > 0 && DataManager::instance) {
        DataManager::instance->钻石 += pendingDiamonds_;
        if (钻石) 钻石->text = FloatText(DataManager::instance->钻石);
        DataManager::instance->Save();
    }
    pendingDiamonds_ = 0;
    while (pendingCloths_ > 0 && ClothManager::instance && DataManager::instance) PayCloth();
    pendingCloths_ = 0;
}
