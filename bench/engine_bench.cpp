// One frame of a busy scene: 1,000 objects, 100 running sequences, 50 tweens.
#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "engine/core/Scene.hpp"

using namespace engine;

namespace {

// The cheapest useful Update, so the figure shows mostly what the scene spends on visiting 1,000
// components.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += scene().DeltaTime(); }
};

struct Pulser : Component {
    int beats = 0;
    // Loops forever, so no sequence finishes and drops out of the load while frames are being
    // timed.
    Sequence Beat() {
        for (;;) {
            co_await Wait(0.25f);
            ++beats;
        }
    }
};

// The scene is built outside the timed loop and carries on from one iteration to the next.
void BM_Frame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        auto& obj = scene.CreateObject("obj");
        obj.transform.localPosition = {static_cast<float>(i), 0, 0};
        obj.AddComponent<Spinner>();
        // Objects 0 to 99 also run a sequence and 100 to 149 a tween; the other 850 only spin.
        if (i < 100) {
            auto& p = obj.AddComponent<Pulser>();
            p.StartSequence(p.Beat());
        }
        if (i >= 100 && i < 150) tween::Move(obj.transform, {0, 10, 0}, 1e6f);
    }
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60.0f);  // past everyone's Start

    // Read after the set-up and warm-up, so only allocations made during the timed loop are
    // counted.
    long before = bench_support::Allocations();
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    long allocated = bench_support::Allocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    // The label is only printed beside the result; nothing here fails when the target is missed.
    state.SetLabel("target < 20 us/frame, 0 allocs");
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
