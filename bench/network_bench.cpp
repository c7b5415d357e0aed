// Menu frames while the network is slow. The game's menu asks the remote settings and
// the cross-promotion server as it opens; here that server (on 127.0.0.1) holds every
// answer for 10 s. The frames, answers delivered between them as the app does, must cost
// what they cost offline: no frame waits for the network. Reports the slow-server frame
// time against the offline one measured in the same run, and the worst single frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "TempDataRoot.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "platform/CommandLine.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Log.hpp"
#include "tools/server/OperatorServer.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

struct MenuRun {
    double meanSeconds = 0;
    double worstSeconds = 0;
};

// Builds the game on its menu and times `frames` frames after the first second.
MenuRun TimeMenuFrames(const std::string& settingsFile, int frames) {
    engine::PopupRegistry::Clear();
    engine::Random::Seed(7);
    platform::Options options;
    options.headless = true;
    options.settingsFile = settingsFile;
    auto scene = std::make_unique<engine::Scene>();
    scene->MakeCurrent();
    GameSceneSettings settings;
    settings.options = &options;
    settings.assetsDir = RD_SOURCE_ASSETS;
    BuildGameScene(*scene, settings);
    platform::HttpClient& http = platform::HttpClient::Global();
    for (int i = 0; i < 60; ++i) {
        http.Deliver();
        scene->Tick(kStep);
    }
    MenuRun run;
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        http.Deliver();
        scene->Tick(kStep);
        run.worstSeconds =
            std::max(run.worstSeconds, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    run.meanSeconds = std::chrono::duration<double>(Clock::now() - start).count() / frames;
    scene.reset();
    DeploymentSettings{}.Apply();
    return run;
}

void BM_MenuFramesWhileTheServerHoldsItsAnswers(benchmark::State& state) {
    platform::SetLogQuiet(true);
    bench_support::TempDataRoot root;
    OperatorServer server(std::filesystem::path(RD_SOURCE_ASSETS) / ".." / "docs" / "demo-server");
    server.SetMode(OperatorServer::Mode::Slow);
    server.SetDelay(std::chrono::seconds(10));
    if (!server.Start()) {
        state.SkipWithError("no local port for the server");
        return;
    }
    const std::string file = root.Path() + "/slow-settings.json";
    std::ofstream(file) << R"({"remoteSettings": {"address": ")" << server.BaseUrl()
                        << R"("}, "crossPromotion": {"address": ")" << server.BaseUrl()
                        << R"(", "publisherId": "bench"}})";

    constexpr int kFrames = 300;  // 5 s of menu, all inside the 10 s hold
    MenuRun offline, slow;
    std::size_t pending = 0;
    for (auto _ : state) {
        offline = TimeMenuFrames("", kFrames);
        slow = TimeMenuFrames(file, kFrames);
        pending = platform::HttpClient::Global().Pending();
    }
    state.counters["offline_us"] = offline.meanSeconds * 1e6;
    state.counters["slow_server_us"] = slow.meanSeconds * 1e6;
    state.counters["slow_vs_offline"] = slow.meanSeconds / offline.meanSeconds;
    state.counters["worst_slow_frame_ms"] = slow.worstSeconds * 1e3;
    state.counters["requests_held"] = static_cast<double>(pending);
    state.SetLabel("target: slow_vs_offline about 1, no frame near 10 s");
    server.Stop();
    platform::HttpClient::Global().Shutdown();
}
BENCHMARK(BM_MenuFramesWhileTheServerHoldsItsAnswers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
