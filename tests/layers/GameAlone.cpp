// A program linked against the game library alone, without the developer tools: it
// builds the game's scene from the shipped content, headless, in a fresh data folder,
// and plays a few seconds on the menu. That it links at all is the check that nothing
// in game/ (or below) reaches into devtools/; that it runs, that the shipped game needs
// nothing from there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/data/DataManager.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/DataPaths.hpp"
#include "platform/HttpClient.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/TempDir.hpp"

int main() {
    TempDir data;
    platform::SetDataRoot(data.Path().string());
    platform::PreferenceStore::Global().Load(platform::PrefsPath());
    engine::Random::Seed(7);
    platform::Options options;
    options.headless = true;
    int status = 0;
    {
        engine::Scene scene;
        scene.MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.assetsDir = RD_SOURCE_ASSETS;
        if (!BuildGameScene(scene, settings)) {
            std::fprintf(stderr, "the game scene did not build\n");
            return 1;
        }
        for (int i = 0; i < 180; ++i) {
            platform::HttpClient::Global().Deliver();
            scene.Tick(1.0f / 60.0f);
        }
        if (GameSceneWantsExit(scene)) {
            std::fprintf(stderr, "the game asked to end on its own\n");
            status = 1;
        }
        if (!DataManager::instance || !GameSceneSaveProgress(scene)) {
            std::fprintf(stderr, "the game scene has no progress to save\n");
            status = 1;
        }
    }
    engine::PopupRegistry::Clear();
    platform::HttpClient::Global().Shutdown();
    if (status == 0 && !std::filesystem::exists(platform::PrefsPath())) {
        std::fprintf(stderr, "no preferences saved in %s\n", data.Path().c_str());
        status = 1;
    }
    platform::SetDataRoot("");
    return status;
}
