// Reading 1 MB of JSON from outside (a preference file, a server's answer) with the
// game's reader, against a bare parse of the same text by the JSON library (unordered
// objects, no depth limit) in the same run. Processor time of this thread, the two taken
// in turns. Each shape is one a hostile or damaged file could take: the reader must stay
// linear in all of them, so the ratio stays small and each read well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "ThreadClock.hpp"
#include "platform/Json.hpp"

namespace {

constexpr std::size_t kBytes = 1 << 20;

// Repeats `piece` inside one array until the text is about kBytes long.
std::string ArrayOf(const std::string& piece) {
    std::string text = "[";
    while (text.size() + piece.size() + 2 < kBytes) text += piece + ",";
    return text + piece + "]";
}

std::string Nest(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += "0";
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
}

std::string Shape(int shape) {
    switch (shape) {
        case 0:  // many empty objects
            return ArrayOf("{}");
        case 1: {  // one object of many members
            std::string text = "{";
            for (int i = 0; text.size() < kBytes; ++i)
                text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
            return text + "}";
        }
        case 2:  // nested just under the limit, again and again
            return ArrayOf(Nest(platform::kMaxJsonDepth - 1));
        case 3:  // one long string
            return "[\"" + std::string(kBytes, 'x') + "\"]";
        default:  // small records, as the game's own files hold
            return ArrayOf(R"({"Level":3,"name":"street","marks":[1.5,2,3],"on":true})");
    }
}

const char* kShapeNames[] = {"empty_objects", "many_members", "deep_nests", "long_string",
                             "records"};

void BM_ReadJsonVsBareParse(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    state.SetLabel(kShapeNames[shape]);
    const std::string text = Shape(shape);
    double ours = 0, bare = 0;
    for (auto _ : state) {
        const double t0 = bench_support::ThreadSeconds();
        const auto read = platform::ParseJson(text);
        const double t1 = bench_support::ThreadSeconds();
        const auto floor = nlohmann::json::parse(text);
        const double t2 = bench_support::ThreadSeconds();
        if (!read || floor.is_discarded()) state.SkipWithError("the text was not read");
        ours += t1 - t0;
        bare += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["floor_ms"] = bare / n * 1e3;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
}
BENCHMARK(BM_ReadJsonVsBareParse)->DenseRange(0, 4)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
