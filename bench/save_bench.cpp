// What keeping progress costs, each figure against its floor in the same run: the bare
// system calls a program makes for the same durable result. Wall time, the waits for the
// disk's syncs included: they are most of a save, and a save that skipped one would
// read far below its floor. This thread's processor time beside it.
// - BM_SaveVsBare: a progress save, the preferences and the save file both changed and
//   replaced atomically with one sync of their folder; the floor writes each into a new
//   file, flushes it to the disk, renames it over the old one and syncs the folder once.
// - BM_AnalyticsEventVsBare: one event through the event-analytics client; the floor
//   writes a line of the same length to a file it keeps open.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "TempDataRoot.hpp"
#include "ThreadClock.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// As long as the game's own: about 200 and 880 bytes.
std::string Text(std::size_t bytes, long version) {
    std::string text = "{\"version\":" + std::to_string(version) + ",\"pad\":\"";
    text.append(bytes - text.size() - 2, 'x');
    return text + "\"}";
}

void BareAtomicWrite(const std::string& path, const std::string& text) {
    const std::string temp = path + ".bare-tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        fsync(fd) != 0 || close(fd) != 0 || rename(temp.c_str(), path.c_str()) != 0)
        std::abort();
}

void BareFolderSync(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) std::abort();
}

void BM_SaveVsBare(benchmark::State& state) {
    bench_support::TempDataRoot ours, bare;
    const std::string ourPrefs = ours.Path() + "/prefs.json";
    const std::string ourSave = ours.Path() + "/dataJSONdata.json";
    const std::string barePrefs = bare.Path() + "/prefs.json";
    const std::string bareSave = bare.Path() + "/dataJSONdata.json";
    double ourCpu = 0, bareCpu = 0, ourWall = 0, bareWall = 0;
    long version = 0;
    for (auto _ : state) {
        // Taken in turns, so both share the machine's swings.
        const std::string prefs = Text(200, ++version), save = Text(880, version);
        const double w0 = WallSeconds(), t0 = bench_support::ThreadSeconds();
        {
            platform::FolderSyncBatch once;
            if (!platform::WriteTextFileAtomic(ourPrefs, prefs) ||
                !platform::WriteTextFileAtomic(ourSave, save))
                state.SkipWithError("a save failed");
        }
        const double w1 = WallSeconds(), t1 = bench_support::ThreadSeconds();
        BareAtomicWrite(barePrefs, prefs);
        BareAtomicWrite(bareSave, save);
        BareFolderSync(bare.Path());
        const double w2 = WallSeconds(), t2 = bench_support::ThreadSeconds();
        ourCpu += t1 - t0;
        bareCpu += t2 - t1;
        ourWall += w1 - w0;
        bareWall += w2 - w1;
        state.SetIterationTime(w1 - w0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ourWall / n * 1e6;
    state.counters["floor_us"] = bareWall / n * 1e6;
    state.counters["ratio"] = bareWall > 0 ? ourWall / bareWall : 0;
    state.counters["cpu_us"] = ourCpu / n * 1e6;
    state.counters["floor_cpu_us"] = bareCpu / n * 1e6;
}
BENCHMARK(BM_SaveVsBare)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEventVsBare(benchmark::State& state) {
    bench_support::TempDataRoot ours;
    platform::EventAnalyticsClient client;
    const std::string barePath = ours.Path() + "/bare.jsonl";
    const int fd = open(barePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // {"time":"2026-01-01T00:00:00.000Z","event":"Level Start","param":{...}}
    const std::string line =
        "{\"time\":\"2026-01-01T00:00:00.000Z\",\"event\":\"Level Start\","
        "\"param\":{\"name\":\"Level Start\",\"value\":\"count : 17\"}}\n";
    double ourWall = 0, bareWall = 0;
    for (auto _ : state) {
        const double t0 = WallSeconds();
        client.LogEvent("Level Start", "Level Start", "count : 17");
        const double t1 = WallSeconds();
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            state.SkipWithError("the bare line was not written");
        const double t2 = WallSeconds();
        ourWall += t1 - t0;
        bareWall += t2 - t1;
        state.SetIterationTime(t1 - t0);
    }
    close(fd);
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ourWall / n * 1e6;
    state.counters["floor_us"] = bareWall / n * 1e6;
    state.counters["ratio"] = bareWall > 0 ? ourWall / bareWall : 0;
}
BENCHMARK(BM_AnalyticsEventVsBare)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
