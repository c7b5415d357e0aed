// Costs of the drawing toolkit: generating the game's pictures, drawing triangles
// through the painter against a bare SDL loop on the software renderer, and text.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/Canvas.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Assets.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/PainterDemo.hpp"
#include "engine/text/TextRenderer.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/scene/OutfitArt.hpp"

namespace {

// All outfit pieces, icons, UI and doll pictures. Arg 0: piece size, arg 1: threads.
void BM_OutfitArt(benchmark::State& state) {
    game::OutfitArt::Options o;
    o.pieceSize = static_cast<int>(state.range(0));
    o.iconSize = o.pieceSize;
    o.threads = static_cast<int>(state.range(1));
    std::size_t pictures = 0, bytes = 0;
    for (auto _ : state) {
        engine::AssetLibrary library;
        game::OutfitArt::Generate(library, o);
        pictures = library.SpriteCount();
        benchmark::DoNotOptimize(library.FindSprite("街头_衣物"));
        bytes = pictures * static_cast<std::size_t>(o.pieceSize) * o.pieceSize * 4;
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["approx_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OutfitArt)
    ->Args({128, 1})
    ->Args({128, 0})
    ->Args({256, 0})
    ->Unit(benchmark::kMillisecond);

// Every picture painted, as a run that opens the wardrobe on every theme would: the lazy
// outfit pieces and badges too. Arg: threads for the eager ones.
void BM_OutfitArtEveryPicture(benchmark::State& state) {
    game::OutfitArt::Options o;
    o.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::AssetLibrary library;
        game::OutfitArt::Generate(library, o);
        for (const std::string& theme : game::TitleEunm::ThemeNames()) {
            for (const std::string& slot : game::TitleEunm::SlotNames())
                benchmark::DoNotOptimize(library.FindSprite(theme + "_" + slot)->Pixels().data());
            benchmark::DoNotOptimize(library.FindSprite("icon_" + theme)->Pixels().data());
        }
    }
}
BENCHMARK(BM_OutfitArtEveryPicture)->Arg(1)->Unit(benchmark::kMillisecond);

// A runway floor of 500 textured triangles at 540 x 960, software renderer: the same
// triangles through Painter::Triangles and through a bare SDL_RenderGeometry loop, timed
// in alternation so both see the same machine state.
void BM_GeometryPainterVsBare(benchmark::State& state) {
    engine::Display display;
    if (!display.OpenOffscreen()) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    engine::Canvas tile(64, 64);
    tile.FillAll(engine::Paint::Motif(engine::Paint::Kind::Stripes, engine::Color::Hex(0xFFE3F1),
                                      engine::Color::Hex(0xFFC2DE), engine::Color(), 16));
    engine::Sprite floor = tile.TakeSprite("floor");
    engine::Painter painter(display.Renderer());
    painter.SetFit(display.Fit());

    // A perspective trapezoid split into 25 x 10 quads = 500 triangles.
    std::vector<engine::Vertex> verts;
    const int cols = 10, rows = 25;
    auto corner = [&](int c, int r) {
        float t = static_cast<float>(r) / rows;
        float half = 120 + 420 * t;
        float y = 700 + 1220 * t * t;
        float x = 540 - half + 2 * half * static_cast<float>(c) / cols;
        return engine::Vertex{x, y, engine::Color(255, 255, 255), static_cast<float>(c % 2),
                              static_cast<float>(r % 2)};
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            engine::Vertex a = corner(c, r), b = corner(c + 1, r), d = corner(c, r + 1),
                           e = corner(c + 1, r + 1);
            verts.insert(verts.end(), {a, b, e, a, e, d});
        }
    }
    SDL_Texture* tex = painter.TextureFor(floor);
    std::vector<SDL_Vertex> bare;
    const engine::CanvasFit& fit = display.Fit();
    for (const engine::Vertex& v : verts) {
        bare.push_back(SDL_Vertex{SDL_FPoint{fit.ToOutputX(v.x), fit.ToOutputY(v.y)},
                                  SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                  SDL_FPoint{v.u, v.v}});
    }
    using Clock = std::chrono::steady_clock;
    double painterSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        painter.Triangles(verts, &floor);
        auto t1 = Clock::now();
        SDL_RenderGeometry(display.Renderer(), tex, bare.data(), static_cast<int>(bare.size()),
                           nullptr, 0);
        auto t2 = Clock::now();
        painterSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["painter_ms"] = painterSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? painterSeconds / bareSeconds : 0;
    state.counters["triangles"] = static_cast<double>(verts.size() / 3);
}
BENCHMARK(BM_GeometryPainterVsBare)->Unit(benchmark::kMillisecond);

// One line in every language, laid out and rasterized cold: SDL_ttf keeps the glyphs
// it made in each open font, so every pass gets fonts of its own, opened afresh (the
// opening is timed too: a cold start pays it).
void BM_TextAllLanguagesUncached(benchmark::State& state) {
    engine::TextStyle style = engine::TextStyle::Label(40);
    for (auto _ : state) {
        state.PauseTiming();
        auto text = std::make_unique<engine::TextRenderer>();
        state.ResumeTiming();
        for (const auto& [lang, sample] : engine::LanguageSamples()) {
            style.lang = lang;
            SDL_Surface* s = text->RenderSurface(sample, style, 0.5f);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
}

// The same lines again and again: the fonts' glyphs made once.
void BM_TextAllLanguagesWarmFonts(benchmark::State& state) {
    engine::TextRenderer text;
    engine::TextStyle style = engine::TextStyle::Label(40);
    for (auto _ : state) {
        for (const auto& [lang, sample] : engine::LanguageSamples()) {
            style.lang = lang;
            SDL_Surface* s = text.RenderSurface(sample, style, 0.5f);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
    }
}
BENCHMARK(BM_TextAllLanguagesWarmFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextAllLanguagesUncached)->Unit(benchmark::kMillisecond);

// The painter test card, caches warm, at the default window size.
void BM_PainterDemoFrame(benchmark::State& state) {
    engine::Display display;
    if (!display.OpenOffscreen()) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    engine::TextRenderer text;
    engine::Painter painter(display.Renderer(), &text);
    painter.SetFit(display.Fit());
    engine::PainterDemo(painter);
    for (auto _ : state) engine::PainterDemo(painter);
    // What the card keeps uploaded; the program's own peak is start_bench's figure.
    state.counters["sprite_MB"] =
        static_cast<double>(painter.CachedSpriteBytes()) / (1024.0 * 1024.0);
    state.counters["text_MB"] = static_cast<double>(text.CachedBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PainterDemoFrame)->Unit(benchmark::kMillisecond);

void BM_SoundSynthesis(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundManager sound(engine::SoundManager::Options{false, 22050, false});
        benchmark::DoNotOptimize(sound.Samples("General", "BGM"));
    }
}
BENCHMARK(BM_SoundSynthesis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
