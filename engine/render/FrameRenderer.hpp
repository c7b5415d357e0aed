#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/render/Painter.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "engine/world/WorldRenderer.hpp"

namespace engine {

class Display;
class Scene;

// Everything that draws one frame on a display: the letterbox, the world as the main
// camera sees it (its sky first, over the whole canvas), then every UI root on top. It also opens the
// on-screen keyboard (SDL text input) while a text field has the focus.
class FrameRenderer : public std::enable_shared_from_this<FrameRenderer> {
  public:
    // `lang` is the language labels are drawn in; empty: the system's.
    explicit FrameRenderer(Display& display, const std::string& lang = "");
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Makes a renderer for the display and hooks it into the scene's render phase;
    // nullptr, and no hook, when the display draws nothing (headless).
    static std::shared_ptr<FrameRenderer> InstallOn(Scene& scene, Display* display,
                                                    const std::string& lang = "");

    // Sets scene.renderPhase to draw this renderer's frames. When owned by a shared
    // pointer the hook keeps the renderer alive for as long as the scene has it.
    // False (and nothing set) when the display has no renderer.
    bool Install(Scene& scene);

    // Draws one frame into the display's renderer; the caller presents it.
    void Render(const Scene& scene);

    void SetLanguage(const std::string& lang);
    const std::string& Language() const { return ui_.Language(); }

    Painter& GetPainter() { return painter_; }
    TextRenderer& GetText() { return text_; }
    WorldRenderer& World() { return world_; }
    UiRenderer& Ui() { return ui_; }
    long FramesDrawn() const { return frames_; }

    Color bars = Color::Hex(0x1B0F26);

  private:
    void SyncTextInput();

    Display& display_;
    TextRenderer text_;
    Painter painter_;
    WorldRenderer world_;
    UiRenderer ui_;
    long frames_ = 0;
    int textInput_ = -1;  // unknown until the first frame: SDL may start with it on
    int fitWidth_ = -1, fitHeight_ = -1;
};

}  // namespace engine
