/*
 * Turns UTF-8 labels into pixel layouts, surfaces and cached SDL textures. Text is split at
 * newlines, each code point gets a font face and a bidi level, and neighbours that share both form
 * runs, which are measured, wrapped and put in display order. Rendering and measuring go through
 * the same layout step, so a measured size matches the picture drawn at the same scale. Lengths
 * come in as canvas units and are rounded to whole pixels before layout. Textures are held in a
 * map paired with a recency list; measured sizes sit in a separate map that needs no renderer.
 */
#include "engine/text/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "engine/text/BidiText.hpp"
#include "engine/text/LineBreak.hpp"
#include "engine/text/Utf8.hpp"
#include "platform/Log.hpp"

namespace engine {

namespace {

using Face = FontChain::Face;

// Code points with no picture of their own: controls, zero-width marks, bidi controls, variation
// selectors and the byte order mark. MissingGlyphs skips them, since a font without them leaves no
// visible gap.
bool IsIgnorable(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

using linebreak::IsSpace;

// Straight-alpha "over" of one ARGB8888 surface onto another at (dx, dy).
void BlitOver(SDL_Surface* src, SDL_Surface* dst, int dx, int dy, float opacity) {
    // Pixels that fall outside the destination are skipped one by one, so dx and dy may be
    // negative or run past the edge.
    if (!src || !dst) return;
    for (int y = 0; y < src->h; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= dst->h) continue;
        // The pitch counts bytes and may exceed four times the width, so rows are stepped on a
        // byte pointer before the cast to pixels.
        const auto* s = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                            static_cast<std::ptrdiff_t>(ty) * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sp = s[x];
            float sa = static_cast<float>(sp >> 24) / 255.0f * opacity;
            if (sa <= 0.0f) continue;
            Uint32 dp = d[tx];
            float da = static_cast<float>(dp >> 24) / 255.0f;
            // The share of the old pixel that still shows through. Source alpha 0.5 over an opaque
            // pixel keeps 0.5 and gives a total of 1; over an empty pixel it keeps 0, so the empty
            // pixel's black does not darken the glyph's edge. The division by oa is defined
            // because sa is above zero here.
            float keep = da * (1.0f - sa);
            float oa = sa + keep;
            auto ch = [&](int shift) {
                float v = (static_cast<float>((sp >> shift) & 0xFF) * sa +
                           static_cast<float>((dp >> shift) & 0xFF) * keep) /
                          oa;
                return static_cast<Uint32>(std::min(255.0f, v + 0.5f));
            };
            d[tx] = (static_cast<Uint32>(oa * 255.0f + 0.5f) << 24) | (ch(16) << 16) |
                    (ch(8) << 8) | ch(0);
        }
    }
}

// Rounds to the nearest pixel and turns negatives into 0: 28 units at scale 0.5 make 14 pixels.
// For a wrap width, 0 means no wrapping.
int ToPixels(float units, float scale) {
    return static_cast<int>(std::lround(std::max(0.0f, units * scale)));
}

}  // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    ClearCache();
}

const std::vector<std::string>& TextRenderer::Languages() {
    static const std::vector<std::string> langs = {"en", "zh-Hans", "zh-Hant", "ja", "ko", "ru",
                                                   "ar", "es",      "pt",      "fr", "tr", "de"};
    return langs;
}

// The cached textures belong to the old renderer and are destroyed here, so call this while that
// renderer still exists. Measured sizes stay, as they depend on fonts and pixel sizes only.
void TextRenderer::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    ClearCache();
    renderer_ = renderer;
}

// At least one entry is allowed whatever is asked for. A byte limit of 0 is accepted and leaves
// just the newest entry. Lower limits take effect at once.
void TextRenderer::SetCacheLimits(std::size_t maxEntries, std::size_t maxBytes) {
    maxEntries_ = std::max<std::size_t>(maxEntries, 1);
    maxBytes_ = maxBytes;
    Evict();
}

void TextRenderer::ClearCache() {
    for (auto& [key, entry] : cache_) {
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    }
    cache_.clear();
    lru_.clear();
    cachedBytes_ = 0;
}

// Drops entries from the back of the recency list, the least recently used, until both limits
// hold. Each cached key stands once in the list and once in the map, so both are removed together
// along with the entry's share of cachedBytes_.
void TextRenderer::Evict() {
    // Keep at least the newest entry: it is about to be drawn.
    while (cache_.size() > 1 && (cache_.size() > maxEntries_ || cachedBytes_ > maxBytes_)) {
        auto it = cache_.find(lru_.back());
        lru_.pop_back();
        if (it == cache_.end()) continue;
        cachedBytes_ -= it->second.bytes;
        if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
        cache_.erase(it);
    }
}

// Width in pixels of the code points [a, b), summed over runs of one face and one level. MakeLine
// cuts its pieces at the same places, so a line comes out as wide as the wrapping measured it. A
// run whose font is not available counts as 0.
int TextRenderer::MeasureRange(const std::u32string& para, const std::vector<int>& faces,
                               const std::vector<std::uint8_t>& levels, std::size_t a,
                               std::size_t b, int pixelSize) {
    int total = 0;
    std::size_t i = a;
    while (i < b) {
        std::size_t j = i + 1;
        while (j < b && faces[j] == faces[i] && levels[j] == levels[i]) ++j;
        TTF_Font* font = fonts_.Get(static_cast<Face>(faces[i]), pixelSize);
        if (font) {
            // Odd bidi levels run right to left. The direction stays set on the font object, so it
            // is set before every measurement instead of relying on what the last run left behind.
            TTF_SetFontDirection(font, (levels[i] & 1) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            int w = 0, h = 0;
            std::string s = EncodeUtf8(std::u32string_view(para).substr(i, j - i));
            if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) total += w;
        }
        i = j;
    }
    return total;
}

// Cuts [a, b) into pieces in reading order, then moves them into display order. Only whole pieces
// are reordered: the text inside each stays in reading order, and its direction flag tells SDL_ttf
// how to lay it out.
TextRenderer::Line TextRenderer::MakeLine(const std::u32string& para, const std::vector<int>& faces,
                                          const std::vector<std::uint8_t>& levels, std::size_t a,
                                          std::size_t b, int pixelSize) {
    std::vector<Piece> logical;
    std::vector<std::uint8_t> runLevels;
    std::size_t i = a;
    while (i < b) {
        std::size_t j = i + 1;
        while (j < b && faces[j] == faces[i] && levels[j] == levels[i]) ++j;
        Piece p{static_cast<Face>(faces[i]), (levels[i] & 1) != 0,
                EncodeUtf8(std::u32string_view(para).substr(i, j - i)), 0};
        p.width = MeasureRange(para, faces, levels, i, j, pixelSize);
        logical.push_back(std::move(p));
        runLevels.push_back(levels[i]);
        i = j;
    }
    Line line;
    for (int k : BidiText::VisualOrder(runLevels)) {
        line.width += logical[static_cast<std::size_t>(k)].width;
        line.pieces.push_back(std::move(logical[static_cast<std::size_t>(k)]));
    }
    return line;
}

// Appends the lines of one paragraph to the layout and adds its faces to facesUsed. The faces and
// levels arrays are indexed like para, so unwanted characters must be filtered out before either
// is built.
void TextRenderer::LayoutParagraph(const std::u32string& text, int pixelSize, int wrapPixels,
                                   const std::string& lang, Layout& layout,
                                   std::vector<int>& facesUsed) {
    std::u32string para;
    para.reserve(text.size());
    for (char32_t c : text) {
        if (c == U'\t') c = U' ';
        // Control bytes go; zero-width joiners and bidi marks stay for the shaper.
        if (c >= 0x20 && c != 0x7F) para.push_back(c);
    }
    const int fallback = static_cast<int>(fonts_.Order(lang).front());
    std::vector<int> faces(para.size());
    int current = -1;
    for (std::size_t i = 0; i < para.size(); ++i) {
        // The previous face is passed along as the current one. A character no font covers stays
        // with that face, or takes the first of the language's chain at the start, so it does not
        // break the run.
        int f = fonts_.Pick(para[i], lang, current);
        faces[i] = f >= 0 ? f : (current >= 0 ? current : fallback);
        current = faces[i];
    }
    // Collected before the space adjustment below, which can only hand a space a face already in
    // this list.
    for (int f : faces) {
        if (std::find(facesUsed.begin(), facesUsed.end(), f) == facesUsed.end())
            facesUsed.push_back(f);
    }
    std::vector<std::uint8_t> levels = BidiText::HasRtl(para)
                                           ? BidiText::Levels(para, lang == "ar")
                                           : std::vector<std::uint8_t>(para.size(), 0);
    // A space between two directions belongs to the run whose level it took, so it
    // does not become a run of its own ("Win <Arabic> now").
    for (std::size_t i = para.size(); i-- > 1;) {
        // Here i goes from the last index down to 1 and the space sits just before it; index 0 is
        // left out because it has no left neighbour to compare with. Only the face changes, and
        // only if the new font has the space; levels stay as computed.
        if (!IsSpace(para[i - 1]) || i - 1 == 0) continue;
        std::size_t k = i - 1;
        if (levels[k] != levels[k - 1] && levels[k] == levels[i] &&
            fonts_.Provides(static_cast<Face>(faces[i]), para[k]))
            faces[k] = faces[i];
    }

    // A blank paragraph still adds a line, so "a\n\nb" takes three lines of height.
    if (para.empty()) {
        layout.lines.emplace_back();
        return;
    }
    if (wrapPixels <= 0) {
        layout.lines.push_back(MakeLine(para, faces, levels, 0, para.size(), pixelSize));
        return;
    }
    linebreak::Lines lines = linebreak::Wrap(para, wrapPixels, [&](std::size_t a, std::size_t b) {
        return MeasureRange(para, faces, levels, a, b, pixelSize);
    });
    // Once any paragraph had to cut a word, the flag stays set for the whole text.
    layout.cutWord = layout.cutWord || lines.cutWord;
    for (linebreak::Span span : lines.lines)
        layout.lines.push_back(MakeLine(para, faces, levels, span.begin, span.end, pixelSize));
}

TextRenderer::Layout TextRenderer::BuildLayout(const std::string& text, int pixelSize,
                                               int wrapPixels, const std::string& lang,
                                               int outline) {
    Layout layout;
    layout.outline = outline;
    std::vector<int> facesUsed;
    std::u32string all = DecodeUtf8(text);
    std::size_t a = 0;
    // The bound is inclusive so that a trailing newline yields a last empty line: for "a\n" the
    // second pass starts at 2, equal to the size, and adds it. Empty text likewise gives one empty
    // line.
    while (a <= all.size()) {
        std::size_t b = all.find(U'\n', a);
        if (b == std::u32string::npos) b = all.size();
        LayoutParagraph(all.substr(a, b - a), pixelSize, wrapPixels, lang, layout, facesUsed);
        a = b + 1;
    }
    // One line height for the whole text, from the tallest font it uses, so mixed-script
    // lines sit on one baseline and stack evenly.
    int ascent = 0, descent = 0;
    // Text made of blank lines only names no face, so the first font of the chain supplies the
    // line height.
    if (facesUsed.empty()) facesUsed.push_back(static_cast<int>(fonts_.Order(lang).front()));
    for (int f : facesUsed) {
        TTF_Font* font = fonts_.Get(static_cast<Face>(f), pixelSize);
        if (!font) continue;
        ascent = std::max(ascent, TTF_FontAscent(font));
        // SDL_ttf reports the descent as a negative number. Fonts with 30/-8 and 34/-6 give ascent
        // 34, descent 8 and a line height of 42.
        descent = std::max(descent, -TTF_FontDescent(font));
    }
    layout.ascent = ascent;
    layout.lineHeight = ascent + descent;
    for (const Line& l : layout.lines) layout.width = std::max(layout.width, l.width);
    // The rim is added once around the whole block, not per line, and comes on top of the wrap
    // width: lines wrapped to 200 pixels with a rim of 5 can make a picture 210 wide.
    layout.width += 2 * outline;
    layout.height = static_cast<int>(layout.lines.size()) * layout.lineHeight + 2 * outline;
    return layout;
}

// Paints the layout on a new transparent surface that the caller frees. Returns nullptr when the
// lines have no width beyond the rim, as with blank text or when no font could be loaded.
SDL_Surface* TextRenderer::Draw(const Layout& layout, const TextStyle& style, int pixelSize) {
    if (layout.width <= 2 * layout.outline || layout.height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_memset(out->pixels, 0, static_cast<std::size_t>(out->pitch) * out->h);
    const int o = layout.outline;
    const int inner = layout.width - 2 * o;
    // Rims first for every run, then the fills: a rim must never cover a neighbour's fill.
    for (int pass = (o > 0 ? 0 : 1); pass < 2; ++pass) {
        const bool rim = pass == 0;
        Color c = rim ? style.outlineColor : style.color;
        SDL_Color fg{c.r, c.g, c.b, 255};
        for (std::size_t li = 0; li < layout.lines.size(); ++li) {
            const Line& line = layout.lines[li];
            int x = o;
            if (style.align == TextAlign::Center) x += (inner - line.width) / 2;
            if (style.align == TextAlign::Right) x += inner - line.width;
            int top = o + static_cast<int>(li) * layout.lineHeight;
            for (const Piece& p : line.pieces) {
                TTF_Font* font = fonts_.Get(p.face, pixelSize);
                if (!font || p.text.empty()) {
                    // An undrawable piece still moves the pen by its width, keeping later pieces
                    // where the layout put them.
                    x += p.width;
                    continue;
                }
                TTF_SetFontDirection(font, p.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                // Puts every font on the shared baseline: with a layout ascent of 34, a font whose
                // own ascent is 30 starts 4 pixels lower. Position and height are read before the
                // outline is switched on, so they describe the fill.
                int fillY = top + layout.ascent - TTF_FontAscent(font);
                int fillH = TTF_FontHeight(font);
                if (rim) TTF_SetFontOutline(font, o);
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.text.c_str(), fg);
                // The outline is a setting of the font object and must go back to 0, or later
                // fills and measurements with this font would include it.
                if (rim) TTF_SetFontOutline(font, 0);
                if (s) {
                    SDL_Surface* argb =
                        s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                    // A rim glyph is larger than its fill by the rim on every side.
                    int dx = rim ? (argb->w - p.width) / 2 : 0;
                    // A fill 50 pixels high with a rim of 4 comes back about 58 high, so the
                    // picture moves up by 4 and stays centred on the fill.
                    int dy = rim ? (argb->h - fillH) / 2 : 0;
                    BlitOver(argb, out, x - dx, fillY - dy, c.a / 255.0f);
                    // Conversion makes a second surface only when the format differed; freeing
                    // both without this test would free the same one twice.
                    if (argb != s) SDL_FreeSurface(argb);
                    SDL_FreeSurface(s);
                }
                x += p.width;
            }
        }
    }
    return out;
}

SDL_Surface* TextRenderer::RenderLayout(const std::string& text, const TextStyle& style,
                                        float scale, Texture& facts) {
    if (text.empty()) return nullptr;
    int px = std::max(1, ToPixels(style.size, scale));
    int o = ToPixels(style.outline, scale);
    if (style.outline > 0.0f) o = std::max(o, 1);
    Layout layout = BuildLayout(text, px, ToPixels(style.wrapWidth, scale), style.lang, o);
    // Line count and cut-word flag are noted before drawing, so they are filled in even when there
    // is nothing to draw.
    facts.lines = static_cast<int>(layout.lines.size());
    facts.cutWord = layout.cutWord;
    return Draw(layout, style, px);
}

// Bypasses the texture cache and needs no renderer.
SDL_Surface* TextRenderer::RenderSurface(const std::string& text, const TextStyle& style,
                                         float scale) {
    Texture facts;
    return RenderLayout(text, style, scale, facts);
}

TextRenderer::Texture TextRenderer::Render(const std::string& text, const TextStyle& style,
                                           float scale) {
    if (text.empty() || !renderer_) return {};
    // The key is built from rounded pixel values, with the same minimums RenderLayout applies, so
    // sizes 48 and 47.9 at scale 0.5 share one 24-pixel texture. Any new style field that changes
    // the picture must be added to the key.
    int px = std::max(1, ToPixels(style.size, scale));
    int o = style.outline > 0.0f ? std::max(1, ToPixels(style.outline, scale)) : 0;
    int wrap = ToPixels(style.wrapWidth, scale);
    char buf[96];
    std::snprintf(buf, sizeof buf,
                  "\x1f%d\x1f%02x%02x%02x%02x\x1f%d\x1f%02x%02x%02x%02x\x1f%d\x1f%d\x1f", px,
                  style.color.r, style.color.g, style.color.b, style.color.a, o,
                  style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                  style.outlineColor.a, wrap, static_cast<int>(style.align));
    std::string key = text + buf + style.lang;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Moves the key to the front without copying it; the iterator kept in the entry stays
        // valid.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.texture;
    }
    Entry entry;
    SDL_Surface* surface = RenderLayout(text, style, scale, entry.texture);
    if (surface) {
        entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.texture.width = surface->w;
        entry.texture.height = surface->h;
        entry.bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
        SDL_FreeSurface(surface);
        if (entry.texture.texture) {
            SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
        } else {
            platform::LogWarning(std::string("Text texture failed: ") + SDL_GetError());
            entry.bytes = 0;
        }
    }
    // Results without a texture are stored too, so a blank or failed label is not laid out again
    // on each call. The list gets a copy of the key before the key is moved into the map.
    lru_.push_front(key);
    entry.lru = lru_.begin();
    cachedBytes_ += entry.bytes;
    Texture result = entry.texture;
    cache_.emplace(std::move(key), std::move(entry));
    // The new entry is at the front and the last one is never dropped, so the texture being
    // returned survives this call.
    Evict();
    return result;
}

// Lays out in pixels at the given scale, then divides back to canvas units, so the rounding of the
// real output is part of the answer. Colours and alignment are left out of the key because they do
// not change the size.
TextRenderer::Size TextRenderer::Measure(const std::string& text, const TextStyle& style,
                                         float scale) {
    if (text.empty() || scale <= 0.0f) return {};
    int px = std::max(1, ToPixels(style.size, scale));
    int o = style.outline > 0.0f ? std::max(1, ToPixels(style.outline, scale)) : 0;
    int wrap = ToPixels(style.wrapWidth, scale);
    std::string key = text + "\x1f" + std::to_string(px) + "\x1f" + std::to_string(o) + "\x1f" +
                      std::to_string(wrap) + "\x1f" + style.lang;
    auto it = measures_.find(key);
    if (it != measures_.end()) return it->second;
    Layout layout = BuildLayout(text, px, wrap, style.lang, o);
    Size size{static_cast<float>(layout.width) / scale, static_cast<float>(layout.height) / scale,
              static_cast<int>(layout.lines.size()), layout.cutWord};
    // The store is emptied as a whole once it has passed 2048 sizes; the cost is only measuring
    // again.
    if (measures_.size() > 2048) measures_.clear();
    measures_.emplace(std::move(key), size);
    return size;
}

// Counts occurrences, not distinct characters: the same uncovered letter used twice counts as two.
// Passing -1 asks without a preferred face.
int TextRenderer::MissingGlyphs(const std::string& text, const std::string& lang) {
    int missing = 0;
    for (char32_t c : DecodeUtf8(text)) {
        if (IsIgnorable(c)) continue;
        if (fonts_.Pick(c, lang, -1) < 0) ++missing;
    }
    return missing;
}

// Uses a fixed 32 pixels, as only the order and split of the runs matter. Just the first line is
// returned, so text after a newline is ignored.
std::vector<TextRenderer::Run> TextRenderer::LayoutLine(const std::string& text,
                                                        const std::string& lang) {
    Layout layout = BuildLayout(text, 32, 0, lang, 0);
    std::vector<Run> runs;
    if (layout.lines.empty()) return runs;
    for (const Piece& p : layout.lines.front().pieces) runs.push_back({p.text, p.face, p.rtl});
    return runs;
}

}  // namespace engine
