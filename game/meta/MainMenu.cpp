#include "game/meta/MainMenu.hpp"

#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/TrackingProxy.hpp"
#include "platform/PreferenceStore.hpp"

void MainMenu::Start() {
    DataManager::instance->Load();
    Init();
}

void MainMenu::Init() {
    if (level) level->text = "Level " + IntText(LevelManager::instance->level + 1);
    if (钻石) 钻石->text = FloatText(DataManager::instance->钻石);
    auto& prefs = platform::PreferenceStore::Global();
    specialCount = prefs.GetInt("sc") + 1;
    if (specialCount >= DataManager::instance->SO && AdManager::IsRvReady()) {
        if (engine::Popup* offer = engine::PopupRegistry::Get("so")) offer->Show();
        specialCount = 0;
        prefs.SetInt("sc", 0);
    }
    prefs.SetInt("sc", specialCount);
    greenfresh();
}

void MainMenu::greenfresh() {
    if (!green) return;
    green->SetActive(false);
    for (const auto& [theme, isNew] : ClothManager::instance->红色)
        if (isNew) green->SetActive(true);
}

void MainMenu::StartGame() {
    CameraManager::instance->isRun = true;
    DataManager& data = *DataManager::instance;
    data.LevelStart += 1;
    TrackingProxy::Track("Level Start", FormatText("count : {0}", IntText(data.LevelStart)));
    data.LevelPlay += 1;
    if (data.LevelPlay < 6 || data.LevelPlay % 5 == 0)
        TrackingProxy::Track(FormatText("Level_Play_{0}", IntText(data.LevelPlay)), "");
}

void MainMenu::ShowVonu() {
    if (vonuSDK) vonuSDK->SetActive(true);
}
