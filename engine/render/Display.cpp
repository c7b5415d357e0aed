/*
 * Sets up the game's picture output in one of three forms (nothing at all, an off-screen surface
 * or a real window) and turns SDL's events into input events in canvas units. Open builds the
 * renderer and calls Refit, which works out the canvas fit and pixel ratios that the coordinate
 * helpers then use for pointer input. Those values hold until the next Refit, so a resize has to
 * refresh them before later events are converted. A frame is drawn through the renderer, may be
 * saved with SavePng, and is then shown by Present. Close undoes whatever part of Open succeeded,
 * so it also serves as the clean-up for a failed Open.
 */
#include "engine/render/Display.hpp"

#include "engine/render/PngWriter.hpp"
#include "engine/render/X11ErrorTrap.hpp"

#include <SDL.h>
#include <algorithm>

#include "platform/Log.hpp"

namespace engine {

Display::~Display() {
    Close();
}

// Closes the previous output first, so it can be called again to switch mode or size. On failure
// it returns false with everything released and the mode left at None. Only this method clears
// quit_, so a quit request outlives Close.
bool Display::Open(const Options& options) {
    Close();
    quit_ = false;
    // A zero or negative size becomes 1, so the canvas fit and the surface get at least one pixel
    // each way: 0 x 960 opens as 1 x 960.
    int w = std::max(options.width, 1), h = std::max(options.height, 1);

    // There is no renderer in this mode: the fit is still computed for code that asks for it,
    // while Present does nothing and SavePng returns false.
    if (options.mode == Mode::None) {
        mode_ = Mode::None;
        fit_ = CanvasFit(w, h);
        return true;
    }

    // videoInit_ stays false on this path, so PollEvents returns an empty list and the text input
    // calls do nothing.
    if (options.mode == Mode::Offscreen) {
        // Without this SDL may present through a hidden GL context: memory and time for
        // nothing, and pixels that differ from the software path tests pin.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            platform::LogError(std::string("Off-screen renderer failed: ") + SDL_GetError());
            Close();
            return false;
        }
        mode_ = Mode::Offscreen;
        software_ = true;
        Refit();
        return true;
    }

    // Touch is read directly so a finger and the mouse never both move the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platform::LogError(std::string("No video output: ") + SDL_GetError());
        return false;
    }
    // Set before the window is made, so that Close shuts the SDL subsystems down again if a later
    // step fails.
    videoInit_ = true;
    X11ErrorTrap::Install();
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        platform::LogError(std::string("Window failed: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer_) {
            platform::LogWarning(std::string("No accelerated renderer, using software: ") +
                                 SDL_GetError());
        }
    }
    // Reached when software was asked for or the accelerated renderer failed. The second attempt
    // drops vsync, so a driver that refuses that flag costs only the frame pacing and not the
    // whole window.
    if (!renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = renderer_ != nullptr;
    }
    if (!renderer_) {
        platform::LogError(std::string("Renderer failed: ") + SDL_GetError());
        Close();
        return false;
    }
    // The flags of the renderer actually obtained overrule the guess made above, since they tell
    // what SDL really picked.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        platform::LogInfo(std::string("Renderer: ") + info.name);
    }
    // Only now: an OpenGL renderer puts the window up again as a new one.
    X11ErrorTrap::Watch(window_);
    pads_.Open();
    mode_ = Mode::Window;
    Refit();
    return true;
}

bool Display::OpenOffscreen(int width, int height) {
    Options options;
    options.mode = Mode::Offscreen;
    options.width = width;
    options.height = height;
    return Open(options);
}

// Can be called repeatedly and on a half-opened display, as each handle is tested and then
// cleared. The renderer goes before the surface or window it draws into, and the surface needs its
// own release because a software renderer does not own it. SDL's video is shut down last, once
// nothing made from it remains.
void Display::Close() {
    pads_.Close();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) {
        X11ErrorTrap::Settle();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        X11ErrorTrap::Forget();
    }
    videoInit_ = false;
    software_ = false;
    mode_ = Mode::None;
    finger_ = -1;
}

// Starts from the present fit's size, which therefore stands when there is no renderer to ask. The
// ratios turn window units into output pixels, which differ on high-density screens: a 540 x 960
// window with a 1080 x 1920 output gives 2, so a mouse at x 270 lands on output pixel 540.
void Display::Refit() {
    int ow = fit_.OutputWidth(), oh = fit_.OutputHeight();
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    fit_ = CanvasFit(ow, oh);
    pixelRatioX_ = pixelRatioY_ = 1.0f;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            pixelRatioX_ = static_cast<float>(ow) / static_cast<float>(ww);
            pixelRatioY_ = static_cast<float>(oh) / static_cast<float>(wh);
        }
    }
}

// Points on the bars are not clamped. With a 1200 x 1920 output the scale is 1 and the side bars
// are 60 pixels wide, so output x 0 becomes canvas x -60.
void Display::OutputToCanvas(float ox, float oy, InputEvent& e) const {
    e.x = fit_.ToCanvasX(ox);
    e.y = fit_.ToCanvasY(oy);
}

void Display::WindowToCanvas(float wx, float wy, float& cx, float& cy) const {
    cx = fit_.ToCanvasX(wx * pixelRatioX_);
    cy = fit_.ToCanvasY(wy * pixelRatioY_);
}

// Drains SDL's queue and returns the events in order of arrival. A break before the push_back
// drops the event. Closing the window may yield two Quit events, one from the window and one from
// SDL itself, so callers must accept repeats.
std::vector<InputEvent> Display::PollEvents() {
    std::vector<InputEvent> out;
    if (!videoInit_) return out;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                quit_ = true;
                e.type = InputEvent::Type::Quit;
                out.push_back(e);
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                    // Our only window: closing it ends the game, whatever SDL's hint
                    // on quitting with the last window says.
                    quit_ = true;
                    e.type = InputEvent::Type::Quit;
                    out.push_back(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Refit comes first so that pointer events later in this same batch are
                    // converted with the new size.
                    Refit();
                    e.type = InputEvent::Type::Resized;
                    out.push_back(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                           ev.window.event == SDL_WINDOWEVENT_MINIMIZED
#ifdef __EMSCRIPTEN__
                           // A hidden tab: the page's counterpart of a minimized window.
                           || ev.window.event == SDL_WINDOWEVENT_HIDDEN
#endif
                ) {
                    e.type = InputEvent::Type::FocusLost;
                    out.push_back(e);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                        : InputEvent::Type::PointerUp;
                e.pressed = ev.type == SDL_MOUSEBUTTONDOWN;
                WindowToCanvas(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y),
                               e.x, e.y);
                out.push_back(e);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                e.type = InputEvent::Type::PointerMove;
                e.pressed = (ev.motion.state & SDL_BUTTON_LMASK) != 0;
                WindowToCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y),
                               e.x, e.y);
                out.push_back(e);
                break;
            case SDL_MOUSEWHEEL:
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                e.type = InputEvent::Type::Wheel;
                // A flipped wheel reports its amounts reversed, so the sign is turned back: 1.5
                // becomes -1.5.
                e.wheel = ev.wheel.preciseY *
                          (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                WindowToCanvas(static_cast<float>(ev.wheel.mouseX),
                               static_cast<float>(ev.wheel.mouseY), e.x, e.y);
                out.push_back(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; others are ignored.
                long long id = static_cast<long long>(ev.tfinger.fingerId);
                // Only a finger going down can claim the pointer. A second finger already resting
                // on the screen does not take over when the first lifts; it has to lift and touch
                // again.
                if (ev.type == SDL_FINGERDOWN && finger_ < 0) finger_ = id;
                if (id != finger_) break;
                e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                         : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                   : InputEvent::Type::PointerMove;
                e.pressed = ev.type != SDL_FINGERUP;
                // SDL gives finger positions as shares of the window from 0 to 1, so they scale
                // straight by the output size and need no pixel ratio: 0.5 of 1080 is 540.
                OutputToCanvas(ev.tfinger.x * static_cast<float>(fit_.OutputWidth()),
                               ev.tfinger.y * static_cast<float>(fit_.OutputHeight()), e);
                // Cleared only after the id test above, so the lifting finger still delivers its
                // PointerUp.
                if (ev.type == SDL_FINGERUP) finger_ = -1;
                out.push_back(e);
                break;
            }
            case SDL_TEXTINPUT:
                e.type = InputEvent::Type::TextInput;
                e.text = ev.text.text;
                out.push_back(e);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e.type =
                    ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                e.key = ev.key.keysym.sym;
                e.modifiers = ev.key.keysym.mod;
                e.repeat = ev.key.repeat != 0;
                out.push_back(e);
                break;
            default:
                pads_.Translate(ev, out);
                break;
        }
    }
    // The quit_ test keeps this from adding a second Quit after one from the queue, and from
    // repeating it on later polls.
    if (!quit_ && X11ErrorTrap::WindowLost()) {
        // Destroyed by someone else: end as a close does, the frame whole and saved.
        platform::LogWarning("the window was destroyed from outside; ending the game");
        quit_ = true;
        InputEvent e;
        e.type = InputEvent::Type::Quit;
        out.push_back(e);
    }
    return out;
}

void Display::StartTextInput() {
    if (videoInit_) SDL_StartTextInput();
}

void Display::StopTextInput() {
    if (videoInit_) SDL_StopTextInput();
}

void Display::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

// Reads the renderer's current contents, so call it after drawing and before Present, as SDL
// leaves the back buffer undefined once it has been presented.
bool Display::SavePng(const std::string& path) const {
    if (!renderer_) {
        platform::LogWarning("No picture to save: the display has no renderer");
        return false;
    }
    int w = fit_.OutputWidth(), h = fit_.OutputHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) return false;
    std::string error;
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                     shot->pitch) == 0;
    // Copied at once, before another SDL call can replace the message.
    if (!read) error = SDL_GetError();
    // The pitch is passed along because rows may be padded: 541 pixels take 1623 bytes, which SDL
    // rounds up to 1624.
    bool ok = read && WritePngRgb(path, static_cast<const std::uint8_t*>(shot->pixels), w, h,
                                  shot->pitch, &error);
    if (!ok) platform::LogError("Could not write " + path + ": " + error);
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
