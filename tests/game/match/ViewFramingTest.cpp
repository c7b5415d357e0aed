#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/RectTransform.hpp"
#include "engine/world/Camera.hpp"
#include "game/match/Broad.hpp"
#include "game/match/MatchFixture.hpp"
#include "game/scene/AdScreens.hpp"

using engine::Vec3;

namespace {

// Each of the camera's authored views, looked through with the models where that view
// finds them, as the renderer projects them onto the canvas.
class ViewFraming : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Build();
    }
    static constexpr float kHudBottom = 300;
    static constexpr float kHalfWidth = 0.35f, kHeight = 1.8f, kHeadBottom = 1.35f;
    static constexpr float kBannerHeight = AdScreens::kBannerHeight;

    void LookFrom(engine::GameObject* anchor) {
        camera->transform().localPosition = anchor->transform.Position();
        camera->transform().localRotation = anchor->transform.Rotation();
    }
    // How many of the box's corners (a model's width, between heights y0 and y1) are in
    // the picture below the HUD.
    int CornersInView(const engine::GameObject& model, float y0, float y1) {
        const Vec3 feet = model.transform.Position();
        int in = 0;
        for (float x : {-kHalfWidth, kHalfWidth})
            for (float y : {y0, y1})
                for (float z : {-0.2f, 0.2f}) {
                    auto p = camera->WorldToCanvas(feet + Vec3{x, y, z});
                    if (p && p->x >= 0 && p->x <= 1080 && p->y >= kHudBottom && p->y <= 1920) ++in;
                }
        return in;
    }
    // The canvas box around a model's width between heights y0 and y1.
    engine::UiRect ScreenBox(const engine::GameObject& model, float y0, float y1) {
        const Vec3 feet = model.transform.Position();
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (float x : {-kHalfWidth, kHalfWidth})
            for (float y : {y0, y1})
                for (float z : {-0.2f, 0.2f})
                    if (auto p = camera->WorldToCanvas(feet + Vec3{x, y, z})) {
                        left = std::min(left, p->x);
                        right = std::max(right, p->x);
                        top = std::min(top, p->y);
                        bottom = std::max(bottom, p->y);
                    }
        return {left, top, right - left, bottom - top};
    }
    void PutRunnerAtTheFinish() {
        runner->transform.localPosition = {0, 0,
                                           world.world.finish->transform().Position().z + 0.8f};
    }
};

}  // namespace

// The run view and the four close-ups ride on the runner: the whole model (or the slot a
// close-up shows) is in the picture below the HUD, and the rival at least partly.
TEST_F(ViewFraming, CloseUpsShowTheWholeSlotAndSomeOfTheRival) {
    struct View {
        const char* name;
        engine::GameObject* anchor;
        float y0, y1;  // the part of the player's model that must show whole
    } views[] = {
        {"run", world.world.camRun, 0, kHeight},
        {"head", world.world.camHead, 1.35f, kHeight},
        {"clothes", world.world.camCloth, 0.85f, 1.5f},
        {"trousers", world.world.camPanch, 0.4f, 1.0f},
        {"shoes", world.world.camShoe, 0, 0.25f},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        LookFrom(v.anchor);
        EXPECT_EQ(CornersInView(player->gameObject(), v.y0, v.y1), 8) << "the slot is cut";
        EXPECT_GT(CornersInView(rival->gameObject(), v.y0, v.y1), 0) << "the rival is out";
    }
}

// At the finish the score, win and fail views show both models whole.
TEST_F(ViewFraming, FinishViewsShowBothModelsWhole) {
    PutRunnerAtTheFinish();
    struct View {
        const char* name;
        engine::GameObject* anchor;
    } views[] = {
        {"score", world.world.camScore},
        {"win", world.world.camWin},
        {"fail", world.world.camFail},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        LookFrom(v.anchor);
        EXPECT_EQ(CornersInView(player->gameObject(), 0, kHeight), 8);
        EXPECT_EQ(CornersInView(rival->gameObject(), 0, kHeight), 8);
    }
}

// The judges' board hangs where it hides neither model's head nor the "You" tag over
// the player, and shows whole in the picture, clear of the HUD and of the banner strip.
TEST_F(ViewFraming, TheJudgesBoardLeavesBothHeadsInView) {
    PutRunnerAtTheFinish();
    LookFrom(world.world.camScore);
    uiManager->ShowG();
    uiManager->ShowBroad({1, 2, 3});
    StepFor(0.5f);  // past its opening animation
    LookFrom(world.world.camScore);
    Step();
    ui->Layout();
    engine::GameObject* board = nullptr;
    for (auto* b : scene.FindObjectsOfType<Broad>()) board = &b->gameObject();
    ASSERT_NE(board, nullptr);
    const engine::UiRect panel =
        board->FindChild("Panel")->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_GE(panel.y, kHudBottom);
    EXPECT_LE(panel.y + panel.h, 1920 - kBannerHeight);
    auto apart = [&panel](const engine::UiRect& r) {
        return r.x + r.w <= panel.x || panel.x + panel.w <= r.x || r.y + r.h <= panel.y ||
               panel.y + panel.h <= r.y;
    };
    for (const engine::GameObject* model : {&player->gameObject(), &rival->gameObject()}) {
        SCOPED_TRACE(model->name);
        const engine::UiRect head = ScreenBox(*model, kHeadBottom, kHeight);
        EXPECT_TRUE(apart(head)) << "head at y " << head.y << ".." << head.y + head.h
                                 << ", board at " << panel.y << ".." << panel.y + panel.h;
    }
    engine::GameObject* tag = scene.Find("YouTag");
    ASSERT_NE(tag, nullptr) << "the tag shows in the score view";
    const engine::UiRect at = tag->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_TRUE(apart(at)) << "tag at y " << at.y << ".." << at.y + at.h;
}
