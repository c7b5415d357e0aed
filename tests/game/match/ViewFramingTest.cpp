#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/ui/RectTransform.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "game/match/Broad.hpp"
#include "game/match/MatchFixture.hpp"
#include "game/screens/AdScreens.hpp"

using engine::Vec3;

namespace {

// Each of the camera's authored views, looked through with the models where that view
// finds them, as the renderer projects them onto the canvas.
class Framing : public MatchFixture {
  protected:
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
    // Where one picture of a figure may show on the canvas: a paper doll stands upright
    // in the picture, facing the camera at the depth of its feet, its layers placed in its
    // box (fractions of the figure's width and height, y down from the top of the head).
    // Seen from behind the places are mirrored, so the box spans both.
    engine::UiRect LayerRect(const engine::GameObject& model, const engine::FigureLayer& layer) {
        const auto* figure = model.GetComponent<engine::Figure>();
        const Vec3 feet = model.transform.Position();
        const engine::Quat facing = camera->transform().Rotation();
        const float w = figure->width, h = figure->height;
        const float x0 = (layer.x - 0.5f) * w, x1 = x0 + layer.w * w;
        const float y0 = (1 - layer.y) * h, y1 = y0 - layer.h * h;
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (float x : {x0, x1, -x0, -x1})
            for (float y : {y0, y1})
                if (auto p = camera->WorldToCanvas(feet + facing * Vec3{x, y, 0})) {
                    left = std::min(left, p->x);
                    right = std::max(right, p->x);
                    top = std::min(top, p->y);
                    bottom = std::max(bottom, p->y);
                }
        return {left, top, right - left, bottom - top};
    }
    // The canvas box around everything the figure shows now.
    engine::UiRect OutlineRect(const engine::GameObject& model) {
        std::vector<engine::FigureLayer*> layers;
        model.GetComponentsInChildren<engine::FigureLayer>(layers);
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const engine::FigureLayer* layer : layers) {
            if (!layer->IsActiveAndEnabled()) continue;
            const engine::UiRect r = LayerRect(model, *layer);
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            right = std::max(right, r.x + r.w);
            bottom = std::max(bottom, r.y + r.h);
        }
        return {left, top, right - left, bottom - top};
    }
    // One frame after the player's tap at a gate.
    struct GateMoment {
        std::string slot;        // the gate's
        std::string picked;      // item key of the piece the player put on
        float sinceTap = 0;      // seconds
        bool panelOpen = false;  // the gate's choice panel is still up
        bool closeUp = false;    // the camera shows (or glides to) the close-up
    };
    // Plays the level as a player does: Play starts the run, and at every gate the player
    // taps the level theme's option (or the first) `tapAfter` seconds after the panel
    // opens. `look` sees every frame from that tap until the next gate opens, or, after
    // the last gate, until its panel and close-up are over or the finish line stops the
    // run. The first failed expectation ends the play. Returns the gates played.
    int PlayLevel(float tapAfter, const std::function<void(const GateMoment&)>& look) {
        uiManager->ShowG();
        director->isRun = true;
        const std::string theme = game::TitleEunm::ThemeName(levelTheme);
        int gates = 0;
        float open = -1;  // seconds the panel has been open, or -1
        GateMoment now;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Step();
            const bool panel = view.choice->ActiveInHierarchy();
            if (HasFailure() || !director->isRun) break;
            if (!panel && gates == 4 && !director->isWatch) break;
            if (!panel) {
                open = -1;
            } else if (open < 0) {
                open = 0;
                ++gates;
                now = {game->部位, "", 0, true, false};
            } else {
                open += kStep;
            }
            if (panel && now.picked.empty() && open + kStep / 2 >= tapAfter) {
                std::size_t k = 0;  // an accessory gate may not offer the theme
                while (k < 2 && game->Icontitles[k] != theme) ++k;
                if (game->Icontitles[k] != theme) k = 0;
                TapOption(k);
                now.picked = game->Icontitles[k] + "_" + now.slot;
                continue;
            }
            if (now.picked.empty()) continue;
            now.sinceTap += kStep;
            now.panelOpen = panel;
            now.closeUp = director->isWatch;
            look(now);
        }
        return gates;
    }
    void PutRunnerAtTheFinish() {
        runner->transform.localPosition = {0, 0,
                                           world.world.finish->transform().Position().z + 0.8f};
    }
};

class ViewFraming : public Framing {
  protected:
    void SetUp() override {
        Framing::SetUp();
        Build();
    }
};

}  // namespace

// A level played through: its theme (so the piece the player taps), its kind (a
// one-piece level has no bottoms gate and ends with the accessory), and when in each
// gate's few seconds the player taps.
struct GateCase {
    game::TitleEunm::衣服主题 theme;
    bool onePiece;
    float tapAfter;
};

class GateFraming : public Framing, public ::testing::WithParamInterface<GateCase> {
  protected:
    void SetUp() override {
        Framing::SetUp();
        // The game's own gate time: at walking pace a gate closes before the next opens.
        Build(GetParam().theme, GetParam().onePiece, 4.7f);
    }
    engine::UiRect Rect(const engine::GameObject* object) {
        ui->Layout();
        return object->GetComponent<engine::RectTransform>()->CanvasRect();
    }
    static std::string Span(const engine::UiRect& r) {
        return "x " + std::to_string(static_cast<int>(r.x)) + ".." +
               std::to_string(static_cast<int>(r.x + r.w)) + ", y " +
               std::to_string(static_cast<int>(r.y)) + ".." +
               std::to_string(static_cast<int>(r.y + r.h));
    }
};

std::vector<GateCase> AllLevels() {
    std::vector<GateCase> cases;
    for (std::size_t t = 0; t < game::TitleEunm::ThemeNames().size(); ++t)
        for (bool onePiece : {false, true})
            for (float tapAfter : {0.3f, 2.5f, 4.3f})
                cases.push_back({static_cast<game::TitleEunm::衣服主题>(t), onePiece, tapAfter});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryThemeBothKinds, GateFraming, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             return "theme" + std::to_string(static_cast<int>(info.param.theme)) +
                                    (info.param.onePiece ? "_onePiece" : "_twoPiece") + "_tapAt" +
                                    std::to_string(static_cast<int>(info.param.tapAfter * 10)) +
                                    "tenths";
                         });

// From the tap until the panel closes, on every frame, glides included, the piece just
// put on shows whole in the picture between the HUD and the choice panel, whichever
// body part it dresses (at the accessory's gate the camera keeps the shoes' close-up).
TEST_P(GateFraming, ThePickedPieceShowsAboveThePanelUntilTheGateCloses) {
    std::set<std::string> slots;
    const int gates = PlayLevel(GetParam().tapAfter, [&](const GateMoment& m) {
        if (!m.panelOpen) return;
        slots.insert(m.slot);
        const engine::UiRect hud = Rect(gameView->gameObject().FindChild("HudBand"));
        const float hudBottom = hud.y + hud.h;
        const float panelTop = Rect(view.choice).y;
        const auto& layer = *player->服装.at(m.picked)->GetComponent<engine::FigureLayer>();
        const engine::UiRect piece = LayerRect(player->gameObject(), layer);
        const bool shown = piece.x >= 0 && piece.x + piece.w <= 1080 && piece.y >= hudBottom &&
                           piece.y + piece.h <= panelTop;
        ASSERT_TRUE(shown) << m.picked << " at " << Span(piece) << ", " << m.sinceTap
                           << " s after the tap; HUD to " << hudBottom << ", panel from "
                           << panelTop;
    });
    EXPECT_EQ(gates, 4);
    const std::set<std::string> expected =
        GetParam().onePiece ? std::set<std::string>{"头部", "衣物", "脚部", "配饰"}
                            : std::set<std::string>{"头部", "衣物", "下装", "脚部"};
    EXPECT_EQ(slots, expected);
}

// Once a close-up has closed in (a second after the tap, to its end, whether the panel
// is still up or not) neither model is cut by the picture's edges: each shows whole or
// not at all. It is the rival that leaves the picture.
TEST_P(GateFraming, ACloseUpCutsNeitherModel) {
    auto whole = [](const engine::UiRect& r) {
        return r.x >= 0 && r.x + r.w <= 1080 && r.y >= 0 && r.y + r.h <= 1920;
    };
    auto gone = [](const engine::UiRect& r) {
        return r.x + r.w <= 0 || r.x >= 1080 || r.y + r.h <= 0 || r.y >= 1920;
    };
    int settled = 0;
    PlayLevel(GetParam().tapAfter, [&](const GateMoment& m) {
        if (!m.closeUp || m.sinceTap < 1.0f) return;
        ++settled;
        const engine::UiRect you = OutlineRect(player->gameObject());
        const engine::UiRect rival = OutlineRect(this->rival->gameObject());
        ASSERT_TRUE(whole(you)) << m.slot << ": the player at " << Span(you);
        ASSERT_TRUE(gone(rival)) << m.slot << ": the rival at " << Span(rival);
    });
    EXPECT_GT(settled, 0) << "no close-up closed in";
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
    uiManager->ShowBroad({1, 2, 3}, Broad::Contestant::Player);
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
