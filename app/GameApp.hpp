#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CommandLine.hpp"

class InvariantChecker;

namespace engine {
class Scene;
class Display;
struct InputEvent;
}  // namespace engine
class ReplayRecorder;
class ReplayPlayer;

// Runs the game in one of its three modes: a window, headless fixed steps, or an
// off-screen screenshot.
class GameApp {
  public:
    explicit GameApp(platform::Options options);
    ~GameApp();
    int Run();

  private:
    int RunHeadless();
    int RunScreenshot();
    int RunWindow();
    // The window's loop in three parts, so that a browser can call the frames itself.
    bool OpenWindow();
    // One drawn frame: input, the steps real time asks for, the picture. False once the
    // game should end.
    bool WindowFrame();
    int CloseWindow();
#ifdef __EMSCRIPTEN__
    static void BrowserFrame(void* app);
    // Ends the page's game as every exit does, once.
    void EndInBrowser();

  public:
    // The page is going away: the game it runs ends now (nothing if it has ended).
    static void LeavePage();

  private:
    static GameApp* page_;
#endif
    bool BuildScene(engine::Display* display);
    void Step(float dt);
    // Saves and writes what the exit owes; false when any of it failed.
    bool Finish();
    bool ShouldStop() const;
    std::string AssetsDir() const;
    // --replay: reads the recording and takes its settings, in a data folder of its own
    // unless one is given; --record: notes what the run starts from. False (the reason
    // said) when the run cannot go ahead.
    bool StartReplay();
    bool StartRecording();
    // Steps a replay has still to play; a run that is no replay, as many as it likes.
    long StepsLeft() const;

    platform::Options options_;
    std::uint64_t seed_ = 0;
    std::uint64_t writeFailuresBefore_ = 0;  // failed writes of the process before this run
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<InvariantChecker> invariants_;  // --check-invariants
    std::vector<engine::InputEvent> pending_;
    long step_ = 0;  // fixed steps played
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::string replayDataDir_;  // the replay's own data folder, removed at the end
    struct Window;
    std::unique_ptr<Window> window_;
};
