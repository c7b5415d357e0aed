// The whole program from exec: start-up to its first picture and its peak memory, each
// against the bare program on the same libraries (bare/bare_sdl.cpp), timed in turns in
// the same run. Every child gets a fresh data folder; every memory figure is that one
// child's own peak.
//
// The window figures need a display (run under xvfb-run); without one they are skipped.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildRun.hpp"
#include "TempDataRoot.hpp"

namespace {

using bench_support::BesideThisBinary;
using bench_support::ChildRun;
using bench_support::GameBinary;
using bench_support::Run;

const std::string& BareBinary() {
    static const std::string path = BesideThisBinary("bare_sdl");
    return path;
}

// The face the game draws English labels with, for the bare program to open too.
std::string LatinFont() {
    for (const char* p : {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
        if (std::filesystem::exists(p)) return p;
    return "";
}

bool HaveDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && !(driver && std::string(driver) == "dummy");
}

// Game and bare program in alternation, so both see the same machine; `toLine` picks
// the first-picture time over the time to exit.
void GameAgainstBare(benchmark::State& state, const std::vector<std::string>& game,
                     const std::vector<std::string>& bare, const std::string& gameLine,
                     const std::string& bareLine, bool toLine) {
    bench_support::TempDataRoot data;
    int run = 0;
    // A fresh data folder each run; the bare program's in place of "DATA".
    auto withData = [&](std::vector<std::string> args, bool flag) {
        const std::string folder = data.Path() + "/run" + std::to_string(run++);
        if (flag) {
            args.push_back("--data-dir");
            args.push_back(folder);
        }
        for (std::string& a : args)
            if (a == "DATA") a = folder;
        return args;
    };
    // Warms the caches (binaries, fonts) and checks that both run at all; a peak needs
    // no warm caches.
    ChildRun g, b;
    if (toLine) {
        g = Run(withData(game, true), gameLine);
        b = Run(withData(bare, false), bareLine);
        if (!g.ok || !b.ok) {
            state.SkipWithError(!g.ok ? "the game failed" : "the bare program failed");
            return;
        }
    }
    double ours = 0, floor = 0, exit = 0, floorExit = 0, peak = 0, barePeak = 0;
    for (auto _ : state) {
        g = Run(withData(game, true), gameLine);
        b = Run(withData(bare, false), bareLine);
        if (!g.ok || !b.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        double gt = toLine ? g.toLine : g.toExit, bt = toLine ? b.toLine : b.toExit;
        ours += gt;
        floor += bt;
        exit += g.toExit;
        floorExit += b.toExit;
        peak = std::max(peak, g.peakMb);
        barePeak = std::max(barePeak, b.peakMb);
        state.SetIterationTime(gt);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["ratio"] = ours / floor;
    state.counters["exit_ms"] = exit / n * 1e3;
    state.counters["floor_exit_ms"] = floorExit / n * 1e3;
    state.counters["exit_ratio"] = exit / floorExit;
    state.counters["peak_MB"] = peak;
    state.counters["floor_peak_MB"] = barePeak;
    state.counters["peak_ratio"] = barePeak > 0 ? peak / barePeak : 0;
}

// No window: the game reads its content, builds its scene and runs one frame; the bare
// program loads the same libraries and reads the same content. Both timed to that point
// (ratio) and to exit (exit_ratio): both save their preferences durably at exit.
void BM_HeadlessStartVsBare(benchmark::State& state) {
    GameAgainstBare(state,
                    {GameBinary(), "--headless", "--frames", "1", "--assets", RD_SOURCE_ASSETS},
                    {BareBinary(), "headless", RD_SOURCE_ASSETS, "DATA"}, "first frame done",
                    "content read", true);
    state.SetLabel("--headless --frames 1, to its first frame");
}
BENCHMARK(BM_HeadlessStartVsBare)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The drawing test card off screen, to its picture on disk; the bare program draws its
// frame off screen too and saves it.
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string out = std::filesystem::temp_directory_path().string() +
                            "/runway-duel-bench-" + std::to_string(getpid()) + ".png";
    GameAgainstBare(
        state, {GameBinary(), "--demo-ui", "--screenshot", out, "--after", "0", "--lang", "en"},
        {BareBinary(), "offscreen", LatinFont(), out + ".bmp"}, "wrote ", "wrote ", true);
    std::filesystem::remove(out);
    std::filesystem::remove(out + ".bmp");
    state.SetLabel("--demo-ui --screenshot, to the picture written");
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A window, English only: exec to the first frame presented (the loading screen over
// the menu), and to exit: both open the sound device once the first frame is up, and
// save durably and close it at exit.
void BM_WindowStartVsBare(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    GameAgainstBare(state, {GameBinary(), "--frames", "1", "--lang", "en"},
                    {BareBinary(), "window", LatinFont(), "DATA"}, "first frame shown", "first frame",
                    true);
    state.SetLabel("window to first frame, and to exit");
}
BENCHMARK(BM_WindowStartVsBare)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole autoplayed match in a window, English, from the menu back to the menu: the
// game's own peak against the bare window's.
void BM_WindowPeakMemoryVsBare(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    GameAgainstBare(state, {GameBinary(), "--autoplay", "1", "--seed", "7", "--lang", "en", "--quiet"},
                    {BareBinary(), "window", LatinFont(), "DATA"}, "", "", false);
    state.SetLabel("a whole match in a window, English");
}
BENCHMARK(BM_WindowPeakMemoryVsBare)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
