#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/art/Path.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Color.hpp"
#include "engine/render/CanvasFit.hpp"
#include "engine/text/TextFit.hpp"
#include "engine/text/TextRenderer.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A rectangle in canvas units (1080 x 1920 reference canvas).
struct RectF {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
};

// A corner of a triangle: canvas position, colour, texture coordinate (0..1).
struct Vertex {
    float x = 0.0f, y = 0.0f;
    Color color;
    float u = 0.0f, v = 0.0f;
};

// How a sprite is placed in its rectangle.
struct SpriteStyle {
    enum class Fill { Horizontal, Vertical };  // grows from the left / from the bottom
    Color tint = Color(255, 255, 255);
    float alpha = 1.0f;
    float fill = 1.0f;  // shown fraction, clamped to 0..1
    Fill fillMethod = Fill::Horizontal;
    bool keepAspect = false;  // fit inside the rectangle, centred, instead of stretching
    bool flipX = false;
};

enum class VerticalAlign { Top, Middle, Bottom };

// The 2D drawing toolkit every screen draws with, in canvas units. It runs the same
// on the accelerated and the software renderer: anti-aliased edges come from small
// generated textures, not from renderer features, so screenshots match everywhere.
// Without a renderer (headless) every call does nothing.
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer = nullptr, TextRenderer* text = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Textures belong to one renderer; switching drops them.
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return renderer_; }
    void SetTextRenderer(TextRenderer* text);
    TextRenderer* Text() const { return text_; }
    // Call when the output size changes.
    void SetFit(const CanvasFit& fit);
    const CanvasFit& Fit() const { return fit_; }

    // Paints the letterbox bars and the canvas background, and clips to the canvas.
    void BeginFrame(Color background, Color bars = Color::Hex(0x1B0F26));
    // The same for a frame whose first drawing covers every pixel of the canvas opaquely
    // (the world's sky): only the bars are painted.
    void BeginCoveredFrame(Color bars);

    void FillRect(RectF r, Color color);
    void FillRoundedRect(RectF r, float radius, Color color);
    // Vertical gradient inside the rounded shape.
    void FillRoundedRect(RectF r, float radius, Color top, Color bottom);
    // A soft shadow of a rounded rectangle, spreading `blur` units beyond it.
    void Shadow(RectF r, float radius, float blur, Color color);
    void FillCircle(float cx, float cy, float radius, Color color);
    void FillEllipse(RectF r, Color color);
    // Any simple polygon (convex or not), corners in order.
    void FillPolygon(const std::vector<PointF>& points, Color color);
    void Line(PointF a, PointF b, float width, Color color);
    void VerticalGradient(RectF r, Color top, Color bottom);
    void HorizontalGradient(RectF r, Color left, Color right);
    // Triangle list (three vertices each), optionally textured with a sprite.
    void Triangles(const std::vector<Vertex>& vertices, const Sprite* texture = nullptr);
    void Triangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                   const Sprite* texture = nullptr);

    void DrawSprite(const Sprite& sprite, RectF dst, const SpriteStyle& style = {});

    // Text laid out in `box`: horizontally by the style's alignment, vertically by
    // `valign`, on whole pixels. With `fit`, text too big for the box is wrapped, made
    // smaller or cut short as FitText (engine/text/TextFit) says; without, it is drawn
    // as styled. `alpha` fades it; `rotation` (degrees) turns it about the box's centre.
    void DrawText(const std::string& text, RectF box, const TextStyle& style,
                  VerticalAlign valign = VerticalAlign::Middle, bool fit = true, float alpha = 1.0f,
                  float rotation = 0.0f);
    TextRenderer::Size MeasureText(const std::string& text, const TextStyle& style);
    // The style (size, rim, wrap) and text `text` is drawn with in `box` when fitted.
    FittedText FitText(const std::string& text, RectF box, const TextStyle& style);

    // Clipping nests: each rectangle is intersected with the one outside it.
    void PushClip(RectF r);
    void PopClip();

    // The uploaded texture of a sprite (made on first use, kept by sprite address and
    // re-uploaded when the sprite's pixels were replaced).
    SDL_Texture* TextureFor(const Sprite& sprite);
    void Forget(const Sprite* sprite);
    std::size_t CachedSprites() const { return sprites_.size(); }
    std::size_t CachedSpriteBytes() const { return spriteBytes_; }
    // Bytes of sprite textures kept between frames. Textures a frame used are never
    // dropped within it: eviction only happens in BeginFrame, oldest first.
    void SetSpriteBudget(std::size_t bytes) { spriteBudget_ = bytes; }

  private:
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        const void* pixels = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    PixelBox ToPixels(RectF r) const;
    void FillPixels(int x, int y, int w, int h, Color color);
    SDL_Texture* SoftCorner(int radius, int blur, int& extent);
    SDL_Texture* EllipseTexture(int w, int h);
    void NineSlice(PixelBox box, int radius, int blur, Color top, Color bottom);
    void ApplyClip();
    void ClearTextures();
    void EvictSprites();
    // What every frame starts with: the frame counted, the old sprites let go, no clip.
    bool StartFrame();

    SDL_Renderer* renderer_ = nullptr;
    TextRenderer* text_ = nullptr;
    CanvasFit fit_;
    std::vector<RectF> clips_;
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    std::size_t spriteBytes_ = 0;
    std::size_t spriteBudget_ = 12u << 20;
    std::uint64_t frame_ = 1;
    std::map<std::uint32_t, std::pair<SDL_Texture*, int>> corners_;
    std::map<std::uint64_t, SDL_Texture*> ellipses_;
    // Fitting searches sizes; a label keeps its answer until its text, style or box change.
    std::unordered_map<std::string, FittedText> fitted_;
};

}  // namespace engine
