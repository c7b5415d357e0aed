#include "app/GameApp.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/ProcessState.hpp"
#include "platform/Log.hpp"
#include "platform/TempDir.hpp"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The window as a player closes it: closing the last window reaches the game as a quit
// event, or as the window's own close where SDL is told not to quit with it, at any
// moment: while the scene is still being built, or once it is on screen. The close is
// queued from the game's own log lines, so each moment is hit exactly.
TEST(GameAppTest, ClosingTheWindowSavesAndExitsZero) {
    for (int run = 0; run < 4; ++run) {
        const bool onScreen = run % 2 == 1, windowClose = run >= 2;
        SCOPED_TRACE(std::string(onScreen ? "closed once drawn" : "closed while starting") +
                     (windowClose ? ", the window's close" : ", a quit"));
        TempDir dir;
        platform::Options options;
        options.dataDir = (dir.Path() / "profile").string();
        options.frames = 600;  // a run the close must cut short
        options.dumpState = (dir.Path() / "state.json").string();
        options.width = 270;
        options.height = 480;

        bool drawn = false;
        bool pushed = false;
        platform::LogSink previous =
            platform::SetLogSink([&](platform::LogLevel, std::string_view message) {
                const bool windowOpen = message.rfind("Renderer:", 0) == 0;
                if (message == "first frame shown") drawn = true;
                if (pushed || !(onScreen ? drawn : windowOpen)) return;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                if (windowClose) {
                    quit.type = SDL_WINDOWEVENT;
                    quit.window.event = SDL_WINDOWEVENT_CLOSE;
                }
                pushed = SDL_PushEvent(&quit) == 1;
            });
        int status = -1;
        {
            GameApp app(options);
            status = app.Run();
        }
        platform::SetLogSink(std::move(previous));
        // The next run starts as a fresh process would, its network client among the rest.
        game::ResetProcessState();
        ASSERT_TRUE(pushed);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(drawn, onScreen);
        EXPECT_TRUE(nlohmann::json::accept(ReadFile(dir.Path() / "profile" / "prefs.json")))
            << "preferences saved";
        const auto state =
            nlohmann::json::parse(ReadFile(dir.Path() / "state.json"), nullptr, false);
        ASSERT_TRUE(state.is_object()) << "the exit's state dump";
        EXPECT_LT(state["frame"].get<int>(), 60) << "the close ended the run, not its frames";
    }
}

}  // namespace
