// The whole program from exec: start-up to its first picture and its peak memory, each
// against the bare SDL2 + SDL2_ttf program (bare/bare_sdl.cpp) timed in alternation in
// the same run. Every child gets a fresh data folder; every memory figure is that one
// child's own peak.
//
// The window figures need a display (run under xvfb-run); without one they are skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDataRoot.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string BesideThisBinary(const std::string& relative) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return relative;
    std::string self(buf, static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + relative;
}

const std::string& GameBinary() {
    static const std::string path = BesideThisBinary("../app/runway-duel");
    return path;
}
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

struct ChildRun {
    bool ok = false;
    double toLine = -1;  // seconds until `line` showed on the child's stderr
    double toExit = 0;
    double peakMb = 0;  // the child's own resident peak
};

// Runs one child with its stderr read here; `line` (if any) is timed as it appears.
ChildRun Run(std::vector<std::string> args, const std::string& line = "") {
    ChildRun result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    auto t0 = Clock::now();
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return result;
    }
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        seen.append(buf, static_cast<std::size_t>(n));
        if (!line.empty() && result.toLine < 0 && seen.find(line) != std::string::npos)
            result.toLine = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.toExit = std::chrono::duration<double>(Clock::now() - t0).count();
    result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.ok =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 && (line.empty() || result.toLine >= 0);
    return result;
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
    auto withData = [&](std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(data.Path() + "/run" + std::to_string(run++));
        return args;
    };
    // Warms the caches (binaries, fonts) and checks that both run at all.
    ChildRun g = Run(withData(game), gameLine), b = Run(bare, bareLine);
    if (!g.ok || !b.ok) {
        state.SkipWithError(!g.ok ? "the game failed" : "the bare program failed");
        return;
    }
    double ours = 0, floor = 0, exit = 0, floorExit = 0, peak = 0, barePeak = 0;
    for (auto _ : state) {
        g = Run(withData(game), gameLine);
        b = Run(bare, bareLine);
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

// No window: the game builds its scene and runs one frame; the bare program opens its
// font and lays out a line. Both timed to that point (ratio) and to exit (exit_ratio):
// the game's exit saves the preferences durably, two fsyncs that cost more than the
// whole bare program on a busy disk.
void BM_HeadlessStartVsBare(benchmark::State& state) {
    GameAgainstBare(state, {GameBinary(), "--headless", "--frames", "1"},
                    {BareBinary(), "headless", LatinFont()}, "first frame done", "laid out", true);
    state.SetLabel("--headless --frames 1, to its first frame; target ratio <= 1.5");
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
// the menu), and the peak of a few seconds of menu against the bare window's.
void BM_WindowStartVsBare(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    GameAgainstBare(state, {GameBinary(), "--frames", "1", "--lang", "en"},
                    {BareBinary(), "window", LatinFont()}, "first frame shown", "first frame",
                    true);
    state.SetLabel("window to first frame; target ratio <= 2");
}
BENCHMARK(BM_WindowStartVsBare)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowPeakMemoryVsBare(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    GameAgainstBare(state, {GameBinary(), "--frames", "240", "--lang", "en", "--quiet"},
                    {BareBinary(), "window", LatinFont()}, "", "", false);
    state.SetLabel("240 frames of loading and menu, English; target peak_ratio <= 1.3");
}
BENCHMARK(BM_WindowPeakMemoryVsBare)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
