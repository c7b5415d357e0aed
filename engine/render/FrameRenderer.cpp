/*
 * Once Install has put its lambda in the scene's render phase, a frame runs through Render: it
 * takes the display's current renderer and fit, begins the painter's frame, draws the world, draws
 * the UI roots over it and lastly matches SDL text input to the focused field. The world gets its
 * textures through the same painter the UI draws with. The output size and the text input state
 * are remembered between frames, so each is acted on only when it changes.
 */
#include "engine/render/FrameRenderer.hpp"

#include <SDL.h>

#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/UiRoot.hpp"
#include "platform/DeviceInfo.hpp"

namespace engine {

// Members are built in the order the header declares them, so text_ and painter_ exist before
// world_ and ui_ are tied to the painter.
FrameRenderer::FrameRenderer(Display& display, const std::string& lang)
    : display_(display),
      painter_(display.Renderer(), &text_),
      world_([this](const Sprite* s) { return s ? painter_.TextureFor(*s) : nullptr; }),
      ui_(painter_) {
    SetLanguage(lang);
    painter_.SetFit(display.Fit());
    fitWidth_ = display.Fit().OutputWidth();
    fitHeight_ = display.Fit().OutputHeight();
}

std::shared_ptr<FrameRenderer> FrameRenderer::InstallOn(Scene& scene, Display* display,
                                                        const std::string& lang) {
    if (!display || !display->Renderer()) return nullptr;
    auto renderer = std::make_shared<FrameRenderer>(*display, lang);
    renderer->Install(scene);
    return renderer;
}

bool FrameRenderer::Install(Scene& scene) {
    if (!display_.Renderer()) return false;
    // Null when no shared_ptr owns this object. The hook then holds only the raw pointer, so the
    // renderer must outlive the scene's use of it.
    std::shared_ptr<FrameRenderer> self = weak_from_this().lock();
    FrameRenderer* raw = this;
    scene.renderPhase = [self, raw, &scene] { raw->Render(scene); };
    return true;
}

void FrameRenderer::SetLanguage(const std::string& lang) {
    ui_.SetLanguage(lang.empty() ? platform::SystemLanguage() : lang);
}

void FrameRenderer::Render(const Scene& scene) {
    SDL_Renderer* renderer = display_.Renderer();
    if (!renderer) return;
    painter_.SetRenderer(renderer);
    const CanvasFit& fit = display_.Fit();
    if (fit.OutputWidth() != fitWidth_ || fit.OutputHeight() != fitHeight_) {
        painter_.SetFit(fit);
        fitWidth_ = fit.OutputWidth();
        fitHeight_ = fit.OutputHeight();
    }
    // The world's sky is opaque and covers the canvas: nothing is painted under it.
    painter_.BeginCoveredFrame(bars);
    world_.Draw(renderer, scene, painter_.Fit(), scene.GameTime());
    for (UiRoot* root : scene.FindObjectsOfType<UiRoot>()) ui_.Draw(*root, scene.RealTime());
    SyncTextInput();
    ++frames_;
}

void FrameRenderer::SyncTextInput() {
    if (display_.GetMode() != Display::Mode::Window) return;
    UiRoot* root = UiRoot::Main();
    InputField* field = root ? root->Focused() : nullptr;
    int want = field != nullptr ? 1 : 0;
    // The initial -1 matches neither 0 nor 1, so the first frame in a window sets SDL's state
    // explicitly.
    if (want == textInput_) return;
    textInput_ = want;
    if (want) {
        // Tells an input method where the field is, so its candidate list sits below it.
        auto* rt = field->gameObject().GetComponent<RectTransform>();
        int ww = 0, wh = 0;
        if (display_.Window()) SDL_GetWindowSize(display_.Window(), &ww, &wh);
        const CanvasFit& fit = display_.Fit();
        if (rt && ww > 0 && fit.OutputWidth() > 0) {
            // Window points, which differ from output pixels on high-DPI screens.
            float k = static_cast<float>(ww) / static_cast<float>(fit.OutputWidth());
            const UiRect& r = rt->CanvasRect();
            // For example, a window 540 points wide with 1080 output pixels gives k = 0.5, so
            // output x 400 becomes 200.
            SDL_Rect area{
                static_cast<int>(fit.ToOutputX(r.x) * k), static_cast<int>(fit.ToOutputY(r.y) * k),
                static_cast<int>(r.w * fit.Scale() * k), static_cast<int>(r.h * fit.Scale() * k)};
            SDL_SetTextInputRect(&area);
        }
        display_.StartTextInput();
    } else {
        display_.StopTextInput();
    }
}

}  // namespace engine
