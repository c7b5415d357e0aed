// One whole autoplayed match, headless: menu, loading, the walk past four gates, the
// finish line, the end of the match and back to the menu. Reports simulated seconds per
// wall second and per second of this thread's processor time (waits for the disk and a
// busy machine count in the first only), and the heap allocations of the frames between
// gates, and the folder syncs each match waits for. A second figure plays a thousand
// matches one after the other and watches the resident memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "AllocCounter.hpp"
#include "TempDataRoot.hpp"
#include "ThreadClock.hpp"
#include "devtools/AutoplayBot.hpp"
#include "devtools/AutoplayRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/View.hpp"
#include "game/match/Game.hpp"
#include "game/match/GameManager.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"
#include "support/SyscallLog.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A fresh profile and the game's scene, set up to autoplay its first match.
struct OneMatch {
    bench_support::TempDataRoot data;
    platform::Options options;
    std::unique_ptr<engine::Scene> scene;
    AutoplayBot* bot = nullptr;
    Game* game = nullptr;

    OneMatch() {
        options.headless = true;
        options.autoplay = 1;
        options.bot = platform::Options::Bot::Theme;
        engine::Random::Seed(7);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.assetsDir = RD_SOURCE_ASSETS;
        settings.seed = 7;
        BuildGameSceneWithBot(*scene, settings);
        static std::FILE* devnull = std::fopen("/dev/null", "w");
        bot = scene->FindObjectOfType<AutoplayBot>(true);
        if (bot) bot->report = devnull;
        game = scene->FindObjectOfType<Game>(true);
    }
    ~OneMatch() {
        scene.reset();
        engine::PopupRegistry::Clear();  // templates belong to the scene that made them
    }
    bool Over() const { return AutoplayFinished(*scene); }
    // The bot reports a match once the menu is back: a match that stopped anywhere else
    // is not the whole loop.
    bool BackAtMenu() const { return Over() && bot && bot->menu && bot->menu->IsShown(); }
};

constexpr long kFrameLimit = 60 * 120;

void BM_AutoplayedMatch(benchmark::State& state) {
    platform::SetLogQuiet(true);
    double simulated = 0, wall = 0, cpu = 0;
    long steadyFrames = 0, steadyAllocs = 0;
    std::uint64_t folderSyncs = 0;
    {
        // One match untimed first: a fresh process's first one runs with cold caches and
        // files, which is start-up, not the loop.
        OneMatch warm;
        for (long f = 0; !warm.Over() && f < kFrameLimit; ++f) warm.scene->Tick(kStep);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<OneMatch>();  // the same first match every time
        engine::Scene& scene = *match->scene;
        Game* game = match->game;
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench_support::ThreadSeconds();
        syscall_log::Recording calls;
        long frames = 0;
        while (!match->Over() && frames < kFrameLimit) {
            // A steady frame: walking between gates, before and after it (a frame that
            // opens a gate shows the panel, which is an event, not a steady frame).
            auto between = [&] {
                return GameManager::instance && GameManager::instance->isMove && game &&
                       game->time < -1.0f;
            };
            bool steady = between();
            long before = bench_support::Allocations();
            scene.Tick(kStep);
            steady = steady && between();
            if (steady) {
                ++steadyFrames;
                steadyAllocs += bench_support::Allocations() - before;
            }
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += bench_support::ThreadSeconds() - cpuStart;
        folderSyncs += static_cast<std::uint64_t>(syscall_log::FolderSyncsOfAnyFolder(calls.Events()));
        simulated += static_cast<double>(frames) * kStep;

        state.PauseTiming();
        if (!match->BackAtMenu()) {
            state.SkipWithError("the match did not come back to the menu");
            break;
        }
        match.reset();
        state.ResumeTiming();
    }
    state.counters["sim_x_realtime"] = simulated / wall;
    state.counters["sim_x_cpu"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["sim_s_per_match"] = simulated / static_cast<double>(state.iterations());
    state.counters["folder_syncs_per_match"] =
        static_cast<double>(folderSyncs) / static_cast<double>(state.iterations());
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    state.SetLabel("target >= 15000x real time per core, 0 allocs in steady frames");
}
BENCHMARK(BM_AutoplayedMatch)->Unit(benchmark::kMillisecond)->Iterations(10);

// Resident memory once the allocator has handed back what it keeps free.
long VmRssKb() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Match after match in one process, each in a scene and profile of its own: what stays
// behind once a match is over. The first matches fill the caches; growth is counted
// from there.
void BM_MemoryOverRepeatedMatches(benchmark::State& state) {
    platform::SetLogQuiet(true);
    const long matches = state.range(0), warm = 10;
    long rssWarm = 0, rssEnd = 0;
    for (auto _ : state) {
        for (long m = 0; m < matches; ++m) {
            OneMatch match;
            for (long f = 0; !match.Over() && f < kFrameLimit; ++f) match.scene->Tick(kStep);
            if (!match.BackAtMenu()) {
                state.SkipWithError("a match did not come back to the menu");
                return;
            }
            if (m + 1 == warm) rssWarm = VmRssKb();
        }
        rssEnd = VmRssKb();
    }
    state.counters["rss_MB"] = static_cast<double>(rssEnd) / 1024.0;
    state.counters["growth_kB_per_match"] =
        static_cast<double>(rssEnd - rssWarm) / static_cast<double>(matches - warm);
    state.SetLabel("target: no growth");
}
// Each match builds its scene and profile afresh: 7 s at load 6, 40 s at load 28.
BENCHMARK(BM_MemoryOverRepeatedMatches)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
