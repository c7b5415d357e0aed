/*
 * Checks the dress-up doll through its whole path: it is built, gets its first frame, is dressed
 * by "theme_slot" keys, and is then read back through the active state of its objects. Dress adds
 * pieces and hides the base layer they cover, while ResetPlayer undoes both. Further tests cover
 * the back pictures, the blinking, the turntable and the link between a piece and its extra
 * object. Behaviour that runs over time is stepped with scene ticks, so the results do not depend
 * on the real clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/world/Figure.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/meta/ClothLink.hpp"
#include "game/meta/ModelContorller.hpp"
#include "game/meta/Rotate.hpp"
#include "game/scene/AvatarBuilder.hpp"
#include "game/scene/OutfitArt.hpp"
#include "support/Frames.hpp"

using engine::GameObject;

namespace {

class MannequinTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        scene.MakeCurrent();
        model = &BuildMannequin(scene);
        scene.Tick(1.0f / 60);  // the first frame fills the outfit
    }
    // at() throws on a key that has no piece, so a misspelt key fails the test instead of reading
    // as not worn.
    bool Worn(const char* key) const { return model->服装.at(key)->ActiveSelf(); }

    engine::Scene scene;
    ModelContorller* model = nullptr;
};

// Heading about the vertical axis, in degrees: 180 faces the viewer.
float Heading(const engine::Transform& t) {
    // Only x and z of the turned forward axis count, so a tilt does not change the heading: (0, 0,
    // 1) gives 0 and (1, 0, 0) gives 90. The result lies between -180 and 180.
    const engine::Vec3 ahead = t.Rotation() * engine::Vec3{0, 0, 1};
    return std::atan2(ahead.x, ahead.z) * 180.0f / 3.14159265f;
}

}  // namespace

TEST_F(MannequinTest, IsTheContestantsLayoutDrawnOnTheUi) {
    EXPECT_EQ(ModelContorller::instance, model);
    // 38 themes with five slots each make 190 pieces, one for each "theme_slot" key.
    EXPECT_EQ(model->服装.size(), 38u * 5u);
    EXPECT_EQ(model->内衣, &model->gameObject().Child(1));
    EXPECT_NE(model->gameObject().Child(0).GetComponent<engine::Animator>(), nullptr)
        << "the face blinks";
    EXPECT_FALSE(model->GetComponent<engine::Figure>()->inWorld);
}

TEST_F(MannequinTest, OnlyATopOrABottomCoversABaseLayer) {
    const struct {
        const char* key;
        bool topShown, bottomShown;
    } cases[] = {
        {"街头_头部", true, true}, {"街头_衣物", false, true}, {"街头_下装", true, false},
        {"街头_脚部", true, true}, {"街头_配饰", true, true},
    };
    for (const auto& c : cases) {
        // Dress only adds, so without this reset the top of one case would still hide its base
        // layer in the next.
        model->ResetPlayer();
        model->Dress(c.key);
        EXPECT_TRUE(Worn(c.key)) << c.key;
        EXPECT_EQ(model->内衣->ActiveSelf(), c.topShown) << c.key;
        EXPECT_EQ(model->内裤->ActiveSelf(), c.bottomShown) << c.key;
        EXPECT_TRUE(model->眉毛->ActiveSelf()) << c.key;
        EXPECT_EQ(model->上一次点击.Get(), model->服装.at(c.key));
    }
}

TEST_F(MannequinTest, DressingOnlyAddsUntilResetPlayer) {
    model->Dress("街头_衣物");
    model->Dress("和服_衣物");  // same slot: the first stays on all the same
    model->Dress("街头_配饰");
    EXPECT_TRUE(Worn("街头_衣物") && Worn("和服_衣物") && Worn("街头_配饰"));
    // Takes off the accessory alone; both tops stay on.
    model->DelectPeiShi();
    EXPECT_FALSE(Worn("街头_配饰"));
    EXPECT_TRUE(Worn("和服_衣物"));
    model->ResetPlayer();
    EXPECT_FALSE(Worn("街头_衣物") || Worn("和服_衣物"));
    EXPECT_TRUE(model->内衣->ActiveSelf() && model->内裤->ActiveSelf());
}

TEST_F(MannequinTest, AKeyWithoutAPieceFailsAndChangesNothing) {
    // An unknown theme with a valid slot, then a theme with no slot. The first key names a top, so
    // the base layer checked below stays visible only if the lookup fails before anything is
    // hidden.
    EXPECT_THROW(model->Dress("乱码_衣物"), std::out_of_range);
    EXPECT_THROW(model->Dress("街头"), std::out_of_range);
    EXPECT_TRUE(model->内衣->ActiveSelf());
}

// Seen from behind, the doll shows no face, and the body, the hair and every piece show
// the back picture painted for them.
TEST(MannequinArtTest, FromBehindEveryLayerButTheFaceShowsItsBackPicture) {
    engine::AssetLibrary art;
    game::OutfitArt::Options options;
    options.paintChromeNow = false;
    game::OutfitArt::Generate(art, options);
    engine::Scene scene;
    scene.MakeCurrent();
    ModelContorller& model = BuildMannequin(scene, nullptr, art);
    std::vector<engine::FigureLayer*> layers;
    model.gameObject().GetComponentsInChildren<engine::FigureLayer>(layers, true);
    // 193 layers in all. Checking the count first keeps the loop from passing on an empty or
    // partial list.
    ASSERT_EQ(layers.size(), 3u + 38u * 5u);
    for (const engine::FigureLayer* layer : layers) {
        ASSERT_NE(layer->sprite, nullptr);
        const std::string& name = layer->sprite->name;
        SCOPED_TRACE(name);
        if (name == "doll_face") {
            // The first flag asks for the view from behind, the second for the blink picture.
            EXPECT_EQ(layer->SpriteSeen(true, false), nullptr);
            EXPECT_EQ(layer->SpriteSeen(true, true), nullptr) << "nor its blink";
        } else {
            EXPECT_EQ(layer->SpriteSeen(true, false), art.FindSprite(name + "_back"));
            // The comparison above would also hold if both sides were null, so the back picture
            // must be shown to exist.
            EXPECT_NE(layer->SpriteSeen(true, false), nullptr);
        }
    }
}

TEST_F(MannequinTest, BlinksEveryOneToThreeSeconds) {
    // The figure turns each "zy" on the face into a blink of its own.
    const auto* figure = model->GetComponent<engine::Figure>();
    int blinks = 0;
    bool closed = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        scene.Tick(1.0f / 60);
        // A blink lasts several frames, so only the change from open to closed is counted.
        if (figure->blinkTime > 0 && !closed) ++blinks;
        closed = figure->blinkTime > 0;
    }
    EXPECT_GE(blinks, 3);  // at most 3.1 s apart, the first after a second
    // With the shortest gaps, blinks fall at 1, 2.1, 3.2 and so on; the ninth comes at 9.8 s and a
    // tenth would need 10.9 s.
    EXPECT_LE(blinks, 9);  // at least 1.1 s apart
}

TEST(RotateTest, TurnsAHundredDegreesASecondOfGameTimeKeepingItsTilt) {
    engine::Scene scene;
    scene.MakeCurrent();
    GameObject* object = nullptr;
    {
        engine::Scene::BuildScope build(scene);
        object = &scene.CreateObject("turntable");
        object->transform.SetLocalEulerAngles({15, 0, 0});
        object->AddComponent<Rotate>();
    }
    scene.Tick(1.0f / 60);
    const float start = Heading(object->transform);
    testing_support::RunFor(scene, 0.5f);
    // Headings jump from 180 to -180, so the difference is brought into 0 to 360: from 170 to -140
    // it is -310, plus 720 is 410, which leaves 50.
    float turned = std::fmod(Heading(object->transform) - start + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 50, 1);
    EXPECT_NEAR(object->transform.LocalEulerAngles().x, 15, 0.01f);

    engine::Time::SetTimeScale(0);
    const float held = Heading(object->transform);
    testing_support::RunFor(scene, 0.5f);
    EXPECT_NEAR(Heading(object->transform), held, 1e-3f) << "game time stands still";
    // The time scale is global, so it is put back to keep later tests from standing still.
    engine::Time::SetTimeScale(1);
}

TEST(ClothLinkTest, APieceBringsItsLinkAndLayerWhileWorn) {
    engine::Scene scene;
    scene.MakeCurrent();
    GameObject *piece = nullptr, *link = nullptr;
    engine::Animator* anim = nullptr;
    {
        engine::Scene::BuildScope build(scene);
        GameObject& doll = scene.CreateObject("doll");
        anim = &doll.AddComponent<engine::Animator>();
        anim->AddLayer("pose");
        piece = &scene.CreateObject("和服_衣物", &doll);
        link = &scene.CreateObject("sleeve", &doll);
        // Starts hidden, so finding it active after the tick shows that the worn piece switched it
        // on.
        link->SetActive(false);
        auto& clothLink = piece->AddComponent<ClothLink>();
        clothLink.link = link;
        // Names the layer of the doll's animator whose weight goes to 1 while the piece is worn
        // and back to 0 when it is not.
        clothLink.s = "pose";
    }
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(link->ActiveSelf());
    EXPECT_EQ(anim->GetLayerWeight(anim->GetLayerIndex("pose")), 1.0f);
    piece->SetActive(false);
    // No tick comes before this check: taking the piece off must hide the link and drop the layer
    // at once.
    EXPECT_FALSE(link->ActiveSelf());
    EXPECT_EQ(anim->GetLayerWeight(anim->GetLayerIndex("pose")), 0.0f);
    piece->SetActive(true);
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(link->ActiveSelf()) << "worn again";
}
