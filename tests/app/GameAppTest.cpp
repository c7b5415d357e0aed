#include "app/GameApp.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "platform/DataPaths.hpp"
#include "platform/Log.hpp"
#include "platform/TempDir.hpp"

namespace {

// The window as a player closes it: closing the last window reaches the game as a quit
// event, at any moment: while the scene is still being built, or once it is on screen.
TEST(GameAppTest, ClosingTheWindowSavesAndExitsZero) {
    for (bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "closed once drawn" : "closed while starting");
        TempDir dir;
        platform::Options options;
        options.dataDir = (dir.Path() / "profile").string();
        options.frames = 1000000;  // only the close may end it
        options.width = 270;
        options.height = 480;

        std::atomic<bool> drawn{false};
        platform::LogSink previous =
            platform::SetLogSink([&](platform::LogLevel, std::string_view message) {
                if (message == "first frame shown") drawn = true;
            });
        std::atomic<bool> pushed{false};
        std::thread closer([&] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            // The queue takes events once the window's video system is up.
            for (int i = 0; i < 60000 && !pushed; ++i) {
                if ((!onScreen || drawn) && SDL_PushEvent(&quit) == 1)
                    pushed = true;
                else
                    SDL_Delay(1);
            }
        });
        int status = -1;
        {
            GameApp app(options);
            status = app.Run();
        }
        closer.join();
        platform::SetLogSink(std::move(previous));
        platform::SetDataRoot("");
        ASSERT_TRUE(pushed);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(drawn, onScreen);
        std::ifstream in(dir.Path() / "profile" / "prefs.json");
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(nlohmann::json::accept(text.str())) << "preferences saved: " << text.str();
    }
}

}  // namespace
