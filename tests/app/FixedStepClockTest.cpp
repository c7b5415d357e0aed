#include "app/FixedStepClock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps given for one second of frames at a screen's rate.
int StepsInASecond(float hz) {
    FixedStepClock clock;
    int steps = 0;
    const int frames = static_cast<int>(hz + 0.5f);
    for (int i = 0; i < frames; ++i) steps += clock.Advance(1.0f / hz);
    return steps;
}

}  // namespace

// Whatever the screen's rate, a second of play is sixty steps, as in a headless run.
TEST(FixedStepClockTest, EveryScreenRatePlaysSixtyStepsASecond) {
    for (float hz : {30.0f, 50.0f, 60.0f, 75.0f, 120.0f, 144.0f, 240.0f}) {
        SCOPED_TRACE(hz);
        EXPECT_NEAR(StepsInASecond(hz), 60, 1);
    }
}

TEST(FixedStepClockTest, FastFramesGetNoneOrOneAndSlowOnesSeveral) {
    FixedStepClock clock;
    struct Case {
        float seconds;
        int steps;
    } cases[] = {
        {1.0f / 144, 0},
        {1.0f / 144, 0},
        {1.0f / 144, 1},  // 3/144 s: one step due
        {1.0f / 30, 2},
        {0.05f, 3},
        {5.0f, FixedStepClock::kMaxSteps},  // a stall catches up a little, not five seconds
        {1.0f / 60, 1},                     // and then plays on at the usual pace
        {-1.0f, 0},                         // a clock running backwards gives nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(clock.Advance(c.seconds), c.steps);
    }
}
