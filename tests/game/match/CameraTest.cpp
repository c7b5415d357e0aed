/*
 * Steps the match scene to check what the camera director looks at, how it glides there and what
 * its arrival sets off. Flags on the director choose the target: isRun the walking view, isWatch a
 * timed close-up that takes priority over it, and isScore the result views. Coming near the run
 * position starts the walk, which sets both Walk animations and isMove. The glide is counted per
 * frame, while the result delay and the runner's steps follow game time, so several tests change
 * timeScale to tell the two apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundManager.hpp"
#include "game/match/MatchFixture.hpp"

using engine::Vec3;

namespace {

class CameraTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Build();
    }
    engine::Transform& Cam() { return camera->transform(); }
    const engine::Transform& Of(engine::GameObject* anchor) const { return anchor->transform; }
    float DistanceTo(engine::GameObject* anchor) {
        return Distance(Cam().Position(), anchor->transform.Position());
    }
    // Not the opposite of AnyWalking: if just one of the three flags were set, this would be false
    // and AnyWalking true. Tests use this one to prove a complete start and the other to prove
    // that nothing has started.
    bool Walking() const {
        return player->Anim()->GetBool("Walk") && rival->Anim()->GetBool("Walk") &&
               gameManager->isMove;
    }
    bool AnyWalking() const {
        return player->Anim()->GetBool("Walk") || rival->Anim()->GetBool("Walk") ||
               gameManager->isMove;
    }
};

}  // namespace

TEST_F(CameraTest, WalkStartsOnTheFirstFrameWithinHalfAUnitNotOnArrival) {
    director->isRun = true;
    int frames = 0;
    // The distance is read after each step, so the loop ends on the very frame that came within
    // range, and the walk must already be on by then.
    while (DistanceTo(director->cameraRunPosition) >= CameraManager::kWalkDistance) {
        ASSERT_FALSE(AnyWalking()) << "frame " << frames;
        // Caps the loop so that a camera that never arrives fails the test instead of hanging it.
        ASSERT_LT(++frames, 2000);
        Step();
    }
    EXPECT_TRUE(Walking()) << "the frame that came within 0.5 starts the walk";
    // The glide covers 3% of the gap per frame, so the first distance under 0.5 is about 0.485 or
    // more. Staying above 0.4 shows that the camera is still on its way.
    EXPECT_GT(DistanceTo(director->cameraRunPosition), 0.4f);
}

TEST_F(CameraTest, ACameraAlreadyCloseStartsTheWalkOnTheFirstRunFrame) {
    // An offset of 0.3 on two axes is about 0.42 units, already inside the 0.5 limit.
    Cam().SetPosition(Of(director->cameraRunPosition).Position() + Vec3{0.3f, 0, 0.3f});
    Step();
    EXPECT_FALSE(AnyWalking()) << "nothing moves before the run";
    director->isRun = true;
    Step();
    EXPECT_TRUE(Walking());
}

TEST_F(CameraTest, APendingCloseUpHoldsTheWalkUntilItRunsOut) {
    // Placed right on the run position, where the walk would start at once if the close-up did not
    // hold it back.
    Cam().SetPosition(Of(director->cameraRunPosition).Position());
    director->setWatch("头部");
    director->isRun = true;
    while (director->isWatch) {
        ASSERT_FALSE(AnyWalking());
        Step();
    }
    EXPECT_GT(DistanceTo(director->cameraRunPosition), 0.5f) << "the close-up moved the camera";
    StepFor(3);
    EXPECT_TRUE(Walking());
}

TEST_F(CameraTest, EachSlotChoosesItsCloseUpAndTheAccessoryKeepsThePreviousOne) {
    struct Case {
        const char* slot;
        // A pointer to member names the anchor without needing the director, which exists only
        // once the scene is built.
        engine::GameObject* CameraManager::*anchor;
    };
    const Case cases[] = {{"头部", &CameraManager::cameraHeadPosition},
                          {"眉毛", &CameraManager::cameraHeadPosition},
                          {"衣物", &CameraManager::cameraClothPosition},
                          {"下装", &CameraManager::cameraPanchPosition},
                          {"脚部", &CameraManager::cameraShoePosition}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Zeroed first, so that finding watchTime afterwards proves that setWatch wrote it.
        director->time = 0;
        director->setWatch(c.slot);
        EXPECT_EQ(director->cameraWatchPositon, &((*director).*c.anchor)->transform);
        EXPECT_TRUE(director->isWatch);
        EXPECT_FLOAT_EQ(director->time, director->watchTime);

        director->time = 0.1f;
        // An accessory has no view of its own, so the anchor chosen by the previous tap has to
        // survive this call.
        director->setWatch("配饰");
        EXPECT_EQ(director->cameraWatchPositon, &((*director).*c.anchor)->transform);
        EXPECT_FLOAT_EQ(director->time, director->watchTime) << "the time still restarts";
    }
}

TEST_F(CameraTest, ASecondTapRestartsTheWholeCloseUp) {
    director->isRun = true;
    director->setWatch("衣物");
    StepFor(1.0f);
    director->setWatch("下装");
    // Had the second tap kept the old countdown, the close-up would have ended a second earlier
    // and the next check would fail. The 0.2 seconds after it then pass the real end.
    StepFor(director->watchTime - 0.1f);
    EXPECT_TRUE(director->isWatch);
    StepFor(0.2f);
    EXPECT_FALSE(director->isWatch);
}

TEST_F(CameraTest, GlidesCloseAFixedShareOfTheGapPerFrameWhateverTheFrameOrTimeScale) {
    struct Case {
        const char* name;
        bool run, watch, score, win, fail;
        engine::GameObject* CameraManager::*anchor;
        float factor;
    };
    // The rows also pin priority: the close-up wins although isRun is set, and the fail view wins
    // although iswin is set as well.
    const Case cases[] = {
        {"run", true, false, false, false, false, &CameraManager::cameraRunPosition, 0.03f},
        {"close-up", true, true, false, false, false, &CameraManager::cameraHeadPosition, 0.05f},
        {"score", false, false, true, false, false, &CameraManager::cameraScorePosition, 0.05f},
        {"win", false, false, true, true, false, &CameraManager::cameraWinPosition, 0.05f},
        {"fail", false, false, true, true, true, &CameraManager::cameraFailPosition, 0.05f},
    };
    for (const Case& c : cases) {
        // A frozen scene and a frame of a quarter second must both give the same movement as a
        // normal frame.
        for (float scale : {1.0f, 0.0f}) {
            for (float dt : {kStep, 0.25f}) {
                SCOPED_TRACE(std::string(c.name) + " scale " + std::to_string(scale) + " dt " +
                             std::to_string(dt));
                director->isRun = c.run;
                director->isScore = c.score;
                director->iswin = c.win;
                director->isFail = c.fail;
                director->isWatch = false;
                if (c.watch) director->setWatch("头部");
                const engine::Transform& anchor = ((*director).*c.anchor)->transform;
                // A large offset makes the share easy to measure: on x the gap of 12 must shrink
                // to 11.64 at a factor of 0.03 and to 11.4 at 0.05.
                Cam().SetPosition(anchor.Position() + Vec3{12, 6, -8});
                Cam().SetRotation(engine::Quat::Identity());
                const Vec3 gap = anchor.Position() - Cam().Position();
                const float angle = engine::Angle(Cam().Rotation(), anchor.Rotation());
                scene.timeScale = scale;
                scene.Tick(dt);
                const Vec3 left = anchor.Position() - Cam().Position();
                EXPECT_NEAR(left.x, gap.x * (1 - c.factor), 1e-3);
                EXPECT_NEAR(left.y, gap.y * (1 - c.factor), 1e-3);
                EXPECT_NEAR(left.z, gap.z * (1 - c.factor), 1e-3);
                // The turn uses the same share as the move, with a tolerance of 2% of the starting
                // angle.
                EXPECT_NEAR(engine::Angle(Cam().Rotation(), anchor.Rotation()),
                            angle * (1 - c.factor), angle * 0.02f);
            }
        }
    }
}

TEST_F(CameraTest, WithoutRunOrScoreTheCameraNeverMoves) {
    Cam().SetPosition({40, 9, 40});
    StepFor(1);
    EXPECT_EQ(Cam().Position(), (Vec3{40, 9, 40}));
}

TEST_F(CameraTest, WinOrFailViewFollowsOneSecondOfGameTimeAfterTheResult) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        director->ResetCamera();
        EXPECT_EQ(Cam().Position(), Of(director->cameraStartPosition).Position());
        EXPECT_FALSE(director->iswin || director->isFail);
        director->isScore = true;
        director->SetWinPosition(won);
        scene.timeScale = 0;
        StepFor(2);
        EXPECT_FALSE(director->iswin) << "held while the game is frozen";
        scene.timeScale = 1;
        // The frozen steps above must not count, so the one-second delay is still whole here: 0.9
        // seconds is too early, and 0.2 more makes 1.1.
        StepFor(0.9f);
        EXPECT_FALSE(director->iswin);
        const float toScore = DistanceTo(director->cameraScorePosition);
        StepFor(0.2f);
        // Set for a loss too: iswin means that the end view has begun, and isFail alone tells
        // which of the two views it is.
        EXPECT_TRUE(director->iswin);
        EXPECT_EQ(director->isFail, !won);
        engine::GameObject* end = won ? director->cameraWinPosition : director->cameraFailPosition;
        const float toEnd = DistanceTo(end);
        Step();
        EXPECT_LT(DistanceTo(end), toEnd);
        EXPECT_LT(toScore, DistanceTo(director->cameraStartPosition));
    }
}

TEST_F(CameraTest, TheRunnerWalksTowardMinusZOnlyWhileAllowedAndInGameTime) {
    // The runner has to move along the world's -z axis at either facing, so a walk along its own
    // forward direction would fail for one of the two.
    for (float yaw : {0.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        runner->transform.SetPosition({0, 0, 0});
        runner->transform.SetEulerAngles({0, yaw, 0});
        gameManager->isMove = false;
        StepFor(1);
        EXPECT_EQ(runner->transform.Position(), Vec3::Zero());
        gameManager->isMove = true;
        StepFor(1);
        const Vec3 p = runner->transform.Position();
        EXPECT_NEAR(p.x, 0, 1e-3);
        EXPECT_NEAR(p.y, 0, 1e-3);
        // One second of steps should cover moveSpeed units, which makes it a speed per second.
        EXPECT_NEAR(p.z, -runnerControl->moveSpeed, 1e-2);
        scene.timeScale = 0;
        StepFor(1);
        EXPECT_EQ(runner->transform.Position(), p);
        scene.timeScale = 1;
    }
}

TEST(GameManagerTest, BackgroundMusicStartsOnTheFirstFrame) {
    engine::Scene scene;
    scene.MakeCurrent();
    // The music belongs to a shared sound manager, so it is stopped first to make the silent check
    // valid, and again at the end so that it does not leak into later tests.
    engine::SoundManager::Instance().Stop("General", "BGM");
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_FALSE(engine::SoundManager::Instance().IsPlaying("General", "BGM"));
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(engine::SoundManager::Instance().IsPlaying("General", "BGM"));
    engine::SoundManager::Instance().Stop("General", "BGM");
}
