#include <gtest/gtest.h>

#include "engine/audio/SoundManager.hpp"
#include "engine/render/Display.hpp"
#include "game/GameSceneEnvironment.hpp"

namespace {

// Nobody listens to a headless or off-screen game, and even a dummy audio device keeps a
// thread that costs time at exit: neither may open one, sounds played or not.
class GameSceneAudioTest : public GameSceneEnvironment,
                           public testing::WithParamInterface<engine::Display::Mode> {};

TEST_P(GameSceneAudioTest, OpensNoAudioDevice) {
    ASSERT_TRUE(OpenDisplay(270, 480, GetParam()));
    platform::Options o;
    o.autoplay = 1;
    o.lang = "en";
    ASSERT_TRUE(Build(o));
    Run(6.0f);  // the menu, the play tap, the walk's music
    EXPECT_FALSE(engine::SoundManager::Instance().HasDevice());
}

INSTANTIATE_TEST_SUITE_P(Modes, GameSceneAudioTest,
                         testing::Values(engine::Display::Mode::None,
                                         engine::Display::Mode::Offscreen),
                         [](const testing::TestParamInfo<engine::Display::Mode>& info) {
                             return info.param == engine::Display::Mode::None ? "Headless"
                                                                              : "Offscreen";
                         });

}  // namespace
