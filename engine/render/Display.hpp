#pragma once
#include <string>
#include <vector>

#include "engine/render/CanvasFit.hpp"
#include "engine/render/Gamepads.hpp"
#include "engine/render/InputEvent.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// The video output: a real window, an off-screen picture, or nothing at all. Whatever
// the mode, game code draws into the 1080 x 1920 canvas and reads pointer positions
// in canvas units through this one object.
class Display {
  public:
    enum class Mode {
        Window,     // a portrait window, accelerated renderer when there is one
        Offscreen,  // software renderer on a memory surface: screenshots and tests
        None,       // headless: no renderer, drawing calls do nothing
    };

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    struct Options {
        Mode mode = Mode::Window;
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        bool software = false;  // force the software renderer in a window
        bool vsync = true;
        std::string title = "Runway Duel";
    };

    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // False (with the reason logged) when the output cannot be made; the display then
    // behaves as Mode::None so a caller may carry on headless.
    bool Open(const Options& options);
    // An off-screen picture of `width` x `height` pixels, drawn by the software renderer:
    // what screenshots, pixel tests and drawing benchmarks draw into.
    bool OpenOffscreen(int width = kDefaultWidth, int height = kDefaultHeight);
    void Close();

    Mode GetMode() const { return mode_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    bool IsSoftware() const { return software_; }
    const CanvasFit& Fit() const { return fit_; }

    // Drains the event queue. Pointer positions come converted to canvas units; a
    // resize refits the canvas before the Resized event is reported. A window also reads
    // the game controllers, plugged in before or during the game.
    std::vector<InputEvent> PollEvents();
    bool QuitRequested() const { return quit_; }
    // Game controllers open now.
    std::size_t PadCount() const { return pads_.Count(); }

    // Window points (as mouse events report them) to canvas units.
    void WindowToCanvas(float wx, float wy, float& cx, float& cy) const;

    void StartTextInput();
    void StopTextInput();

    void Present();
    // Reads back what was drawn since the last present and writes an opaque PNG.
    bool SavePng(const std::string& path) const;

  private:
    void Refit();
    void OutputToCanvas(float ox, float oy, InputEvent& e) const;

    Mode mode_ = Mode::None;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // off-screen target
    bool software_ = false;
    bool videoInit_ = false;
    bool quit_ = false;
    CanvasFit fit_;
    float pixelRatioX_ = 1.0f;  // output pixels per window point (high-DPI)
    float pixelRatioY_ = 1.0f;
    long long finger_ = -1;  // the touch that currently acts as the pointer
    Gamepads pads_;
};

}  // namespace engine
