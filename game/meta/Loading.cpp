/*
 * Shows a progress count driven by time alone: a sequence raises it in a hundred steps, redraws
 * after each, then removes the screen and asks for the banner.
 */
#include "game/meta/Loading.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/TextFormat.hpp"
#include "game/services/AdManager.hpp"

void Loading::Show() {
    // The bar takes a fraction and the label a percentage: 37 gives 0.37.
    if (progressBar) progressBar->SetValue(currentCount / Count);
    if (count) count->text = FloatText(currentCount) + "%";
}

void Loading::Start() {
    currentCount = 0;
    Count = 100;
    Show();
    StartSequence(StartC());
}

engine::Sequence Loading::StartC() {
    for (int i = 0; i < 100; ++i) {
        currentCount += 1;
        Show();
        co_await engine::Wait(0.01f);
    }
    if (auto* view = gameObject().GetComponent<engine::View>()) {
        view->Hide();
    } else {
        gameObject().SetActive(false);
    }
    AdManager::ShowBanner();
}
