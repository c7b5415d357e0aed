#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "game/match/MatchFixture.hpp"
#include "game/match/YouyuAnimation.hpp"
#include "game/scene/DollGameSetPiece.hpp"
#include "game/scene/OutfitArt.hpp"

using engine::Vec3;

namespace {

// The match scene with levels of the given themes, every one with its props, as the
// game authors it.
class DollGameLevels : public MatchFixture {
  protected:
    void BuildLevels(const std::vector<Theme>& themes) {
        {
            engine::Scene::BuildScope build(scene);
            MatchSettings settings;
            for (Theme t : themes) {
                game::Level record;
                record.LevelTitles = t;
                record.场景道具 = true;
                settings.levels.push_back(record);
                settings.propThemes.push_back(game::TitleEunm::ThemeName(t));
            }
            settings.signOffset = kSignOffset;
            world = BuildMatchWorld(scene, art, settings);
            auto& canvas = scene.CreateObject("Canvas");
            ui = &canvas.AddComponent<engine::UiRoot>();
            screens = BuildMatchScreens(canvas, world, settings);
            BuildPopupLayer(canvas, *ui);
        }
        levels = world.director;
        camera = world.world.camera->GetComponent<engine::Camera>();
        Step();  // the director builds level 0
    }
    std::vector<YouyuAnimation*> Shown() const { return scene.FindObjectsOfType<YouyuAnimation>(); }
    engine::GameObject* DollGameProps() const { return world.world.props.at("鱿鱼游戏"); }
};

// Only a doll-game level shows the set piece, and every build of one shows a fresh copy
// that plays from its start; the copies do not pile up.
TEST_F(DollGameLevels, EachDollGameLevelPlaysAFreshCopy) {
    BuildLevels({Theme::学生, Theme::鱿鱼游戏});
    EXPECT_TRUE(Shown().empty()) << "a street level";

    levels->LevelCom();
    Step();
    ASSERT_EQ(Shown().size(), 1u);
    engine::Ref<YouyuAnimation> first(Shown()[0]);
    EXPECT_EQ(first->gameObject().Parent(), DollGameProps());
    StepFor(3.2f);
    EXPECT_TRUE(first->panim->GetBool("Walk"));

    levels->LevelTry();
    Step();
    ASSERT_EQ(Shown().size(), 1u);
    YouyuAnimation* again = Shown()[0];
    EXPECT_FALSE(first) << "the played copy is gone";
    EXPECT_FALSE(again->panim->GetBool("Walk")) << "the retry plays it from its start";
    StepFor(3.2f);
    EXPECT_TRUE(again->panim->GetBool("Walk"));

    levels->level = 0;
    levels->LevelTry();
    Step();
    EXPECT_TRUE(Shown().empty()) << "back on the street level";
    EXPECT_EQ(scene.FindObjectsOfType<YouyuAnimation>(true).size(), 1u);
}

// From the start view (the menu's backdrop) the doll and both figures are in the picture
// whole, and all of the set piece, the drone included, stands beside the runway, where it
// cannot come between a camera over the runway and the gates or the contestants.
TEST_F(DollGameLevels, SetPieceIsInTheStartViewBesideTheRunway) {
    BuildLevels({Theme::鱿鱼游戏});
    ASSERT_EQ(Shown().size(), 1u);
    YouyuAnimation& a = *Shown()[0];
    camera->transform().localPosition = world.world.camStart->transform.Position();
    camera->transform().localRotation = world.world.camStart->transform.Rotation();
    struct Part {
        const char* name;
        Vec3 feet;
        float halfWidth, height;
    };
    const auto& p = *a.p->GetComponent<engine::Figure>();
    const Part parts[] = {
        {"doll", a.doll->transform.Position(), 1.45f, 5.8f},
        {"player's figure", a.p->transform.Position(), p.width * 0.5f, p.height},
        {"rival's figure", a.v->transform.Position(), p.width * 0.5f, p.height},
    };
    for (const Part& part : parts)
        for (float x : {-part.halfWidth, part.halfWidth})
            for (float y : {0.0f, part.height}) {
                auto at = camera->WorldToCanvas(part.feet + Vec3{x, y, 0});
                ASSERT_TRUE(at) << part.name;
                EXPECT_TRUE(at->x >= 0 && at->x <= 1080 && at->y >= 300 && at->y <= 1920)
                    << part.name << " is cut at " << at->x << ", " << at->y;
            }

    const float runwayEdge = 3.5f + 0.5f;
    for (auto* mesh : scene.FindObjectsOfType<engine::MeshRenderer>())
        if (mesh->transform().Parent() && &mesh->gameObject() != DollGameProps()) {
            bool inSetPiece = false;
            for (auto* t = mesh->transform().Parent(); t; t = t->Parent())
                inSetPiece = inSetPiece || &t->gameObject() == &a.gameObject();
            if (!inSetPiece) continue;
            const Vec3 c = mesh->transform().Position();
            EXPECT_GT(c.x - mesh->size.x * 0.5f, runwayEdge) << mesh->gameObject().name;
        }
    for (auto* figure : {a.p, a.v})
        EXPECT_GT(figure->transform.Position().x - p.width * 0.5f, runwayEdge) << figure->name;
}

// The little figures walk away from the camera: from behind they show no face, and the
// backs of the body, the hair, the tracksuit and the shoes.
TEST(DollGameFigures, FromBehindTheyShowTheirBackPictures) {
    engine::AssetLibrary art;
    game::OutfitArt::Options options;
    options.paintChromeNow = false;
    game::OutfitArt::Generate(art, options);
    engine::Scene scene;
    scene.MakeCurrent();
    engine::GameObject& copy = engine::Instantiate(DollGameSetPiece(art));
    YouyuAnimation* a = copy.GetComponentInChildren<YouyuAnimation>();
    ASSERT_NE(a, nullptr);
    for (engine::GameObject* figure : {a->p, a->v}) {
        std::vector<engine::FigureLayer*> layers;
        figure->GetComponentsInChildren<engine::FigureLayer>(layers, true);
        ASSERT_EQ(layers.size(), 6u) << "body, face, hair, top, bottom, shoes";
        for (const engine::FigureLayer* layer : layers) {
            const std::string& name = layer->sprite->name;
            SCOPED_TRACE(name);
            if (name == "doll_face") {
                EXPECT_EQ(layer->SpriteSeen(true, false), nullptr);
            } else {
                EXPECT_EQ(layer->SpriteSeen(true, false), art.FindSprite(name + "_back"));
                EXPECT_NE(layer->SpriteSeen(true, false), nullptr);
            }
        }
    }
}

}  // namespace
