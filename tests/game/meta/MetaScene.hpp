#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/RecordingAnalytics.hpp"

// The real game scene, headless, past its first frames (the progress store loaded), for
// driving the popups after a match through taps.
class MetaScene : public GameSceneEnvironment {
  protected:
    void SetUp() override {
        GameSceneEnvironment::SetUp();
        Open();
    }

    // A fresh scene on the same data folder, as a new process would see it.
    void Open() {
        analytics.WaitForCheck();  // each scene's start-up check runs on its own thread
        options.ads = false;       // the videos here are the test's own
        ASSERT_TRUE(Build(options));
        Run(0.1f);
    }

    // A rewarded video that is always ready and pays at once.
    static void VideoReady() {
        AdManager::IsInitialized = true;
        AdManager::IsRvFunc = [] { return true; };
        AdManager::ShowRvAction = [](AdManager::Callback reward, AdManager::Callback) {
            if (reward) reward();
        };
    }

    // Taps a button where a finger would; false when the tap would not press it.
    static bool Tap(engine::Button* button) {
        engine::UiRoot* ui = engine::UiRoot::Main();
        if (!ui || !button || !button->IsActiveAndEnabled()) return false;
        engine::UiPoint at = engine::UiRoot::CenterOf(*button);
        if (ui->ButtonAt(at.x, at.y) != button) return false;
        ui->Tap(at.x, at.y);
        return true;
    }

    template <class T>
    T* Find() const {
        return scene->FindObjectOfType<T>();
    }
    // The open copy of the popup of that name, if any.
    engine::Popup* Showing(const std::string& name) const {
        return engine::PopupRegistry::FindOpen(name);
    }

    DataManager& Data() const { return *DataManager::instance; }
    ClothManager& Cloth() const { return *ClothManager::instance; }
    ScoreManager& Score() const { return *ScoreManager::instance; }

    RecordingAnalytics analytics;
};
