#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/world/RenderSettings.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "support/Frames.hpp"

namespace {

// Nobody listens to a headless or off-screen game, and even a dummy audio device keeps a
// thread that costs time at exit: neither may open one, sounds played or not.
class GameSceneAudioTest : public GameTestEnvironment,
                           public testing::WithParamInterface<engine::Display::Mode> {};

TEST_P(GameSceneAudioTest, OpensNoAudioDevice) {
    engine::Display display;
    engine::Display::Options o;
    o.mode = GetParam();
    o.width = 270;
    o.height = 480;
    ASSERT_TRUE(display.Open(o));
    platform::Options options;
    options.headless = GetParam() == engine::Display::Mode::None;
    options.autoplay = 1;
    options.lang = "en";
    auto scene = std::make_unique<engine::Scene>();
    scene->MakeCurrent();
    GameSceneSettings settings;
    settings.options = &options;
    settings.display = GetParam() == engine::Display::Mode::None ? nullptr : &display;
    settings.assetsDir = RD_SOURCE_ASSETS;
    ASSERT_TRUE(BuildGameScene(*scene, settings));
    testing_support::RunFor(*scene, 6.0f);  // the menu, the play tap, the walk's music
    EXPECT_FALSE(engine::SoundManager::Instance().HasDevice());
    scene.reset();
    engine::PopupRegistry::Clear();
    engine::RenderSettings::skybox = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Modes, GameSceneAudioTest,
                         testing::Values(engine::Display::Mode::None,
                                         engine::Display::Mode::Offscreen),
                         [](const testing::TestParamInfo<engine::Display::Mode>& info) {
                             return info.param == engine::Display::Mode::None ? "Headless"
                                                                              : "Offscreen";
                         });

}  // namespace
