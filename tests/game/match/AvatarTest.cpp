/*
 * Checks the avatar code shared by player and rival: dressing, dancing, falling, blinking and the
 * player's attacks. Dress takes a theme_slot key, looks the piece up in 服装 and remembers it in
 * 上一次点击 as the preview, which the next Dress hides. Resetting that pointer stands for the close of
 * a choice and makes the piece permanent until the avatar is reset. AvatarTest works in a fully
 * built match, while BlinkTest uses a bare model so that only the blink timer matters. Timed
 * behaviour is observed by stepping frames and reading triggers, figure actions and the scene's
 * time scale.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/world/Figure.hpp"
#include "game/match/MatchFixture.hpp"

using engine::Vec3;

namespace {

class AvatarTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Build();
    }
    // Reads the object's own flag, so a hidden parent does not count.
    bool Shown(const engine::GameObject* o) const { return o->ActiveSelf(); }
};

}  // namespace

TEST_F(AvatarTest, LayoutHasFaceBaseLayersAndOnePiecePerThemeAndSlot) {
    // Player and rival are of different classes, so both are cast to the base to share one list.
    for (const Avatar* avatar :
         {static_cast<const Avatar*>(player), static_cast<const Avatar*>(rival)}) {
        const engine::GameObject& root = avatar->gameObject();
        EXPECT_NE(root.Child(0).GetComponent<engine::Animator>(), nullptr);
        EXPECT_EQ(avatar->内衣, &root.Child(1));
        EXPECT_EQ(avatar->内裤, &root.Child(2));
        EXPECT_EQ(avatar->眉毛, &root.Child(3));
        EXPECT_EQ(avatar->服装.size(), 38u * 5u);
        // 38 themes times 5 slots make 190 pieces, which come after the fixed children counted by
        // kFirstPiece. The exact sum means nothing else hangs under the root.
        EXPECT_EQ(root.ChildCount(), Avatar::kFirstPiece + 38u * 5u);
        EXPECT_TRUE(avatar->服装.count("鱿鱼游戏_配饰"));
        EXPECT_FALSE(Shown(avatar->服装.at("街头_衣物")));
    }
    EXPECT_NE(rival->GetComponent<engine::Rigidbody>(), nullptr) << "the attacks push the rival";
}

TEST_F(AvatarTest, EachSlotHidesItsOwnBaseLayerAndNothingShowsItAgainButTheReset) {
    struct Case {
        const char* slot;
        bool top, bottom, brows;  // still shown after the dress
    };
    // Tops, bottoms and eyebrows each cover one base layer; the other three slots cover none.
    const Case cases[] = {{"衣物", false, true, true}, {"下装", true, false, true},
                          {"眉毛", true, true, false}, {"头部", true, true, true},
                          {"脚部", true, true, true},  {"配饰", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // No gate offers eyebrows, but the avatar knows what an eyebrow piece covers.
        const std::string key = std::string("街头_") + c.slot;
        // A slot without a piece gets a hidden stand-alone one under the avatar, entered in the
        // map that Dress searches.
        if (!player->服装.count(key)) {
            auto& piece = scene.CreateObject(key, &player->gameObject());
            piece.SetActive(false);
            player->服装[key] = &piece;
        }
        player->ResetPlayer();
        // The preview pointer is cleared as well, so this Dress starts with no earlier piece to
        // hide.
        player->上一次点击.Reset();
        player->Dress(key);
        EXPECT_TRUE(Wears(*player, key));
        EXPECT_EQ(Shown(player->内衣), c.top);
        EXPECT_EQ(Shown(player->内裤), c.bottom);
        EXPECT_EQ(Shown(player->眉毛), c.brows);
        // Replacing the preview hides the piece, never the base layer behind it.
        player->Dress("学生_头部");
        // The replacement is a head piece because that slot covers no base layer and so cannot
        // alter the layers itself. Its theme differs from the key's, so even the head case swaps
        // one piece for another.
        EXPECT_FALSE(Shown(player->服装.at(key)));
        EXPECT_EQ(Shown(player->内衣), c.top);
        EXPECT_EQ(Shown(player->内裤), c.bottom);
    }
    player->ResetPlayer();
    EXPECT_TRUE(Shown(player->内衣) && Shown(player->内裤) && Shown(player->眉毛));
    EXPECT_EQ(ShownOfSlot(*player, "衣物") + ShownOfSlot(*player, "头部"), 0);
}

TEST_F(AvatarTest, DressReplacesThePreviewUntilTheChoiceClosesThenKeepsIt) {
    player->Dress("学生_衣物");
    player->Dress("商务_衣物");
    EXPECT_FALSE(Wears(*player, "学生_衣物"));
    EXPECT_TRUE(Wears(*player, "商务_衣物"));

    player->上一次点击.Reset();  // the close of the choice
    player->Dress("朋克_衣物");  // even the same slot at a later gate
    EXPECT_TRUE(Wears(*player, "商务_衣物"));
    EXPECT_TRUE(Wears(*player, "朋克_衣物"));
}

TEST_F(AvatarTest, DressWithAnUnknownKeyStopsAfterHidingThePreview) {
    player->Dress("学生_衣物");
    // The old preview is hidden before the lookup fails, so the throw leaves the avatar with
    // neither piece.
    EXPECT_THROW(player->Dress("学生"), std::out_of_range);  // no "_", no such piece
    EXPECT_FALSE(Wears(*player, "学生_衣物"));
    EXPECT_EQ(ShownOfSlot(*player, "衣物"), 0);
}

TEST_F(AvatarTest, DelectPeiShiHidesOnlyTwoPartAccessoryNames) {
    // A three-part name is not an accessory piece even though it contains the slot.
    auto& odd = scene.CreateObject("婚礼_配饰_旧", &rival->gameObject());
    // Objects start active, so the odd piece is showing and would be hidden if names were matched
    // by the slot text alone.
    rival->服装[odd.name] = &odd;
    rival->Dress("婚礼_配饰");
    // Without this reset the head piece would replace the accessory as preview, and DelectPeiShi
    // would have nothing to hide.
    rival->上一次点击.Reset();
    rival->Dress("婚礼_头部");
    rival->DelectPeiShi();
    EXPECT_FALSE(Wears(*rival, "婚礼_配饰"));
    EXPECT_TRUE(Wears(*rival, "婚礼_头部"));
    EXPECT_TRUE(odd.ActiveSelf());
    EXPECT_EQ(rival->上一次点击.Get(), rival->服装.at("婚礼_头部")) << "the preview is untouched";
}

TEST_F(AvatarTest, DanceIsOneOfFiveOrNone) {
    std::set<int> seen;
    // If the five dances are equally likely, the chance that 300 draws miss one is about 5 ×
    // 0.8^300, below 10^-28.
    for (int i = 0; i < 300; ++i) {
        player->setDance(true);
        seen.insert(player->Anim()->GetInteger("Dance"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    player->setDance(false);
    EXPECT_EQ(player->Anim()->GetInteger("Dance"), 0);
}

TEST_F(AvatarTest, ResetAllStopsTheDanceTurnsBackUndressesAndOnlyThePlayerForgetsTheFall) {
    for (Avatar* avatar : {static_cast<Avatar*>(player), static_cast<Avatar*>(rival)}) {
        avatar->Dress("学生_下装");
        avatar->setDance(true);
        // The turn to 30 degrees makes the 180 checked below a result of the reset.
        avatar->transform().SetEulerAngles({0, 30, 0});
        avatar->setFall();
        avatar->ResetAll();
        EXPECT_EQ(avatar->Anim()->GetInteger("Dance"), 0);
        EXPECT_NEAR(avatar->transform().EulerAngles().y, 180, 1e-3);
        EXPECT_FALSE(Wears(*avatar, "学生_下装"));
        EXPECT_TRUE(avatar->内裤->ActiveSelf());
    }
    // No frame is stepped after setFall, so these triggers are just as ResetAll left them.
    EXPECT_FALSE(player->Anim()->IsTriggerSet("Fall"));
    EXPECT_TRUE(rival->Anim()->IsTriggerSet("Fall"));
}

TEST_F(AvatarTest, TheSplashWaitsForGameTimeAndFacesUp) {
    // A sound still playing from earlier would satisfy the last check of this test.
    engine::SoundManager::Instance().Stop("General", "Fall");
    player->setFall();
    scene.timeScale = 0;
    StepFor(2);
    EXPECT_EQ(scene.Find("SplashFx"), nullptr) << "held while the game is frozen";
    scene.timeScale = 1;
    // Stops 0.1 s short of the splash; the next 0.2 s end 0.1 s past it, which brackets the moment
    // from both sides.
    StepFor(player->落水时间 - 0.1f);
    EXPECT_EQ(scene.Find("SplashFx"), nullptr);
    StepFor(0.2f);
    engine::GameObject* splash = scene.Find("SplashFx");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Parent(), nullptr);
    EXPECT_NEAR(Distance(splash->transform.Position(), player->transform().Position()), 0, 1e-4);
    EXPECT_LT(engine::Angle(splash->transform.Rotation(), engine::Quat::Euler(-90, 0, 0)), 0.01f);
    EXPECT_TRUE(engine::SoundManager::Instance().IsPlaying("General", "Fall"));
}

TEST_F(AvatarTest, DressSparkleAppearsBesideTheAvatarAtItsEffectSpot) {
    rival->Dress("学生_脚部");
    engine::GameObject* sparkle = scene.Find("DressFx");
    ASSERT_NE(sparkle, nullptr);
    // The sparkle is a sibling of the avatar, not a child, so it does not follow the avatar when
    // it moves or turns.
    EXPECT_EQ(sparkle->Parent(), rival->gameObject().Parent());
    EXPECT_NEAR(Distance(sparkle->transform.Position(), rival->特效位置->transform.Position()), 0,
                1e-4);
    EXPECT_EQ(sparkle->transform.Rotation(), engine::Quat::Identity());
}

// Quick taps put on piece after piece: each new burst replaces the running one on its
// own model, and the other model's burst plays on.
TEST_F(AvatarTest, ANewDressBurstReplacesTheRunningOneOfThatModelOnly) {
    auto bursts = [&] {
        int n = 0;
        // Entries of the object list can be null, so each is tested before its name is read.
        for (const auto& o : scene.Objects())
            if (o && o->name == "DressFx") ++n;
        return n;
    };
    rival->Dress("学生_脚部");
    // The first and last keys are the same, so a piece put on again is covered too.
    for (const char* key : {"学生_脚部", "学生_头部", "学生_脚部"}) {
        SCOPED_TRACE(key);
        player->Dress(key);
        scene.Tick(1.0f / 60);  // the replaced burst goes at the end of the frame
        // One burst is the rival's from before the loop, the other the player's latest. A count of
        // 1 would mean the player's dress ended the rival's burst, and 3 that an old one survived.
        EXPECT_EQ(bursts(), 2) << "one burst per model";
    }
}

// The blink timer on a bare avatar: a face with its animator and nothing to draw it.
class BlinkTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        scene.MakeCurrent();
        engine::Scene::BuildScope build(scene);
        auto& root = scene.CreateObject("Model2");
        root.AddComponent<engine::Animator>();
        face = &scene.CreateObject("Face", &root);
        faceAnim = &face->AddComponent<engine::Animator>();
        // With the face made first, these become children 1 to 3, the order the layout test
        // expects. The controller is added after them, when its parts exist.
        for (const char* name : {"内衣", "内裤", "眉毛"}) scene.CreateObject(name, &root);
        avatar = &root.AddComponent<NpcController>();
    }
    // Steps one frame and says whether the face was told to blink.
    bool StepBlinks(float dt = 1.0f / 60.0f) {
        scene.Tick(dt);
        bool blinked = faceAnim->IsTriggerSet("zy");
        // The trigger is cleared by hand, so a true result on a later frame means a new blink and
        // not the old one read again.
        faceAnim->ResetTrigger("zy");
        return blinked;
    }

    engine::Scene scene;
    engine::GameObject* face = nullptr;
    engine::Animator* faceAnim = nullptr;
    NpcController* avatar = nullptr;
};

TEST_F(BlinkTest, FirstBlinkAfterAboutASecondThenEveryOneToThreeSeconds) {
    int first = 0;
    for (int frame = 1; frame <= 120 && !first; ++frame)
        if (StepBlinks()) first = frame;
    // If no blink came within 120 frames, first is still 0 and fails here. One frame of slack
    // covers rounding in the summed steps.
    EXPECT_NEAR(first, 60, 1);
    for (int blink = 0; blink < 20; ++blink) {
        // Read right after a blink, this is the full new interval.
        float left = avatar->BlinkTimeLeft();
        EXPECT_GE(left, 1.1f - 1e-4f);
        EXPECT_LE(left, 3.1f + 1e-4f);
        int frames = 0;
        while (!StepBlinks()) ++frames;
        // The frame that blinked is not in the count, hence the +1. An interval of 2 s should take
        // about 120 frames.
        EXPECT_NEAR((frames + 1) / 60.0f, left, 1.5f / 60.0f);
    }
}

TEST_F(BlinkTest, AFrameThatCrossesZeroBlinksOnceAndRestartsTheTimer) {
    // Five seconds exceed the first wait plus the longest interval, about 1 + 3.1 s, yet there is
    // one blink and the overshoot is not taken off the new interval.
    EXPECT_TRUE(StepBlinks(5.0f));
    EXPECT_GE(avatar->BlinkTimeLeft(), 1.1f);
    EXPECT_LE(avatar->BlinkTimeLeft(), 3.1f);
}

TEST_F(BlinkTest, AnInactiveFaceNeverBlinksButTheTimerStillRestarts) {
    face->SetActive(false);
    EXPECT_FALSE(StepBlinks(1.5f));
    // Without a restart the timer would stand at about -0.5 s after this step.
    EXPECT_GE(avatar->BlinkTimeLeft(), 1.1f);
}

TEST_F(BlinkTest, AFaceWithoutAnimatorFailsInTheLogOncePerBlink) {
    scene.Destroy(faceAnim);
    scene.Tick(0.1f);  // the animator goes at the end of this frame
    // Together with the 0.1 s above this makes 1.1 s: past the first blink at about 1 s, but short
    // of the second, which is at least 1.1 s further on.
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    int errors = 0;
    for (const auto& [level, text] : log)
        if (level == platform::LogLevel::Error &&
            text.find("the face has no animator") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(AvatarTest, AttacksHitTheRivalAndHoldTheWholeSceneForAMoment) {
    struct Case {
        const char* name;
        bool kick;
        float hitStopScale;
        float hitStopSeconds;  // real time
    };
    // The kick freezes the scene outright, while the punch slows it to a tenth for a much shorter
    // time.
    const Case cases[] = {{"kick", true, 0.0f, 0.1f}, {"punch", false, 0.1f, 0.02f}};
    auto* rivalBody = rival->GetComponent<engine::Rigidbody>();
    auto* rivalFigure = rival->GetComponent<engine::Figure>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous attack's reel and push, so each case starts with the rival at rest.
        rival->ResetAll();
        rival->transform().localPosition = {0.8f, 0, 0};
        player->transform().localPosition = {-0.8f, 0, 0};
        if (c.kick)
            player->Kick();
        else
            player->Punch();

        int heldFrames = 0;
        bool reactedAtHit = false, sparksAtHit = false;
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            // What the invariants allow: the clock is off 1 only while a hit-stop is up.
            EXPECT_TRUE(scene.timeScale == 1 || player->InHitStop()) << "frame " << frame;
            if (scene.timeScale == c.hitStopScale) {
                // The reaction and the sparks are sampled on the first held frame only, which
                // proves they come with the hit and not after the hold.
                if (heldFrames == 0) {
                    reactedAtHit = rivalFigure->action == engine::Figure::Action::Reel;
                    sparksAtHit = scene.Find("HitFx") != nullptr;
                }
                ++heldFrames;
            }
        }
        // A step lasts kStep of real time even while the game clock is held, so counting frames
        // measures the hold in real seconds.
        EXPECT_NEAR(heldFrames * kStep, c.hitStopSeconds, kStep);
        EXPECT_EQ(scene.timeScale, 1.0f);
        EXPECT_FALSE(player->InHitStop());
        EXPECT_TRUE(reactedAtHit) << "the rival reels from the hit";
        EXPECT_GT(rivalBody->velocity.x, 1.0f) << "pushed away from the attack spot";
        EXPECT_NEAR(player->transform().Position().x, attackSpot->transform.Position().x, 1e-3);
        EXPECT_EQ(player->transform().localRotation, engine::Quat::Identity());
        const int dance = player->Anim()->GetInteger("Dance");
        // The player dances once the attack is over, with any of the five dances.
        EXPECT_GE(dance, 1);
        EXPECT_LE(dance, 5);
        EXPECT_TRUE(sparksAtHit);
    }
    rival->ResetAll();
    EXPECT_EQ(rivalBody->velocity, Vec3::Zero()) << "a new level starts with the rival at rest";
}
