// The --demo-ui card with the software renderer: frame time against the same drawing
// replayed as bare SDL calls, start-up to the first picture, and peak memory.
//
// The renderer's SDL drawing calls are wrapped at link time (see CMakeLists.txt) so one
// frame can be recorded and replayed: every copy becomes the two textured triangles it
// is, and the replay loop is nothing but SDL_RenderGeometry (plus the clear and clips).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"

using namespace engine;

namespace {

// ---- Recording of one frame's SDL drawing.

struct Op {
    enum class Kind { Clear, Clip, Fill, Geometry } kind = Kind::Geometry;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{};     // clear and fill colour
    SDL_Rect rect{};       // fill
    bool clipped = false;  // clip set (else cleared)
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

bool g_recording = false;
std::vector<Op> g_ops;

SDL_Color DrawColor(SDL_Renderer* r) {
    SDL_Color c;
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A texture copy as the quad of two triangles SDL itself would draw, texture colour and
// alpha modulation folded into the vertex colours.
void RecordCopy(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst,
                double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
    float u0 = static_cast<float>(s.x) / tw, u1 = static_cast<float>(s.x + s.w) / tw;
    float v0 = static_cast<float>(s.y) / th, v1 = static_cast<float>(s.y + s.h) / th;
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_FPoint c = centre ? *centre : SDL_FPoint{dst.w * 0.5f, dst.h * 0.5f};
    float rad = static_cast<float>(angle * M_PI / 180.0), cs = std::cos(rad), sn = std::sin(rad);
    const float xs[4] = {0, dst.w, dst.w, 0}, ys[4] = {0, 0, dst.h, dst.h};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    Op op;
    op.texture = tex;
    SDL_GetTextureBlendMode(tex, &op.blend);
    for (int i = 0; i < 4; ++i) {
        float x = xs[i] - c.x, y = ys[i] - c.y;
        SDL_Vertex v;
        v.position = SDL_FPoint{dst.x + c.x + x * cs - y * sn, dst.y + c.y + x * sn + y * cs};
        v.color = SDL_Color{r, g, b, a};
        v.tex_coord = SDL_FPoint{us[i], vs[i]};
        op.vertices.push_back(v);
    }
    op.indices = {0, 1, 2, 0, 2, 3};
    g_ops.push_back(std::move(op));
    (void)renderer;
}

SDL_FRect ToF(const SDL_Rect* r, SDL_Renderer* renderer) {
    if (r) return SDL_FRect{float(r->x), float(r->y), float(r->w), float(r->h)};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return SDL_FRect{0, 0, float(w), float(h)};
}

}  // namespace

// The wrapped entry points: pass through, and note the call while recording.
extern "C" {
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyEx(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                            const SDL_Point*, SDL_RendererFlip);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);

int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n,
                              const int* idx, int m) {
    if (g_recording && n > 0) {
        Op op;
        op.texture = t;
        if (t) {
            SDL_GetTextureBlendMode(t, &op.blend);
        } else {
            SDL_GetRenderDrawBlendMode(r, &op.blend);
        }
        op.vertices.assign(v, v + n);
        if (idx) op.indices.assign(idx, idx + m);
        // (no texture modulation here: the software renderer ignores it for geometry)
        g_ops.push_back(std::move(op));
    }
    return __real_SDL_RenderGeometry(r, t, v, n, idx, m);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d) {
    if (g_recording) RecordCopy(r, t, s, ToF(d, r), 0, nullptr, SDL_FLIP_NONE);
    return __real_SDL_RenderCopy(r, t, s, d);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d) {
    if (g_recording) RecordCopy(r, t, s, d ? *d : ToF(nullptr, r), 0, nullptr, SDL_FLIP_NONE);
    return __real_SDL_RenderCopyF(r, t, s, d);
}
int __wrap_SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d,
                            double angle, const SDL_Point* c, SDL_RendererFlip f) {
    if (g_recording) {
        SDL_FPoint fc = c ? SDL_FPoint{float(c->x), float(c->y)} : SDL_FPoint{};
        RecordCopy(r, t, s, ToF(d, r), angle, c ? &fc : nullptr, f);
    }
    return __real_SDL_RenderCopyEx(r, t, s, d, angle, c, f);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d,
                             double angle, const SDL_FPoint* c, SDL_RendererFlip f) {
    if (g_recording) RecordCopy(r, t, s, d ? *d : ToF(nullptr, r), angle, c, f);
    return __real_SDL_RenderCopyExF(r, t, s, d, angle, c, f);
}
int __wrap_SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (g_recording) {
        // Flat rectangles stay rectangles: the renderer fills those without the
        // triangle rasterizer, and so does the replay.
        Op op;
        op.kind = Op::Kind::Fill;
        SDL_GetRenderDrawBlendMode(r, &op.blend);
        op.color = DrawColor(r);
        SDL_FRect f = ToF(rect, r);
        op.rect = SDL_Rect{int(f.x), int(f.y), int(f.w), int(f.h)};
        g_ops.push_back(op);
    }
    return __real_SDL_RenderFillRect(r, rect);
}
int __real_SDL_RenderFillRects(SDL_Renderer*, const SDL_Rect*, int);
int __wrap_SDL_RenderFillRects(SDL_Renderer* r, const SDL_Rect* rects, int n) {
    if (g_recording) {
        Op op;
        op.kind = Op::Kind::Fill;
        SDL_GetRenderDrawBlendMode(r, &op.blend);
        op.color = DrawColor(r);
        for (int i = 0; i < n; ++i) {
            op.rect = rects[i];
            g_ops.push_back(op);
        }
    }
    return __real_SDL_RenderFillRects(r, rects, n);
}
int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    if (g_recording) {
        Op op;
        op.kind = Op::Kind::Clear;
        op.color = DrawColor(r);
        g_ops.push_back(op);
    }
    return __real_SDL_RenderClear(r);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (g_recording) {
        Op op;
        op.kind = Op::Kind::Clip;
        op.clipped = rect != nullptr;
        if (rect) op.clip = *rect;
        g_ops.push_back(op);
    }
    return __real_SDL_RenderSetClipRect(r, rect);
}
}

namespace {

// The bare loop: the recorded frame as plain geometry calls (and flat fills).
void Replay(SDL_Renderer* r, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Kind::Clear:
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                __real_SDL_RenderClear(r);
                break;
            case Op::Kind::Clip:
                __real_SDL_RenderSetClipRect(r, op.clipped ? &op.clip : nullptr);
                break;
            case Op::Kind::Fill:
                SDL_SetRenderDrawBlendMode(r, op.blend);
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                __real_SDL_RenderFillRect(r, &op.rect);
                break;
            case Op::Kind::Geometry:
                if (!op.texture) SDL_SetRenderDrawBlendMode(r, op.blend);
                __real_SDL_RenderGeometry(r, op.texture, op.vertices.data(),
                                          static_cast<int>(op.vertices.size()),
                                          op.indices.empty() ? nullptr : op.indices.data(),
                                          static_cast<int>(op.indices.size()));
                break;
        }
    }
}

// The card as the app builds it, drawn at the default window size.
struct Demo {
    Display display;
    platform::Options options;
    std::unique_ptr<Scene> scene;
    std::shared_ptr<FrameRenderer> frame;

    Demo() {
        platform::SetLogQuiet(true);
        Display::Options o;
        o.mode = Display::Mode::Offscreen;
        display.Open(o);
        options.demoUi = true;
        options.lang = "en";
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.display = &display;
        BuildGameScene(*scene, settings);
        // Our own hook on the same display, to reach the renderer's counters.
        frame = FrameRenderer::InstallOn(*scene, &display, "en");
        // Past the entrance animations without drawing, then a few frames for the caches.
        auto render = std::move(scene->renderPhase);
        scene->renderPhase = nullptr;
        for (int i = 0; i < 90; ++i) scene->Tick(1.0f / 60);
        scene->renderPhase = std::move(render);
        for (int i = 0; i < 3; ++i) scene->Tick(1.0f / 60);
    }
    ~Demo() {
        scene.reset();
        PopupRegistry::Clear();
    }
};

long VmRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The same start-up inside this process, step by step: what each part costs in time and
// in resident memory. Runs first and once, so the art and the fonts are made here.
void BM_FirstFrameInProcess(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double open = 0, build = 0, draw = 0, save = 0;
    long rssBuild = 0, rssDraw = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        long rss0 = VmRssKb();
        auto display = std::make_unique<Display>();
        Display::Options o;
        o.mode = Display::Mode::Offscreen;
        display->Open(o);
        auto t1 = Clock::now();
        platform::Options options;
        options.demoUi = true;
        options.lang = "en";
        auto scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.display = display.get();
        BuildGameScene(*scene, settings);
        auto t2 = Clock::now();
        long rss1 = VmRssKb();
        scene->Tick(1.0f / 60);
        SDL_RenderFlush(display->Renderer());
        auto t3 = Clock::now();
        long rss2 = VmRssKb();
        display->SavePng("/tmp/runway-duel-bench-inproc.png");
        auto t4 = Clock::now();
        open += std::chrono::duration<double>(t1 - t0).count();
        build += std::chrono::duration<double>(t2 - t1).count();
        draw += std::chrono::duration<double>(t3 - t2).count();
        save += std::chrono::duration<double>(t4 - t3).count();
        rssBuild = rss1 - rss0;
        rssDraw = rss2 - rss1;
        state.counters["rss_MB"] = static_cast<double>(rss2) / 1024.0;
        scene.reset();
        PopupRegistry::Clear();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
    }
    std::remove("/tmp/runway-duel-bench-inproc.png");
    double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / n * 1e3;
    state.counters["build_ms"] = build / n * 1e3;
    state.counters["first_draw_ms"] = draw / n * 1e3;
    state.counters["png_ms"] = save / n * 1e3;
    state.counters["build_MB"] = static_cast<double>(rssBuild) / 1024.0;      // mostly the art
    state.counters["first_draw_MB"] = static_cast<double>(rssDraw) / 1024.0;  // fonts, textures
    state.SetLabel("display + scene + first frame drawn (no PNG); target < 100 ms");
}
BENCHMARK(BM_FirstFrameInProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

long VmHwmKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The process's peak so far: the start-up above plus a running demo.
void BM_PeakMemorySoftware(benchmark::State& state) {
    for (auto _ : state) {
        Demo demo;
        for (int i = 0; i < 10; ++i) demo.scene->Tick(1.0f / 60);
    }
    state.counters["peak_MB"] = static_cast<double>(VmHwmKb()) / 1024.0;
    state.SetLabel("whole process, fonts included; target < 40 MB");
}
BENCHMARK(BM_PeakMemorySoftware)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DemoFrameSoftware(benchmark::State& state) {
    Demo demo;
    for (auto _ : state) {
        demo.scene->Tick(1.0f / 60);
        SDL_RenderFlush(demo.display.Renderer());
    }
    state.counters["triangles"] = static_cast<double>(demo.frame->World().Triangles());
    state.SetLabel("540x960, one whole frame: update, world and UI");
}
BENCHMARK(BM_DemoFrameSoftware)->Unit(benchmark::kMillisecond);

// The frame's drawing against the very same SDL work replayed bare, in the same run.
void BM_DemoDrawVsBareGeometry(benchmark::State& state) {
    Demo demo;
    SDL_Renderer* r = demo.display.Renderer();
    g_ops.clear();
    g_recording = true;
    demo.frame->Render(*demo.scene);
    g_recording = false;
    SDL_RenderFlush(r);
    std::size_t triangles = 0, rects = 0;
    std::map<SDL_Texture*, bool> textures;
    for (const Op& op : g_ops) {
        rects += op.kind == Op::Kind::Fill;
        if (op.kind != Op::Kind::Geometry) continue;
        triangles += (op.indices.empty() ? op.vertices.size() : op.indices.size()) / 3;
        if (op.texture) textures[op.texture] = true;
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        demo.frame->Render(*demo.scene);
        SDL_RenderFlush(r);
        auto t1 = Clock::now();
        // Recorded copies carry their texture's modulation in their vertex colours;
        // a renderer that also applied it to geometry must not apply it twice.
        for (auto& [t, _] : textures) {
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        }
        auto t2 = Clock::now();
        Replay(r, g_ops);
        SDL_RenderFlush(r);
        auto t3 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["ratio"] = ours / bare;
    state.counters["calls"] = static_cast<double>(g_ops.size());
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["rects"] = static_cast<double>(rects);
    state.SetLabel("target ratio <= 1.2");
}
BENCHMARK(BM_DemoDrawVsBareGeometry)->UseManualTime()->Unit(benchmark::kMillisecond);

std::string GameBinary() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "runway-duel";
    std::string self(buf, static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/')) + "/../app/runway-duel";
}

// The game from exec to its first picture on disk, warm (fonts and binary cached).
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string exe = GameBinary();
    const std::string out = "/tmp/runway-duel-bench-" + std::to_string(getpid()) + ".png";
    std::vector<std::string> args = {exe,       "--demo-ui", "--screenshot", out,
                                     "--after", "0",         "--quiet"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    long peakKb = 0;
    auto run = [&]() -> bool {
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) return false;
        peakKb = std::max(peakKb, usage.ru_maxrss);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    if (!run()) {  // warms the caches, and checks the binary is there
        state.SkipWithError(("cannot run " + exe).c_str());
        return;
    }
    for (auto _ : state)
        if (!run()) state.SkipWithError("the game failed");
    std::remove(out.c_str());
    state.counters["child_peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.SetLabel("--demo-ui --screenshot --after 0; target < 100 ms");
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
