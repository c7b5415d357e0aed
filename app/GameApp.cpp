#include "GameApp.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "FixedStepClock.hpp"
#include "StopSignal.hpp"
#include "devtools/AutoplayRun.hpp"
#include "devtools/DemoUiScene.hpp"
#include "devtools/InvariantChecker.hpp"
#include "devtools/ReplaySession.hpp"
#include "devtools/StateDump.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/text/FontChain.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/DataLock.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/HttpClient.hpp"
#include "platform/InstallPaths.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryProfile.hpp"
#include "platform/PreferenceStore.hpp"

namespace {
constexpr float kFixedStep = FixedStepClock::kStep;
constexpr int kDefaultHeadlessFrames = 600;
}  // namespace

// What the window's loop keeps from one frame to the next.
struct GameApp::Window {
    using Clock = std::chrono::steady_clock;
    engine::Display display;
    FixedStepClock clock;
    Clock::time_point last = Clock::now();
    long frame = 0;
    bool shown = false;
    bool first = true;
    // Drawing happens on the last step of a frame only; the steps before it just play.
    std::function<void()> render;
};

GameApp::GameApp(platform::Options options) : options_(std::move(options)) {
    if (options_.reportRows) {
        // A report's profile: nobody keeps it, so it needs no disk.
        options_.headless = true;
        platform::UseMemoryProfile();
    } else if (!options_.dataDir.empty()) {
        platform::SetDataRoot(options_.dataDir);
    }
    if (!options_.fontsDir.empty()) engine::FontChain::SetOnlyDirectory(options_.fontsDir);
    platform::SetLogQuiet(options_.quiet);
    platform::SetLogVerbose(options_.verbose);
    seed_ = options_.seed ? *options_.seed : static_cast<std::uint64_t>(std::time(nullptr));
    engine::Random::Seed(seed_);
}

std::string GameApp::AssetsDir() const {
    if (!options_.assetsDir.empty()) return options_.assetsDir;
    // Beside the binary (the build copies it there; in a page, the root of its file
    // system, where the content is packed), else where an installed game keeps it
    // (relative to the binary, so a moved prefix works), else the source tree's (for the
    // test programs of the build tree).
    std::vector<std::string> places;
    if (char* base = SDL_GetBasePath()) {
        places.push_back(std::string(base) + "assets");
        SDL_free(base);
    }
    places.push_back(platform::InstalledContentDir());
    for (const std::string& place : places) {
        std::error_code ec;
        if (!place.empty() && std::filesystem::exists(std::filesystem::path(place) / "levels.json", ec))
            return place;
    }
    return RD_SOURCE_ASSETS;
}

GameApp::~GameApp() {
    if (!replayDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayDataDir_, ec);
        platform::SetDataRoot(options_.dataDir);
    }
}

bool GameApp::StartReplay() {
    std::string error;
    player_ = ReplayPlayer::Open(options_.replay, &error);
    if (player_) {
        player_->ApplyTo(options_);
        seed_ = *options_.seed;
        engine::Random::Seed(seed_);
    }
    if (!player_ || !player_->CheckGame(options_, AssetsDir(), &error)) {
        std::fprintf(stderr, "runway-duel: %s\n", error.c_str());
        return false;
    }
    const long shotSteps =
        static_cast<long>(options_.after.value_or(0.0f) / kFixedStep + 0.5f) + 1;
    if (!options_.screenshot.empty() && shotSteps > player_->Steps()) {
        std::fprintf(stderr,
                     "runway-duel: the replay ends after %ld steps (%.2f s): a screenshot "
                     "--after %.2f s is past its end\n",
                     player_->Steps(), static_cast<double>(player_->Steps()) * kFixedStep,
                     static_cast<double>(options_.after.value_or(0.0f)));
        return false;
    }
    if (options_.dataDir.empty()) {
        // A profile of its own, gone with the run: never the player's.
        std::error_code ec;
        std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) temp = "/tmp";
        std::string folder = (temp / "runway-duel-replay-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            std::fprintf(stderr, "runway-duel: no folder for the replay's data: %s\n",
                         std::strerror(errno));
            return false;
        }
        replayDataDir_ = folder;
        platform::SetDataRoot(folder);
    }
    return true;
}

bool GameApp::StartRecording() {
    std::string error;
    recorder_ = ReplayRecorder::Begin(options_, AssetsDir(), seed_, &error);
    if (recorder_) return true;
    std::fprintf(stderr, "runway-duel: cannot record: %s\n", error.c_str());
    return false;
}

long GameApp::StepsLeft() const {
    return player_ ? std::max(0L, player_->Steps() - step_) : LONG_MAX;
}

int GameApp::Run() {
    if (!options_.replay.empty() && !StartReplay()) return 1;
    // Before anything in the data folder is read or written.
    const platform::DataLock lock = platform::LockDataFolder(platform::DataRoot());
    if (lock.state == platform::DataLockState::InUse) {
        std::fprintf(stderr, "runway-duel: %s\n", lock.message.c_str());
        return 1;
    }
    if (lock.state == platform::DataLockState::Unavailable)
        platform::LogWarning(lock.message + "; playing on without the lock");
    if (player_) {
        std::string error;
        if (!player_->PrepareDataFolder(&error)) {
            std::fprintf(stderr, "runway-duel: %s\n", error.c_str());
            return 1;
        }
    }
    // The starting files as they are, before the game reads (and may set aside) them.
    if (!options_.record.empty() && !StartRecording()) return 1;
    // The preferences of this app's profile, whatever an earlier app in the process read.
    platform::PreferenceStore::Global().Load(platform::PrefsPath());
    writeFailuresBefore_ = platform::WriteFailuresSoFar().count;
    // Nobody listens to a headless run or a screenshot: skip the sound card.
    if (options_.headless || !options_.screenshot.empty()) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!options_.screenshot.empty()) return RunScreenshot();
    if (options_.headless) return RunHeadless();
    return RunWindow();
}

bool GameApp::BuildScene(engine::Display* display) {
    if (options_.checkInvariants)
        invariants_ =
            std::make_unique<InvariantChecker>(platform::PrefsPath(), platform::SaveFilePath());
    scene_ = std::make_unique<engine::Scene>();
    scene_->MakeCurrent();
    GameSceneSettings settings;
    settings.options = &options_;
    settings.display = display;
    settings.assetsDir = AssetsDir();
    platform::LogDebug("content from " + settings.assetsDir);
    settings.seed = seed_;
    // The drawing test card stands in for the game when asked for, and the autoplay bot
    // plays it. A check that throws past the builder's own handling still ends the run as
    // broken content does.
    bool built = false;
    try {
        built = player_            ? player_->BuildScene(*scene_, settings)
                : options_.demoUi ? BuildDemoUiScene(*scene_, settings)
                                  : BuildGameSceneWithBot(*scene_, settings);
    } catch (const std::exception& e) {
        platform::LogError(e.what());
    }
    if (!built) return false;
    if (recorder_) recorder_->Attach(*scene_);
    scene_->inputPhase = [this] {
        engine::UiRoot* ui = engine::UiRoot::Main();
        std::vector<engine::InputEvent> events;
        events.swap(pending_);
        if (!ui) return;
        // A replay takes its events from the recording; the window's own are not its.
        if (player_) return player_->HandInput(*ui);
        struct AppInput {
            ReplayRecorder* recorder;
            explicit AppInput(ReplayRecorder* r) : recorder(r) {
                if (recorder) recorder->SetAppInput(true);
            }
            ~AppInput() {
                if (recorder) recorder->SetAppInput(false);
            }
        } recorded(recorder_.get());
        for (const auto& e : events) ui->HandleEvent(e);
    };
    return true;
}

void GameApp::Step(float dt) {
    ++step_;
    if (recorder_) recorder_->BeginStep(step_);
    if (player_) player_->BeginStep(step_);
    // Network answers reach the game between frames, never in the middle of one.
    platform::HttpClient::Global().Deliver();
    scene_->Tick(dt);
    if (recorder_) recorder_->EndStep();
    if (invariants_) invariants_->AfterFrame(*scene_);
}

bool GameApp::Finish() {
    if (StopSignal::Requested())
        platform::LogInfo("stopping on signal " + std::to_string(StopSignal::Number()));
    // The progress is saved as the game's own saves do, while the scene is whole.
    const bool saved = scene_ && GameSceneSaveProgress(*scene_);
    bool ok = !scene_ || options_.dumpState.empty() || WriteStateDump(*scene_, options_.dumpState);
    if (recorder_) {
        std::string error;
        if (recorder_->Write(options_.record, platform::HttpClient::Global().Started(), &error)) {
            platform::LogInfo("recorded " + std::to_string(step_) + " steps to " + options_.record);
        } else {
            platform::LogError("cannot write the recording " + options_.record + ": " + error);
            ok = false;
        }
    }
    scene_.reset();
    // Requests still in flight are dropped; nobody is left to read their answers.
    platform::HttpClient::Global().Shutdown();
    // A scene without the progress store (the drawing test card) saved no preferences.
    if (!saved && !platform::PreferenceStore::Global().Save()) ok = false;
    if (invariants_ && !invariants_->AtExit()) ok = false;
    // A write that failed while the game played on (a save, a log line) still fails the run.
    const platform::WriteFailures failures = platform::WriteFailuresSoFar();
    if (failures.count > writeFailuresBefore_) {
        platform::LogError(std::to_string(failures.count - writeFailuresBefore_) +
                           " write(s) failed in this run, the last: " + failures.last);
        ok = false;
    }
    return ok;
}

bool GameApp::ShouldStop() const {
    return StopSignal::Requested() || GameSceneWantsExit(*scene_) || AutoplayFinished(*scene_) ||
           StepsLeft() == 0 ||
           (invariants_ && invariants_->Broken());
}

int GameApp::RunHeadless() {
    if (!BuildScene(nullptr)) return 1;
    int frames = options_.frames;
    if (frames < 0 && options_.autoplay == 0 && !player_) {
        frames = kDefaultHeadlessFrames;
        platform::LogInfo("headless: running " + std::to_string(frames) + " frames");
    }
    long i = 0;
    for (; (frames < 0 || i < frames) && !ShouldStop(); ++i) {
        Step(kFixedStep);
        if (i == 0) platform::LogInfo("first frame done");  // the start-up benchmark waits for it
    }
    // The match benchmark reads the game time played from it.
    platform::LogInfo("headless: " + std::to_string(i) + " frames run");
    return Finish() ? 0 : 1;
}

int GameApp::RunScreenshot() {
    engine::Display display;
    const bool sized = options_.width > 0;
    if (!display.OpenOffscreen(sized ? options_.width : engine::Display::kDefaultWidth,
                               sized ? options_.height : engine::Display::kDefaultHeight))
        return 1;
    if (!BuildScene(&display)) return 1;
    float seconds = options_.after.value_or(0.0f);
    int frames = static_cast<int>(seconds / kFixedStep + 0.5f);
    // Only the last frame is drawn: the picture is all that is wanted.
    auto render = scene_->renderPhase;
    scene_->renderPhase = nullptr;
    for (int i = 0; i < frames && !StopSignal::Requested(); ++i) {
        // Requests in flight are answered in real time: keep pace with the clock while
        // they are, so the picture shows what a player would see after those seconds.
        if (platform::HttpClient::Global().Pending() > 0)
            SDL_Delay(static_cast<Uint32>(kFixedStep * 1000));
        Step(kFixedStep);
    }
    bool ok = true;
    if (StopSignal::Requested()) {
        // A picture of some earlier moment would pass for the one asked for.
        platform::LogWarning("stopped before the screenshot; " + options_.screenshot +
                             " not written");
    } else {
        scene_->renderPhase = render;
        Step(kFixedStep);
        ok = display.SavePng(options_.screenshot);
        if (ok) platform::LogInfo("wrote " + options_.screenshot);
    }
    return Finish() && ok ? 0 : 1;
}

int GameApp::RunWindow() {
    if (!OpenWindow()) return 1;
#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its own frame callback, once a screen refresh;
    // this returns at once and the app lives on the heap (see main).
    page_ = this;
    emscripten_set_main_loop_arg(&GameApp::BrowserFrame, this, 0, false);
    return 0;
#else
    while (WindowFrame()) {
    }
    return CloseWindow();
#endif
}

#ifdef __EMSCRIPTEN__
// The page shows that the game has ended (and its test reads the status).
EM_JS(void, TellPageTheGameEnded, (int status), {
    if (Module.onGameEnd) Module.onGameEnd(status);
});

GameApp* GameApp::page_ = nullptr;

void GameApp::BrowserFrame(void* arg) {
    auto* app = static_cast<GameApp*>(arg);
    if (app->WindowFrame()) return;
    app->EndInBrowser();
}

void GameApp::EndInBrowser() {
    if (!window_) return;
    emscripten_cancel_main_loop();
    const int status = CloseWindow();
    TellPageTheGameEnded(status);
}

void GameApp::LeavePage() {
    if (page_) page_->EndInBrowser();
}

// The page calls this as the tab closes, reloads or navigates away (web/index.html),
// between two frames. Closing the tab is an exit like the window's close: a win not yet
// continued is claimed and saved while the page can still keep what is written.
extern "C" EMSCRIPTEN_KEEPALIVE void RdLeavePage() {
    GameApp::LeavePage();
}
#endif

bool GameApp::OpenWindow() {
    window_ = std::make_unique<Window>();
    engine::Display::Options out;
    out.mode = engine::Display::Mode::Window;
    out.software = options_.software;
    if (options_.width > 0) {
        out.width = options_.width;
        out.height = options_.height;
    }
    if (!window_->display.Open(out)) {
        std::fprintf(stderr,
                     "runway-duel: no window could be opened (is there a display?).\n"
                     "  Headless:   runway-duel --headless --frames 600\n"
                     "  Screenshot: runway-duel --screenshot shot.png --after 3\n");
        return false;
    }
    if (!BuildScene(&window_->display)) return false;
    window_->render = std::move(scene_->renderPhase);
    scene_->renderPhase = nullptr;
    window_->last = Window::Clock::now();
    return true;
}

bool GameApp::WindowFrame() {
    Window& w = *window_;
    engine::Display& display = w.display;
    if (display.QuitRequested() || StopSignal::Requested() || StepsLeft() == 0) return false;
    for (auto& e : display.PollEvents()) {
        if (e.type == engine::InputEvent::Type::Quit) break;
        pending_.push_back(std::move(e));
    }
    if (display.QuitRequested()) return false;
    const auto now = Window::Clock::now();
    // The first frame is drawn at once, without waiting for a step to fall due.
    const int steps = static_cast<int>(std::min<long>(
        StepsLeft(),
        w.first ? 1 : w.clock.Advance(std::chrono::duration<float>(now - w.last).count())));
    w.first = false;
    w.last = now;
    if (steps == 0) {
#ifndef __EMSCRIPTEN__
        // Early for the next step (a fast screen without vsync): wait for it. The browser
        // paces its frame callback itself.
        SDL_Delay(static_cast<Uint32>(w.clock.UntilNext() * 1000) + 1);
#endif
        return true;
    }
    for (int i = 0; i < steps; ++i) {
        if (i + 1 == steps) scene_->renderPhase = w.render;
        Step(FixedStepClock::kStep);
        scene_->renderPhase = nullptr;
    }
    display.Present();
    if (!w.shown) {
        platform::LogInfo("first frame shown");  // the start-up benchmark waits for it
        // Only a window has a listener. The device opens once the first picture is
        // up: finding out that a machine has no sound card takes a while.
        engine::SoundManager::Instance().OpenOutput();
        w.shown = true;
    }
    if (ShouldStop()) return false;
    if (options_.frames >= 0 && ++w.frame >= options_.frames) return false;
    return true;
}

int GameApp::CloseWindow() {
    scene_->renderPhase = std::move(window_->render);
    const bool ok = Finish();
    window_.reset();
    return ok ? 0 : 1;
}
