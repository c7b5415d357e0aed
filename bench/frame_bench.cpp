// The --demo-ui card with the software renderer: frame time against the same drawing
// replayed as bare SDL calls, and what each step of start-up costs in this process.
// Start-up and peak memory of the whole program: start_bench.
//
// The renderer's SDL drawing calls are wrapped at link time (see CMakeLists.txt) so one
// frame can be recorded and replayed: every copy becomes the two textured triangles it
// is, and the replay loop is nothing but SDL_RenderGeometry (plus the clear and clips).
#include <SDL.h>
#include <benchmark/benchmark.h>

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

#include "devtools/DemoUiScene.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"

#include "SdlRecorder.hpp"
#include "TempDataRoot.hpp"

using namespace engine;
using namespace bench_support;

namespace {

// The card as the app builds it, drawn at the default window size.
struct Demo {
    Display display;
    platform::Options options;
    std::unique_ptr<Scene> scene;
    std::shared_ptr<FrameRenderer> frame;

    Demo() {
        platform::SetLogQuiet(true);
        display.OpenOffscreen();
        options.demoUi = true;
        options.lang = "en";
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.display = &display;
        BuildDemoUiScene(*scene, settings);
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
        display->OpenOffscreen();
        auto t1 = Clock::now();
        platform::Options options;
        options.demoUi = true;
        options.lang = "en";
        auto scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.display = display.get();
        BuildDemoUiScene(*scene, settings);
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

}  // namespace

int main(int argc, char** argv) {
    bench_support::TempDataRoot data;  // the demo's preferences stay out of the user's
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
