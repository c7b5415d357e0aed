#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "devtools/DemoUiScene.hpp"
#include "engine/core/Assets.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "engine/world/Figure.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "game/GameSceneEnvironment.hpp"

using namespace engine;

constexpr UiRect kWhole{0, 0, 1080, 1920};

namespace {

// The --demo-ui card built as the app builds it, drawn off screen at a quarter of the
// canvas (one pixel = four canvas units).
class DemoScene : public GameSceneEnvironment {
  protected:
    static constexpr int kW = 270, kH = 480;

    void SetUp() override {
        GameSceneEnvironment::SetUp();
        ASSERT_TRUE(OpenDisplay(kW, kH));
        platform::Options o;
        o.demoUi = true;
        o.lang = "en";
        ASSERT_TRUE(BuildWith(BuildDemoUiScene, o));
        ASSERT_TRUE(scene->renderPhase);
        // Let the view and popups finish their entrance, then hold game time still so
        // only what a test changes can change the picture (UI animations run on real time).
        RunUndrawn(0.5f);
        scene->timeScale = 0;
    }

    // Advances real time and returns the next frame's pixels.
    std::vector<std::uint32_t> Frame(float seconds = 0) {
        RunUndrawn(seconds);
        return DrawFrame(0);
    }
    // Pixels that differ inside and outside a canvas rectangle.
    static std::pair<int, int> Changed(const std::vector<std::uint32_t>& a,
                                       const std::vector<std::uint32_t>& b, UiRect r) {
        int in = 0, out = 0;
        for (int j = 0; j < kH; ++j)
            for (int i = 0; i < kW; ++i) {
                std::size_t k = static_cast<std::size_t>(j) * kW + i;
                if (a[k] != b[k]) ++(r.Contains(i * 4.0f + 2, j * 4.0f + 2) ? in : out);
            }
        return {in, out};
    }
};

}  // namespace

TEST_F(DemoScene, ShowsEveryWidgetTheViewBothPopupsTheRunwayAndEveryLanguage) {
    auto images = scene->FindObjectsOfType<Image>();
    auto buttons = scene->FindObjectsOfType<Button>();
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](Image* i) { return i->sprite; }));
    EXPECT_TRUE(std::any_of(images.begin(), images.end(),
                            [](Image* i) { return !i->sprite && i->shadow; }));
    EXPECT_TRUE(
        std::any_of(buttons.begin(), buttons.end(), [](Button* b) { return b->IsPressed(); }));
    EXPECT_TRUE(
        std::any_of(buttons.begin(), buttons.end(), [](Button* b) { return !b->interactable; }));
    EXPECT_NE(scene->FindObjectOfType<ProgressBar>(), nullptr);
    EXPECT_NE(scene->FindObjectOfType<InputField>(), nullptr);
    auto* hud = scene->FindObjectOfType<View>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsShown());
    EXPECT_NE(PopupRegistry::FindOpen(DemoUiScene::kRewardPopup), nullptr);
    EXPECT_NE(PopupRegistry::FindOpen(DemoUiScene::kTipPopup), nullptr);

    // The runway: water, a sign with a picture, two dressed figures whose layers all
    // have their pictures.
    std::set<MeshRenderer::Shape> shapes;
    for (auto* m : scene->FindObjectsOfType<MeshRenderer>())
        if (m->shape != MeshRenderer::Shape::Board || m->sprite) shapes.insert(m->shape);
    EXPECT_EQ(shapes.size(), 4u) << "slabs, boards with pictures, water and boxes";
    auto figures = scene->FindObjectsOfType<Figure>();
    ASSERT_EQ(figures.size(), 2u);
    for (Figure* f : figures) {
        std::vector<FigureLayer*> layers;
        f->gameObject().GetComponentsInChildren<FigureLayer>(layers);
        EXPECT_GE(layers.size(), 7u);
        for (FigureLayer* l : layers) EXPECT_NE(l->sprite, nullptr) << l->Name();
    }

    // One label per language, each drawable with no missing glyph.
    TextRenderer text;
    std::set<std::string> langs;
    for (Text* t : scene->FindObjectsOfType<Text>()) {
        if (t->lang.empty()) continue;
        langs.insert(t->lang);
        EXPECT_EQ(text.MissingGlyphs(t->text, t->lang), 0) << t->lang << ": " << t->text;
    }
    EXPECT_EQ(langs, std::set<std::string>(TextRenderer::Languages().begin(),
                                           TextRenderer::Languages().end()));
}

TEST_F(DemoScene, PopupsByNameAppearFreshAndAnUnknownNameShowsNothing) {
    auto base = Frame();
    EXPECT_EQ(PopupRegistry::Get("NoSuchPopup"), nullptr);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "NoSuchPopup"));
    EXPECT_EQ(Changed(Frame(0.3f), base, kWhole), std::make_pair(0, 0));

    Popup* tip = PopupRegistry::FindOpen(DemoUiScene::kTipPopup);
    ASSERT_NE(tip, nullptr);
    UiRect card = tip->gameObject().GetComponent<RectTransform>()->CanvasRect();
    tip->Close();
    auto closed = Frame(0.4f);
    UiRect around{card.x - 60, card.y - 60, card.w + 120, card.h + 120};  // the shadow
    auto [in, out] = Changed(closed, base, around);
    EXPECT_GT(in, static_cast<int>(card.w * card.h / 16 * 0.7f));
    EXPECT_EQ(out, 0);

    // A new look-up builds the card again from its template: the same picture as before.
    Popup* again = PopupRegistry::Get(DemoUiScene::kTipPopup);
    ASSERT_NE(again, nullptr);
    again->Show();
    EXPECT_EQ(Changed(Frame(0.4f), base, kWhole), std::make_pair(0, 0));
}

TEST_F(DemoScene, HiddenOutfitPieceIsNotDrawn) {
    GameObject* player = scene->Find("Player");
    ASSERT_NE(player, nullptr);
    auto base = Frame();

    GameObject& extra = scene->CreateObject("extra", player);
    FigureLayer& layer = extra.AddComponent<FigureLayer>();
    layer.sprite = AssetLibrary::Global().FindSprite("海滩_衣物");
    ASSERT_NE(layer.sprite, nullptr);
    layer.order = 9;
    extra.SetActive(false);
    EXPECT_EQ(Changed(Frame(), base, kWhole), std::make_pair(0, 0));
    extra.SetActive(true);
    EXPECT_GT(Changed(Frame(), base, kWhole).first, 100);
    scene->Destroy(&extra);

    // And one the figure was wearing disappears when its object is switched off.
    GameObject* hat = player->FindChild("和服_头部");
    ASSERT_NE(hat, nullptr);
    hat->SetActive(false);
    EXPECT_GT(Changed(Frame(), base, kWhole).first, 20);
    hat->SetActive(true);
    EXPECT_EQ(Changed(Frame(), base, kWhole), std::make_pair(0, 0));
}
