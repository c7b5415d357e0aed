/*
 * Steps the loading screen and the notch offset frame by frame and checks what each has settled
 * on. Both touch static state shared with other tests, so each test puts it back at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/meta/Loading.hpp"
#include "game/meta/NotchFit.hpp"
#include "game/services/AdManager.hpp"
#include "support/Frames.hpp"

using namespace engine;

TEST(Loading, CountsToHundredThenUncoversTheMenu) {
    Scene scene;
    auto& view = scene.CreateObject("Loading");
    view.AddComponent<View>();
    auto& bar = scene.CreateObject("bar", &view).AddComponent<ProgressBar>();
    auto& label = scene.CreateObject("count", &view).AddComponent<Text>();
    auto& loading = view.AddComponent<Loading>();
    loading.progressBar = &bar;
    loading.count = &label;
    int banners = 0;
    const bool adsWereUp = AdManager::IsInitialized;
    AdManager::IsInitialized = true;
    AdManager::ShowBannerAction = [&banners] { ++banners; };

    scene.Tick(testing_support::kStep);  // first frame: 0 %, then the first step
    EXPECT_EQ(label.text, "1%");
    // One frame is one percent: the first tick plus these 49 make 50.
    for (int i = 0; i < 49; ++i) scene.Tick(testing_support::kStep);
    EXPECT_EQ(label.text, "50%");
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    EXPECT_EQ(banners, 0) << "the banner waits for the full count";
    testing_support::RunFor(scene, 1.5f);
    EXPECT_EQ(label.text, "100%");
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_FALSE(view.ActiveSelf()) << "the view hides once the count is done";
    EXPECT_EQ(banners, 1);
    // The callback holds a reference to the local counter and must not outlive it.
    AdManager::ShowBannerAction = nullptr;
    AdManager::IsInitialized = adsWereUp;
}

TEST(NotchFit, MovesDownOnlyOnTallScreens) {
    struct Case {
        int w, h;
        float expectedY;
    };
    // The height-to-width ratio decides: 2160 / 1080 = 2.0 stays put, while 2268 / 1080 = 2.1
    // moves.
    for (Case c : {Case{1080, 2340, 30.0f}, Case{1080, 2160, 0.0f}, Case{1080, 2268, 30.0f}}) {
        Screen::width = c.w;
        Screen::height = c.h;
        Scene scene;
        auto& fit = scene.CreateObject("top bar").AddComponent<NotchFit>();
        fit.bias = 30;
        scene.Tick(testing_support::kStep);
        // The second frame shows that the bias is applied once; adding it per frame would give 60.
        scene.Tick(testing_support::kStep);
        EXPECT_FLOAT_EQ(fit.transform().localPosition.y, c.expectedY) << c.w << "x" << c.h;
    }
    Screen::width = 540;
    Screen::height = 960;
}
