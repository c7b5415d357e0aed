#pragma once
#include <string>

#include "engine/render/Painter.hpp"
#include "engine/ui/UiRoot.hpp"

namespace engine {

class Image;
class Text;
class ProgressBar;
class FigureView;
class InputField;
class UiParticles;
class Button;

// Draws a UI root's draw list with the painter in the game's look: images and rounded
// panels on soft shadows, chunky buttons that sink when pressed and grey out when they
// cannot be pressed, labels, bars and text fields. Canvas-group fades apply to all of it.
class UiRenderer {
  public:
    explicit UiRenderer(Painter& painter) : painter_(painter) {}

    // Labels without a language of their own use this one.
    void SetLanguage(const std::string& lang) { lang_ = lang; }
    const std::string& Language() const { return lang_; }

    // Lays the root out and draws it; `realTime` drives the text caret.
    void Draw(UiRoot& root, double realTime);

    // How much a held button shrinks about its centre.
    static constexpr float kPressedScale = 0.96f;
    static constexpr Color kFocusBright = Color::Hex(0xFFE14D);
    static constexpr Color kFocusDark = Color(59, 23, 71);

  private:
    struct Look {
        float alpha = 1;
        bool pressed = false;     // this graphic is the face of a held button
        bool disabled = false;    // this graphic is the face of a button that cannot be pressed
        bool inDisabled = false;  // drawn inside such a button (icons, labels)
        bool held = false;        // on or inside a held button: drawn shrunk
    };

    void DrawImage(const Image& image, RectF r, float rotation, const Look& look);
    void DrawButtonFace(const Image& image, RectF r, const Look& look);
    void DrawLabel(const Text& text, RectF r, float rotation, const Look& look);
    void DrawFigure(const FigureView& view, RectF r, const Look& look);
    void DrawBar(const ProgressBar& bar, RectF r, const Look& look);
    void DrawParticles(const UiParticles& sparks, RectF r, const Look& look);
    void DrawField(const InputField& field, RectF r, double realTime, const Look& look);
    // The keyboard's and the pads' focus round a button: a bright band between two dark
    // ones, which reads on the light panels, the coloured buttons and the dark ads alike.
    void DrawFocusRing(const Button& button);
    // A band `width` wide just outside the rounded rectangle `r` grown by `out`.
    void Band(RectF r, float radius, float out, float width, Color c);
    // A rounded panel. Opaque ones fill their inside with plain rectangles and take only
    // the corners from the painter: the software renderer fills flat rectangles several
    // times faster than it blends textured triangles.
    void FillPanel(RectF r, float radius, Color c);
    // A soft shadow under `panel`; under an opaque panel only the rim that shows is drawn.
    void ShadowUnder(RectF panel, float radius, float dx, float drop, float blur, Color c,
                     bool opaquePanel);

    Painter& painter_;
    std::string lang_ = "en";
};

}  // namespace engine
