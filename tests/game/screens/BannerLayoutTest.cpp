#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/screens/AdScreens.hpp"

namespace {

class BannerLayoutTest : public GameSceneEnvironment {
  protected:
};

bool InAds(engine::GameObject* o) {
    for (; o; o = o->Parent())
        if (o->GetComponent<AdScreens>()) return true;
    return false;
}

// Every control of every view and popup stays above the banner strip along the bottom,
// so a player can always reach it.
TEST_F(BannerLayoutTest, NoControlSitsUnderTheBanner) {
    ASSERT_TRUE(Build());
    Run(3.5f);
    for (const char* name : {"Victory", "Defeat", "NewUnlocked", "Rename", "Skip", "Broad"})
        if (engine::Popup* p = engine::PopupRegistry::Get(name)) p->Show();
    Run(0.5f);
    // Every view and panel at once, laid out before any controller runs again: only the
    // rectangles matter here.
    for (engine::View* v : scene->FindObjectsOfType<engine::View>(true))
        if (!InAds(&v->gameObject())) v->gameObject().SetActive(true);
    for (engine::Button* b : scene->FindObjectsOfType<engine::Button>(true))
        if (!InAds(&b->gameObject()))
            for (engine::GameObject* o = &b->gameObject(); o; o = o->Parent()) o->SetActive(true);
    engine::UiRoot::Main()->Layout();
    const float top = 1920 - AdScreens::kBannerHeight;
    int checked = 0;
    for (engine::Button* b : scene->FindObjectsOfType<engine::Button>(true)) {
        if (InAds(&b->gameObject()) || !b->gameObject().ActiveInHierarchy()) continue;
        const auto* rt = b->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const engine::UiRect& r = rt->CanvasRect();
        if (r.w <= 0 || r.h <= 0) continue;
        ++checked;
        std::string path = b->gameObject().name;
        for (auto* o = b->gameObject().Parent(); o; o = o->Parent()) path = o->name + "/" + path;
        EXPECT_LE(r.y + r.h, top) << path;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
