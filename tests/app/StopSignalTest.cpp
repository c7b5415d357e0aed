#include "app/StopSignal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

// Each case runs in a child process of its own: the handlers it installs stay there.

TEST(StopSignalDeathTest, TheSameRequestDeliveredTwiceAtOnceIsOneStop) {
    // A time-limit tool signals the game and then its process group.
    for (int number : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                StopSignal::Install();
                std::raise(number);
                std::raise(number);
                std::exit(StopSignal::Number() == number ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "")
            << number;
    }
}

TEST(StopSignalDeathTest, AskingAgainLaterEndsAStuckExitAtOnce) {
    EXPECT_EXIT(
        {
            StopSignal::Install();
            std::raise(SIGINT);
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            std::raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}
