#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/text/FontChain.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a label looks. Sizes are in canvas units; the renderer turns them into pixels
// for the output scale so text stays crisp at any window size.
struct TextStyle {
    float size = 48.0f;  // font size (the em, roughly the height of a line)
    Color color = Color(255, 255, 255);
    float outline = 0.0f;  // dark rim width; 0 for none
    Color outlineColor = Color::Hex(0x3B1747);
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0.0f;  // 0: one line per paragraph
    std::string lang = "en";

    // The game's usual label: bold white with a dark rim of a tenth of the size.
    static TextStyle Label(float size, TextAlign align = TextAlign::Center) {
        TextStyle s;
        s.size = size;
        s.outline = std::max(2.0f, size * 0.1f);
        s.align = align;
        return s;
    }
};

// Lays out and draws text in any of the game's twelve languages: runs per font by
// glyph coverage, right-to-left runs shaped as such and put in display order, lines
// wrapped to a width by the rules of engine/text/LineBreak. Rendered strings are kept as
// textures in a bounded cache.
class TextRenderer {
  public:
    // Pixels of a cached texture; valid until the cache evicts it or is cleared.
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int lines = 0;
        bool cutWord = false;
    };
    struct Size {
        float width = 0.0f;
        float height = 0.0f;
        int lines = 0;
        // Wrapping had to cut a word wider than the line at a letter.
        bool cutWord = false;
    };
    // One stretch of a line drawn with one font in one direction, in display order.
    struct Run {
        std::string text;
        FontChain::Face face = FontChain::Face::Latin;
        bool rtl = false;
    };

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The language codes the game can show.
    static const std::vector<std::string>& Languages();

    // Textures are made for this renderer; switching drops those of the old one.
    void SetRenderer(SDL_Renderer* renderer);

    // `scale` is output pixels per canvas unit. Empty texture for empty text or when
    // no renderer is set.
    Texture Render(const std::string& text, const TextStyle& style, float scale);
    // The same picture as a new ARGB8888 surface the caller frees; nullptr if empty.
    SDL_Surface* RenderSurface(const std::string& text, const TextStyle& style, float scale);
    // Size of the rendered text in canvas units, rim included.
    Size Measure(const std::string& text, const TextStyle& style, float scale = 1.0f);

    // Code points of `text` that no font of the language's chain can draw.
    int MissingGlyphs(const std::string& text, const std::string& lang);
    // Display-order runs of one line of text (no wrapping), for checking bidi order.
    std::vector<Run> LayoutLine(const std::string& text, const std::string& lang);

    void SetCacheLimits(std::size_t maxEntries, std::size_t maxBytes);
    std::size_t CachedTextures() const { return cache_.size(); }
    std::size_t CachedBytes() const { return cachedBytes_; }
    void ClearCache();

    FontChain& Fonts() { return fonts_; }

  private:
    struct Piece {
        FontChain::Face face;
        bool rtl;
        std::string text;
        int width;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int ascent = 0;
        int lineHeight = 0;
        int outline = 0;
        int width = 0;
        int height = 0;
        bool cutWord = false;
    };
    struct Entry {
        Texture texture;
        std::size_t bytes = 0;
        std::list<std::string>::iterator lru;
    };

    Layout BuildLayout(const std::string& text, int pixelSize, int wrapPixels,
                       const std::string& lang, int outline);
    void LayoutParagraph(const std::u32string& para, int pixelSize, int wrapPixels,
                         const std::string& lang, Layout& layout, std::vector<int>& facesUsed);
    Line MakeLine(const std::u32string& para, const std::vector<int>& faces,
                  const std::vector<std::uint8_t>& levels, std::size_t a, std::size_t b,
                  int pixelSize);
    int MeasureRange(const std::u32string& para, const std::vector<int>& faces,
                     const std::vector<std::uint8_t>& levels, std::size_t a, std::size_t b,
                     int pixelSize);
    SDL_Surface* Draw(const Layout& layout, const TextStyle& style, int pixelSize);
    SDL_Surface* RenderLayout(const std::string& text, const TextStyle& style, float scale,
                              Texture& facts);
    void Evict();

    FontChain fonts_;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, Entry> cache_;
    std::list<std::string> lru_;  // most recent first
    std::size_t cachedBytes_ = 0;
    std::size_t maxEntries_ = 384;
    std::size_t maxBytes_ = 12u << 20;
    std::unordered_map<std::string, Size> measures_;
};

}  // namespace engine
