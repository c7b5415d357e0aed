#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/CommandLine.hpp"

namespace engine {
class Scene;
class Display;
struct InputEvent;
}  // namespace engine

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
    bool BuildScene(engine::Display* display);
    void Step(float dt);
    void Finish();

    platform::Options options_;
    std::unique_ptr<engine::Scene> scene_;
    std::vector<engine::InputEvent> pending_;
};
