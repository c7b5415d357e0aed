#include "game/meta/MainMenu.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Required.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/match/CameraManager.hpp"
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

}  // namespace

void MainMenu::Start() {
    Required(DataManager::instance, "DataManager").Load();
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
    green->SetActive(false);
    for (const auto& [theme, isNew] : Required(ClothManager::instance, "ClothManager").红色)
        if (isNew) green->SetActive(true);
}

void MainMenu::StartGame() {
    Required(CameraManager::instance, "CameraManager").isRun = true;
    DataManager& data = Required(DataManager::instance, "DataManager");
    data.LevelStart = SaturatingAdd(data.LevelStart, 1);
    TrackingProxy::Track("Level Start", FormatText("count : {0}", IntText(data.LevelStart)));
    data.LevelPlay = SaturatingAdd(data.LevelPlay, 1);
    if (data.LevelPlay < 6 || data.LevelPlay % 5 == 0)
        TrackingProxy::Track(FormatText("Level_Play_{0}", IntText(data.LevelPlay)), "");
}

void MainMenu::ShowVonu() {
    if (vonuSDK) vonuSDK->SetActive(true);
}
