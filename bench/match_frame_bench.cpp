// A real match drawn at 540 x 960 (seed 7, the theme bot), stopped at named moments:
// walking to the first gate, a gate open, the close-up after a pick, the finish's score
// view and the showdown. Each moment is found from the game's state, not the clock, and
// checked again once its frame is the one being timed. Each frame is timed against its
// floor in the same run: a bare program drawing as much as the picture holds, its own
// way (EqualWorkFloor.hpp), so a frame that draws more than its picture needs reads as
// a higher ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EqualWorkFloor.hpp"
#include "SdlRecorder.hpp"
#include "TempDataRoot.hpp"
#include "devtools/AutoplayBot.hpp"
#include "devtools/AutoplayRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/View.hpp"
#include "engine/world/RenderSettings.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/EndAction.hpp"
#include "game/match/Game.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"

using namespace engine;
using namespace bench_support;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 180;

// A moment of the match, told from the game's state with the bot's view of the scene.
struct Moment {
    const char* name;
    std::function<bool(const AutoplayBot&)> holds;
    float settle;  // seconds it has held before its frame is taken
};

bool Walking(const AutoplayBot& bot) {
    const CameraManager* cam = CameraManager::instance;
    return GameManager::instance && GameManager::instance->isMove && cam && cam->isRun &&
           !cam->isWatch && !cam->isScore && bot.game && !bot.game->canClick && bot.choice &&
           !bot.choice->ActiveInHierarchy();
}
// The gate's cards up, before a pick.
bool GateOpen(const AutoplayBot& bot) {
    const CameraManager* cam = CameraManager::instance;
    return bot.game && bot.game->canClick && bot.choice && bot.choice->ActiveInHierarchy() &&
           cam && !cam->isWatch;
}
// The camera on the piece just picked (the cards are still up while it glides in).
bool CloseUp(const AutoplayBot&) {
    const CameraManager* cam = CameraManager::instance;
    return cam && cam->isRun && cam->isWatch;
}
bool Finish(const AutoplayBot& bot) {
    const CameraManager* cam = CameraManager::instance;
    return cam && cam->isScore && !cam->iswin && ScoreManager::instance &&
           !ScoreManager::instance->pScoreBorad.empty() && bot.menu && !bot.menu->IsShown();
}
bool Showdown(const AutoplayBot& bot) {
    return bot.showdown && bot.showdown->gameObject().ActiveInHierarchy() &&
           bot.showdown->canClick && !bot.showdown->Ended();
}

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments = {
        {"walking", Walking, 1.0f},  {"gate open", GateOpen, 0.25f}, {"close-up", CloseUp, 0.5f},
        {"finish", Finish, 1.0f},    {"showdown", Showdown, 0.5f},
    };
    return moments;
}

// The game as the app builds it, played without drawing until the moment has held for
// its settling time; then a few frames drawn (textures and glyphs made).
struct MatchAt {
    TempDataRoot data;
    Display display;
    platform::Options options;
    std::unique_ptr<Scene> scene;
    std::shared_ptr<FrameRenderer> frame;
    AutoplayBot* bot = nullptr;
    std::string error;

    MatchAt(const Moment& moment, Display::Mode mode) {
        platform::SetLogQuiet(true);
        Display::Options o;
        o.mode = mode;
        o.vsync = false;
        if (!display.Open(o)) {
            error = "no renderer for the match";
            return;
        }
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
            error = "the scene was not built";
            return;
        }
        static std::FILE* devnull = std::fopen("/dev/null", "w");
        bot = scene->FindObjectOfType<AutoplayBot>(true);
        if (!bot) {
            error = "no bot";
            return;
        }
        bot->report = devnull;
        frame = FrameRenderer::InstallOn(*scene, &display, "en");
        auto render = std::move(scene->renderPhase);
        scene->renderPhase = nullptr;
        float held = 0;
        for (int i = 0; i < kFrameLimit && held < moment.settle; ++i) {
            scene->Tick(kStep);
            held = moment.holds(*bot) ? held + kStep : 0;
        }
        scene->renderPhase = std::move(render);
        for (int i = 0; i < 3; ++i) scene->Tick(kStep);
        if (!moment.holds(*bot)) error = std::string("the match never showed ") + moment.name;
    }
    ~MatchAt() {
        scene.reset();
        PopupRegistry::Clear();
        RenderSettings::skybox = nullptr;
    }
};

// Waits until the picture is really drawn: the software renderer draws at the flush,
// a GPU only when a pixel is read back.
void Flush(SDL_Renderer* r, bool readBack) {
    SDL_RenderFlush(r);
    if (readBack) {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
}

// With RD_BENCH_PICTURES=DIR each moment's frame is kept as DIR/NAME.png, to look at.
void SavePicture(SDL_Renderer* r, int w, int h, std::string name) {
    const char* dir = std::getenv("RD_BENCH_PICTURES");
    if (!dir) return;
    for (char& c : name)
        if (c == ' ') c = '-';
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0)
        WritePngRgb(std::string(dir) + "/" + name + ".png", static_cast<const std::uint8_t*>(shot->pixels),
                    w, h, shot->pitch);
    if (shot) SDL_FreeSurface(shot);
}

void MatchFrameVsFloor(benchmark::State& state, Display::Mode mode) {
    const Moment& moment = Moments().at(static_cast<std::size_t>(state.range(0)));
    MatchAt match(moment, mode);
    if (!match.error.empty()) {
        state.SkipWithError(match.error.c_str());
        return;
    }
    const bool gpu = !match.display.IsSoftware();
    if (mode == Display::Mode::Window && !gpu) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    SDL_Renderer* r = match.display.Renderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    g_ops.clear();
    g_recording = true;
    match.frame->Render(*match.scene);
    g_recording = false;
    Flush(r, gpu);
    SavePicture(r, w, h, moment.name);
    const PictureWork work = CountWork(g_ops, w, h);
    EqualWorkFloor floor(r, work, w, h);

    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        match.frame->Render(*match.scene);
        Flush(r, gpu);
        auto t1 = Clock::now();
        floor.Draw();
        Flush(r, gpu);
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // Timed frames changed nothing: it is still the moment it was.
    if (!moment.holds(*match.bot)) state.SkipWithError("the moment passed while timed");
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["floor_ms"] = bare / n * 1e3;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["triangles"] = static_cast<double>(work.Triangles());
    state.counters["triangle_kpx"] = work.TriangleArea() / 1e3;
    state.counters["rects"] = static_cast<double>(work.rects.size());
    state.counters["rect_kpx"] = work.RectArea() / 1e3;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(std::string(moment.name) + ", " + (info.name ? info.name : "?"));
}

void Named(benchmark::internal::Benchmark* b) {
    b->ArgName("moment");
    for (std::size_t i = 0; i < Moments().size(); ++i) b->Arg(static_cast<long>(i));
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

void BM_MatchFrameSoftware(benchmark::State& state) {
    MatchFrameVsFloor(state, Display::Mode::Offscreen);
}
BENCHMARK(BM_MatchFrameSoftware)->Apply(Named);

// The same in a window with the accelerated renderer (needs a display, e.g. xvfb-run;
// skipped where only software rendering exists).
void BM_MatchFrameAccelerated(benchmark::State& state) {
    MatchFrameVsFloor(state, Display::Mode::Window);
}
BENCHMARK(BM_MatchFrameAccelerated)->Apply(Named);

}  // namespace

BENCHMARK_MAIN();
