#include <gtest/gtest.h>

#include <string>

#include "engine/world/Camera.hpp"
#include "game/match/MatchFixture.hpp"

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
    static constexpr float kHalfWidth = 0.35f, kHeight = 1.8f;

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
