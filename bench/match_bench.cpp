// One whole autoplayed match, headless: menu, loading, the walk past four gates, the
// finish line. Reports simulated seconds per wall second and the heap allocations of
// the frames between gates.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocCounter.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "game/match/Game.hpp"
#include "game/match/GameManager.hpp"
#include "game/scene/AutoplayBot.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Log.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_AutoplayedMatch(benchmark::State& state) {
    platform::SetLogQuiet(true);
    platform::SetDataRoot("/tmp/runway-duel-bench");
    platform::Options options;
    options.headless = true;
    options.autoplay = 1;
    options.bot = platform::Options::Bot::Theme;
    double simulated = 0, wall = 0;
    long steadyFrames = 0, steadyAllocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::Seed(7);
        auto scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.assetsDir = RD_SOURCE_ASSETS;
        BuildGameScene(*scene, settings);
        static std::FILE* devnull = std::fopen("/dev/null", "w");
        if (auto* bot = scene->FindObjectOfType<AutoplayBot>(true)) bot->report = devnull;
        Game* game = scene->FindObjectOfType<Game>(true);
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        long frames = 0;
        while (!GameSceneWantsExit(*scene) && frames < 60 * 120) {
            // A steady frame: walking between gates, before and after it (a frame that
            // opens a gate shows the panel, which is an event, not a steady frame).
            auto between = [&] {
                return GameManager::instance && GameManager::instance->isMove && game &&
                       game->time < -1.0f;
            };
            bool steady = between();
            long before = bench_support::Allocations();
            scene->Tick(kStep);
            steady = steady && between();
            if (steady) {
                ++steadyFrames;
                steadyAllocs += bench_support::Allocations() - before;
            }
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * kStep;

        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["sim_x_realtime"] = simulated / wall;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    state.SetLabel("target >= 2000x real time, 0 allocs in steady frames");
}
BENCHMARK(BM_AutoplayedMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
