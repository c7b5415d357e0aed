// A window session recorded as a player plays it (taps, a drag, the wheel, keys, typed
// text, the window losing focus), then replayed headless by the shipped binary and in a
// window that somebody is clicking at: both end in the recorded state, byte for byte.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameApp.hpp"
#include "app/GameProcess.hpp"
#include "game/ProcessState.hpp"
#include "platform/Log.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

// Window pixels of the 270 x 480 window: a quarter of the canvas's units.
void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    Push(e);
}

void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    Push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
}

// Runs the game in a window in this process while `player` pushes events from a thread
// of its own, from the moment the first frame is shown until the run ends.
int PlayInAWindow(const platform::Options& options,
                  const std::function<void(const std::atomic<bool>& done)>& player) {
    std::atomic<bool> shown{false}, done{false};
    platform::LogSink previous =
        platform::SetLogSink([&](platform::LogLevel, std::string_view message) {
            if (message == "first frame shown") shown = true;
        });
    std::thread person([&] {
        using namespace std::chrono_literals;
        while (!shown && !done) std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(600ms);
        if (!done) player(done);
    });
    int status = -1;
    {
        GameApp app(options);
        status = app.Run();
    }
    done = true;
    person.join();
    platform::SetLogSink(std::move(previous));
    // The next run starts as a fresh process would.
    game::ResetProcessState();
    return status;
}

TEST(ReplayWindow, APlayersWindowSessionReplaysToTheRecordedState) {
    TempDir dir;
    const fs::path recording = dir.Path() / "session.replay";
    platform::Options options;
    options.dataDir = (dir.Path() / "recorded").string();
    options.frames = 540;  // nine seconds: the menu, the start of a match, its first gate
    options.seed = 9;
    options.lang = "en";
    options.width = 270;
    options.height = 480;
    options.record = recording.string();
    options.dumpState = (dir.Path() / "recorded.json").string();

    // The player, on a thread of its own, as a person at the window would be.
    const int status = PlayInAWindow(options, [](const std::atomic<bool>& done) {
        using namespace std::chrono_literals;
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 1;
        wheel.wheel.preciseY = 1.0f;
        Push(wheel);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strcpy(text.text.text, "hé");
        Push(text);
        Click(135, 372);  // the menu's play button
        for (int i = 0; i < 60 && !done; ++i) {
            std::this_thread::sleep_for(150ms);
            Key(SDLK_1 + i % 3);  // a card at whatever gate is open
            if (i == 10) {
                SDL_Event away{};
                away.type = SDL_WINDOWEVENT;
                away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                Push(away);  // pauses the match
            }
            if (i == 13) Key(SDLK_RETURN);  // and the pause popup's main button resumes it
        }
    });
    ASSERT_EQ(status, 0);

    const std::string recorded = ReadFile(recording);
    for (const char* type : {"\"PointerMove\"", "\"PointerDown\"", "\"PointerUp\"", "\"Wheel\"",
                             "\"TextInput\"", "\"KeyDown\"", "\"KeyUp\"", "\"FocusLost\""})
        EXPECT_NE(recorded.find(type), std::string::npos) << type << " recorded";
    EXPECT_EQ(recorded.find("\"byTool\""), std::string::npos) << "no bot played";
    const std::string state = ReadFile(dir.Path() / "recorded.json");
    ASSERT_NE(state.find("\"isMove\": true"), std::string::npos)
        << "the tap on play started a match:\n" << state;

    const GameProcess::Outcome headless =
        GameProcess::Run({"--headless", "--replay", recording.string(), "--data-dir",
                          (dir.Path() / "headless").string(), "--dump-state",
                          (dir.Path() / "headless.json").string()},
                         dir.Path());
    ASSERT_TRUE(headless.exited && headless.status == 0) << headless.err;

    // In a window, somebody at it the while: a replay's window takes none of their input.
    platform::Options replay;
    replay.replay = recording.string();
    replay.dataDir = (dir.Path() / "window").string();
    replay.dumpState = (dir.Path() / "window.json").string();
    const int replayed = PlayInAWindow(replay, [](const std::atomic<bool>& done) {
        using namespace std::chrono_literals;
        for (int i = 0; i < 40 && !done; ++i) {
            std::this_thread::sleep_for(100ms);
            Click(135, 372);
            Key(i % 2 ? SDLK_ESCAPE : SDLK_2);
        }
    });
    ASSERT_EQ(replayed, 0);

    for (const char* name : {"headless", "window"}) {
        SCOPED_TRACE(std::string("replayed ") + name);
        EXPECT_EQ(ReadFile(dir.Path() / (std::string(name) + ".json")), state);
        for (const char* file : {"prefs.json", "dataJSONdata.json"})
            EXPECT_EQ(ReadFile(dir.Path() / name / file), ReadFile(dir.Path() / "recorded" / file))
                << file;
    }
}

}  // namespace
