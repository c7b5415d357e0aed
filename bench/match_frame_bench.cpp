// A running match drawn at 540 x 960 (seed 7, the theme bot): walking, an open gate,
// the close-up after a pick. Each frame is timed against its floor in the same run:
// the same picture drawn the way a bare SDL program would draw it.
//
// The floor is the frame's own triangles and rectangles, recorded (SdlRecorder.hpp),
// then sent plainly: flat triangles in one call per run, blended only when a corner is
// see-through; textured runs in one call per texture; the panels' rectangles as fills,
// opaque ones unblended. What the game spends beyond it is its own work: walking the
// scene, projecting, sorting, and any drawing a simpler program would not do.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SdlRecorder.hpp"
#include "TempDataRoot.hpp"
#include "devtools/AutoplayBot.hpp"
#include "devtools/AutoplayRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/world/RenderSettings.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"

using namespace engine;
using namespace bench_support;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The game as the app builds it, stepped without drawing to `seconds` of play.
struct MatchAt {
    TempDataRoot data;
    Display display;
    platform::Options options;
    std::unique_ptr<Scene> scene;
    std::shared_ptr<FrameRenderer> frame;

    MatchAt(float seconds, Display::Mode mode) {
        platform::SetLogQuiet(true);
        Display::Options o;
        o.mode = mode;
        o.vsync = false;
        if (!display.Open(o)) return;
        options.lang = "en";
        options.autoplay = 1;
        options.bot = platform::Options::Bot::Theme;
        Random::Seed(7);
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.display = &display;
        settings.assetsDir = RD_SOURCE_ASSETS;
        settings.seed = 7;
        if (!BuildGameSceneWithBot(*scene, settings)) {
            scene.reset();
            return;
        }
        static std::FILE* devnull = std::fopen("/dev/null", "w");
        if (auto* bot = scene->FindObjectOfType<AutoplayBot>(true)) bot->report = devnull;
        frame = FrameRenderer::InstallOn(*scene, &display, "en");
        auto render = std::move(scene->renderPhase);
        scene->renderPhase = nullptr;
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i)
            scene->Tick(kStep);
        scene->renderPhase = std::move(render);
        for (int i = 0; i < 3; ++i) scene->Tick(kStep);  // textures and glyphs made
    }
    ~MatchAt() {
        scene.reset();
        PopupRegistry::Clear();
        RenderSettings::skybox = nullptr;
    }
    bool Ok() const { return scene && frame && display.Renderer(); }
};

bool Opaque(const Op& op) {
    for (const SDL_Vertex& v : op.vertices)
        if (v.color.a != 255) return false;
    return true;
}

// Two flat triangles of one colour that make an upright rectangle: a bare program
// fills that rectangle instead.
bool AsRect(const SDL_Vertex* v, SDL_FRect& rect) {
    float xs[2] = {v[0].position.x, v[0].position.x}, ys[2] = {v[0].position.y, v[0].position.y};
    for (int i = 0; i < 6; ++i) {
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
        xs[0] = std::min(xs[0], v[i].position.x);
        xs[1] = std::max(xs[1], v[i].position.x);
        ys[0] = std::min(ys[0], v[i].position.y);
        ys[1] = std::max(ys[1], v[i].position.y);
    }
    for (int i = 0; i < 6; ++i) {
        bool onX = v[i].position.x == xs[0] || v[i].position.x == xs[1];
        bool onY = v[i].position.y == ys[0] || v[i].position.y == ys[1];
        if (!onX || !onY) return false;
    }
    rect = SDL_FRect{xs[0], ys[0], xs[1] - xs[0], ys[1] - ys[0]};
    return rect.w > 0 && rect.h > 0;
}

// The recorded frame as a bare program would send it.
std::vector<Op> PlainDrawing(const std::vector<Op>& recorded) {
    std::vector<Op> out;
    for (const Op& op : recorded) {
        if (op.kind == Op::Kind::Fill) {
            Op fill = op;
            if (fill.color.a == 255) fill.blend = SDL_BLENDMODE_NONE;
            out.push_back(fill);
            continue;
        }
        if (op.kind != Op::Kind::Geometry) {
            out.push_back(op);
            continue;
        }
        // Plain triangle lists, split into runs of one texture (and, flat, one opacity).
        std::vector<SDL_Vertex> list;
        if (op.indices.empty()) {
            list = op.vertices;
        } else {
            for (int i : op.indices) list.push_back(op.vertices[static_cast<std::size_t>(i)]);
        }
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            SDL_FRect rect;
            if (!op.texture && t + 5 < list.size() && AsRect(&list[t], rect)) {
                Op fill;
                fill.kind = Op::Kind::Fill;
                fill.color = list[t].color;
                fill.rect = rect;
                fill.blend = fill.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                out.push_back(fill);
                t += 3;
                continue;
            }
            Op tri;
            tri.texture = op.texture;
            tri.blend = op.blend;
            tri.vertices.assign(list.begin() + static_cast<long>(t),
                                list.begin() + static_cast<long>(t) + 3);
            if (!tri.texture) tri.blend = Opaque(tri) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            Op* last = out.empty() ? nullptr : &out.back();
            if (last && last->kind == Op::Kind::Geometry && last->texture == tri.texture &&
                last->blend == tri.blend) {
                last->vertices.insert(last->vertices.end(), tri.vertices.begin(),
                                      tri.vertices.end());
            } else {
                out.push_back(std::move(tri));
            }
        }
    }
    return out;
}

struct Shape {
    std::size_t calls = 0, flat = 0, textured = 0, rects = 0;
};

Shape Count(const std::vector<Op>& ops) {
    Shape s;
    for (const Op& op : ops) {
        s.calls += op.kind == Op::Kind::Geometry || op.kind == Op::Kind::Fill;
        s.rects += op.kind == Op::Kind::Fill;
        if (op.kind != Op::Kind::Geometry) continue;
        std::size_t n = (op.indices.empty() ? op.vertices.size() : op.indices.size()) / 3;
        (op.texture ? s.textured : s.flat) += n;
    }
    return s;
}

// Waits until the picture is really drawn: the software renderer draws at the flush,
// a GPU only when a pixel is read back.
void Finish(SDL_Renderer* r, bool readBack) {
    SDL_RenderFlush(r);
    if (readBack) {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
}

void MatchFrameVsFloor(benchmark::State& state, Display::Mode mode) {
    const float seconds = static_cast<float>(state.range(0));
    MatchAt match(seconds, mode);
    if (!match.Ok()) {
        state.SkipWithError("no renderer for the match");
        return;
    }
    const bool gpu = !match.display.IsSoftware();
    if (mode == Display::Mode::Window && !gpu) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    SDL_Renderer* r = match.display.Renderer();
    g_ops.clear();
    g_recording = true;
    match.frame->Render(*match.scene);
    g_recording = false;
    Finish(r, gpu);
    const std::vector<Op> plain = PlainDrawing(g_ops);
    std::map<SDL_Texture*, bool> textures;
    for (const Op& op : plain)
        if (op.texture) textures[op.texture] = true;

    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        match.frame->Render(*match.scene);
        Finish(r, gpu);
        auto t1 = Clock::now();
        // Copies were recorded with their texture's modulation in the vertex colours.
        for (auto& [t, _] : textures) {
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        }
        auto t2 = Clock::now();
        Replay(r, plain);
        Finish(r, gpu);
        auto t3 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    const Shape ourShape = Count(g_ops), bareShape = Count(plain);
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["floor_ms"] = bare / n * 1e3;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["flat_tris"] = static_cast<double>(ourShape.flat);
    state.counters["tex_tris"] = static_cast<double>(ourShape.textured);
    state.counters["rects"] = static_cast<double>(ourShape.rects);
    state.counters["calls"] = static_cast<double>(ourShape.calls);
    state.counters["floor_calls"] = static_cast<double>(bareShape.calls);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const char* moment = seconds < 7 ? "walking" : seconds < 11 ? "gate open" : "close-up";
    state.SetLabel(std::string(moment) + ", " + (info.name ? info.name : "?") +
                   "; target ratio <= 1.2");
}

void BM_MatchFrameSoftware(benchmark::State& state) {
    MatchFrameVsFloor(state, Display::Mode::Offscreen);
}
BENCHMARK(BM_MatchFrameSoftware)
    ->ArgName("after_s")
    ->Arg(5)
    ->Arg(9)
    ->Arg(13)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same in a window with the accelerated renderer (needs a display, e.g. xvfb-run;
// skipped where only software rendering exists).
void BM_MatchFrameAccelerated(benchmark::State& state) {
    MatchFrameVsFloor(state, Display::Mode::Window);
}
BENCHMARK(BM_MatchFrameAccelerated)
    ->ArgName("after_s")
    ->Arg(5)
    ->Arg(9)
    ->Arg(13)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
