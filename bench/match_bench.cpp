// Whole autoplayed matches, as a player's machine runs them: the real binary, headless,
// the theme bot from a fresh profile, timed from exec to exit by the kernel's accounts
// of that child (wall time, processor time, resident peak).
// - BM_AutoplayedMatches: runs of 1, 20 and 200 matches, in turns; the game time played
//   over the processor time, for each match after the first (what the 20-match run costs
//   beyond the one-match run: start-up and the first match's cold caches taken out), and
//   whether the 200-match run's later matches cost the same (linear in the matches).
// - BM_MemoryOverManyMatches: the peak of 10,000 matches in one process against 100.
// - BM_ParallelMatches: 14 processes at once against one, each on a profile of its own.
// Also, in this process: the heap allocations of the frames between gates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.hpp"
#include "ChildRun.hpp"
#include "TempDataRoot.hpp"
#include "devtools/AutoplayBot.hpp"
#include "devtools/AutoplayRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/match/Game.hpp"
#include "game/match/GameManager.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"

namespace {

using namespace bench_support;

constexpr double kStep = 1.0 / 60.0;

struct Played {
    bool ok = false;
    double simulated = 0, wall = 0, cpu = 0, peakMb = 0;
};

// `matches` autoplayed matches in a child on a fresh profile under `root`.
class Matches {
  public:
    Matches(long matches, const std::string& root, int serial)
        : child_({GameBinary(), "--headless", "--autoplay", std::to_string(matches), "--seed", "7",
                  "--data-dir", root + "/profile" + std::to_string(serial)}) {}
    Played Wait() {
        const ChildRun run = child_.Wait();
        Played p;
        const std::string tag = "headless: ";
        const std::size_t at = run.err.rfind(tag);
        if (!run.ok || at == std::string::npos) return p;
        const long frames = std::atol(run.err.c_str() + at + tag.size());
        p.ok = frames > 0;
        p.simulated = static_cast<double>(frames) * kStep;
        p.wall = run.toExit;
        p.cpu = run.cpu;
        p.peakMb = run.peakMb;
        return p;
    }

  private:
    Child child_;
};

Played Play(long matches, const std::string& root, int serial) {
    return Matches(matches, root, serial).Wait();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Profiles on the data disk, as a player's are: every save waits for its syncs. Runs of
// 1, 20 and 200 matches in turns; what each match after the first costs, from the first
// two, and how much more each of the last 180 costs than those (1 when linear).
void BM_AutoplayedMatches(benchmark::State& state) {
    TempDataRoot data;
    int serial = 0;
    std::vector<double> perMatch, whole, realtime, linear, cpuMs;
    for (auto _ : state) {
        const Played one = Play(1, data.Path(), serial++);
        const Played some = Play(20, data.Path(), serial++);
        const Played many = Play(200, data.Path(), serial++);
        if (!one.ok || !some.ok || !many.ok) {
            state.SkipWithError("the game did not play its matches");
            return;
        }
        whole.push_back(some.simulated / some.cpu);
        realtime.push_back(some.simulated / some.wall);
        perMatch.push_back((some.simulated - one.simulated) / (some.cpu - one.cpu));
        cpuMs.push_back((some.cpu - one.cpu) / 19 * 1e3);
        // Processor time per second of game time, the last 180 against the 19 before.
        linear.push_back(((many.cpu - some.cpu) / (many.simulated - some.simulated)) /
                         ((some.cpu - one.cpu) / (some.simulated - one.simulated)));
        state.SetIterationTime(many.wall);
    }
    state.counters["sim_x_cpu_after_first"] = Median(perMatch);
    state.counters["sim_x_cpu"] = Median(whole);
    state.counters["sim_x_realtime"] = Median(realtime);
    state.counters["cpu_ms_per_match"] = Median(cpuMs);
    state.counters["linear_ratio"] = Median(linear);
}
BENCHMARK(BM_AutoplayedMatches)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where the profile lives does not change what the process keeps; a memory-backed
// folder spares the disk 10,000 matches' syncs.
std::string ThrowawayRoot() {
    return std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
}

void BM_MemoryOverManyMatches(benchmark::State& state) {
    const long n = state.range(0), base = 100;
    Played small, large;
    for (auto _ : state) {
        TempDataRoot data(ThrowawayRoot());
        small = Play(base, data.Path(), 0);
        large = Play(n, data.Path(), 1);
        if (!small.ok || !large.ok) {
            state.SkipWithError("the game did not play its matches");
            return;
        }
        state.SetIterationTime(large.wall);
    }
    state.counters["peak_MB"] = large.peakMb;
    state.counters["peak_MB_at_100"] = small.peakMb;
    state.counters["peak_growth"] = large.peakMb / small.peakMb;
    state.counters["sim_x_cpu"] = large.simulated / large.cpu;
}
BENCHMARK(BM_MemoryOverManyMatches)
    ->ArgName("matches")
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Matches per second of 14 processes at once against one process alone, each playing
// the same number of matches on a profile of its own.
void BM_ParallelMatches(benchmark::State& state) {
    const long processes = state.range(0), n = 100;
    std::vector<double> speedups;
    for (auto _ : state) {
        TempDataRoot data(ThrowawayRoot());
        const Played alone = Play(n, data.Path(), 0);
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<Matches>> all;
        for (long p = 0; p < processes; ++p)
            all.push_back(std::make_unique<Matches>(n, data.Path(), static_cast<int>(p + 1)));
        bool ok = alone.ok;
        for (auto& m : all) ok = m->Wait().ok && ok;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ok) {
            state.SkipWithError("the game did not play its matches");
            return;
        }
        speedups.push_back(static_cast<double>(processes) * alone.wall / wall);
        state.SetIterationTime(wall);
    }
    state.counters["speedup"] = Median(speedups);
}
BENCHMARK(BM_ParallelMatches)
    ->ArgName("processes")
    ->Arg(14)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- In this process: what a steady frame allocates.

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr long kFrameLimit = 60 * 120;

void BM_SteadyFrameAllocations(benchmark::State& state) {
    platform::SetLogQuiet(true);
    long steadyFrames = 0, steadyAllocs = 0;
    for (auto _ : state) {
        TempDataRoot data;
        platform::Options options;
        options.headless = true;
        options.autoplay = 1;
        options.bot = platform::Options::Bot::Theme;
        engine::Random::Seed(7);
        auto scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        GameSceneSettings settings;
        settings.options = &options;
        settings.assetsDir = RD_SOURCE_ASSETS;
        settings.seed = 7;
        BuildGameSceneWithBot(*scene, settings);
        static std::FILE* devnull = std::fopen("/dev/null", "w");
        if (auto* bot = scene->FindObjectOfType<AutoplayBot>(true)) bot->report = devnull;
        Game* game = scene->FindObjectOfType<Game>(true);
        // Walking between gates, before and after the frame (a frame that opens a gate
        // shows the panel, which is an event, not a steady frame).
        auto between = [&] {
            return GameManager::instance && GameManager::instance->isMove && game &&
                   game->time < -1.0f;
        };
        for (long f = 0; !AutoplayFinished(*scene) && f < kFrameLimit; ++f) {
            bool steady = between();
            const long before = Allocations();
            scene->Tick(kFrameStep);
            if (steady && between()) {
                ++steadyFrames;
                steadyAllocs += Allocations() - before;
            }
        }
        scene.reset();
        engine::PopupRegistry::Clear();  // templates belong to the scene that made them
    }
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
}
BENCHMARK(BM_SteadyFrameAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
