/*
 * Records a run's input and hands it back in the same steps. ReplayRecorder notes the settings,
 * digests and starting files in Begin, hooks the UI in Attach, collects events and reports step by
 * step and saves them in Write. ReplayPlayer opens such a file, checks the game and the data
 * folder against it, and splits the events: HandInput gives the UI the app's, while ReplayFeeder,
 * a component in the scene, gives it the bot's. Both sides hold a ReplayPins for the clock, and
 * both rely on BeginStep being called before anything else in a step.
 */
#include "devtools/ReplaySession.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "devtools/AutoplayBot.hpp"
#include "devtools/AutoplayRun.hpp"
#include "devtools/DemoUiScene.hpp"
#include "devtools/Digest.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/UIAds.hpp"
#include "platform/DataPaths.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/UrlOpener.hpp"

namespace fs = std::filesystem;

namespace {

// The data folder's files a run starts from that decide how it plays: the preferences
// and the save file. (The device id and the analytics logs only go into what the
// analytics write; the remote settings' cache is only read when an answer fails.)
std::vector<fs::path> StartingFiles() {
    // The recorder and PrepareDataFolder both go by this list, so a file added here is recorded
    // and accepted in a replay alike. The reader takes at most kMaxStartingFiles of them.
    return {fs::path(platform::PrefsPath()), fs::path(platform::SaveFilePath())};
}

}  // namespace

// Holds the bot's place in the scene during a replay: its update hands in the taps the
// bot made at that point of each step, and prints the lines it printed.
class ReplayFeeder final : public engine::Component {
  public:
    // Not owned. BuildScene sets it after AddComponent has returned, so Awake must not rely on it,
    // and the player has to outlive the component.
    ReplayPlayer* player = nullptr;

    static ReplayFeeder* Active() { return active_.Get(); }
    const std::string& LastReport() const { return player->lastReport_; }

  protected:
    void Awake() override { active_ = engine::Ref<ReplayFeeder>(this); }
    // Works through what is due up to the current step, events first and then reports, the order
    // of their lines in the file. The <= picks up anything left from a step in which this
    // component was not updated. Without a UI root the due events are passed over, not kept for
    // later.
    void Update() override {
        ReplayPlayer& p = *player;
        engine::UiRoot* ui = engine::UiRoot::Main();
        for (; p.nextTool_ < p.toolEvents_.size() && p.toolEvents_[p.nextTool_].step <= p.step_;
             ++p.nextTool_)
            if (ui) ui->HandleEvent(p.toolEvents_[p.nextTool_].event);
        const auto& reports = p.recording_.reports;
        for (; p.nextReport_ < reports.size() && reports[p.nextReport_].step <= p.step_;
             ++p.nextReport_) {
            // Kept as well as printed, because ReplayedLastReport returns it after the step.
            p.lastReport_ = reports[p.nextReport_].line;
            std::printf("%s\n", p.lastReport_.c_str());
            // Output into a pipe or file is buffered; the flush gets the line out in the step it
            // belongs to.
            std::fflush(stdout);
        }
    }

  private:
    static inline engine::Ref<ReplayFeeder> active_;
};

// ---- pins ------------------------------------------------------------------------------

ReplayPins::ReplayPins(std::int64_t clockStart, bool openNothing)
    : openNothing_(openNothing), clock_(UIAds::Now) {
    const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(clockStart));
    UIAds::Now = [start] {
        const engine::Scene* scene = engine::Scene::Current();
        // With no current scene the clock stands at the start time.
        const double real = scene ? scene->RealTime() : 0.0;
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(real));
    };
    if (openNothing_)
        opener_ = platform::SetUrlOpener([](const std::string& url) {
            platform::LogInfo("replay: not opening " + url);
            return true;
        });
}

// Puts back what the constructor found. Two pins alive at once must therefore end in reverse
// order, or the clock of the one that is gone would be put back.
ReplayPins::~ReplayPins() {
    UIAds::Now = std::move(clock_);
    if (openNothing_) platform::SetUrlOpener(std::move(opener_));
}

// Shared by the digest and by CheckGame's message, so the file named to the player is the one that
// was read.
std::string DeploymentSettingsPath(const platform::Options& options, const std::string& assetsDir) {
    return options.settingsFile.empty() ? (fs::path(assetsDir) / "settings.json").string()
                                        : options.settingsFile;
}

namespace {

// The digests of what a run reads besides the data folder; false with the reason.
bool DigestGame(const platform::Options& options, const std::string& assetsDir,
                std::string& content, std::string& settings, std::string* error) {
    // Hashes the content folder first, then the settings file. On false, `content` may already be
    // set while `settings` is not, so a caller must use neither.
    std::optional<std::string> folder = FolderDigest(assetsDir, error);
    if (!folder) return false;
    content = *folder;
    const std::string path = DeploymentSettingsPath(options, assetsDir);
    platform::FileRead read = platform::ReadBoundedFile(path, platform::kMaxFileBytes);
    // A missing settings file is a run's own error to report; it digests as no bytes.
    if (read.status != platform::ReadStatus::Ok && read.status != platform::ReadStatus::Missing) {
        if (error) *error = read.error;
        return false;
    }
    settings = Sha256Hex(read.text);
    return true;
}

}  // namespace

// ---- recording -------------------------------------------------------------------------

std::unique_ptr<ReplayRecorder> ReplayRecorder::Begin(const platform::Options& options,
                                                      const std::string& assetsDir,
                                                      std::uint64_t seed, std::string* error) {
    // Must run before the game writes to its data folder, or the files kept would not be the ones
    // the run started from. On any failure it returns null with the reason in `error`.
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder());
    Recording& r = recorder->recording_;
    r.version = platform::Version();
    r.seed = seed;
    r.width = options.width;
    r.height = options.height;
    r.ads = options.ads;
    r.demoUi = options.demoUi;
    // The test card runs without the bot, so a bot asked for along with it is recorded as none;
    // otherwise the file would claim one that never played.
    r.autoplay = options.demoUi ? 0 : options.autoplay;
    r.bot = options.bot;
    r.botWheel = options.botWheel;
    // Whole seconds. The pins below get this stored number, not a second reading, so this run's
    // clock starts exactly where the replay's will.
    r.clockStart = static_cast<std::int64_t>(std::time(nullptr));
    if (!DigestGame(options, assetsDir, r.contentDigest, r.settingsDigest, error)) return nullptr;
    for (const fs::path& path : StartingFiles()) {
        Recording::StartingFile file;
        file.name = path.filename().string();
        platform::FileRead read = platform::ReadBoundedFile(path, kMaxStartingFileBytes);
        if (read.status == platform::ReadStatus::Ok) {
            // A missing file leaves `bytes` unset, which the file format writes as absent; any
            // other read error stops the recording.
            file.bytes = std::move(read.text);
        } else if (read.status != platform::ReadStatus::Missing) {
            if (error) *error = "the replay cannot keep the starting file: " + read.error;
            return nullptr;
        }
        r.files.push_back(std::move(file));
    }
    // The language played in: the one asked for, else the one the preferences name, else
    // the system's, which a replay on another machine must not take from its own.
    r.lang = options.lang;
    // Pins the clock only: a recorded run still opens its links.
    recorder->pins_ = std::make_unique<ReplayPins>(r.clockStart, false);
    return recorder;
}

// The callback holds `this`, so it must be cleared before the recorder goes, if the UI root is
// still there.
ReplayRecorder::~ReplayRecorder() {
    if (engine::UiRoot* ui = ui_.Get()) ui->onEvent = nullptr;
}

// Call it once the scene has its UI root and before the first step: events that arrive earlier are
// not recorded. The language stays empty when the preferences name one, since those are kept among
// the starting files.
void ReplayRecorder::Attach(engine::Scene& scene) {
    (void)scene;
    // The preferences are read by now: a language they name comes back with them.
    if (recording_.lang.empty() && PlayerSettings::LanguageCode().empty())
        recording_.lang = platform::SystemLanguage();
    ui_ = engine::Ref<engine::UiRoot>(engine::UiRoot::Main());
    if (engine::UiRoot* ui = ui_.Get())
        ui->onEvent = [this](const engine::InputEvent& e) { Keep(e); };
}

// Runs for each event the UI root reports. It counts as the app's while appInput_ is set, as the
// tool's while the bot is updating, and is dropped otherwise.
void ReplayRecorder::Keep(const engine::InputEvent& e) {
    // The game's own events (the test card's held finger) come back by themselves.
    const bool byTool = !appInput_ && AutoplayBot::Updating();
    if ((!appInput_ && !byTool) || full_) return;
    if (recording_.events.size() + recording_.reports.size() >= kMaxReplayEvents) {
        // Stays set: the error is logged once, later events are ignored, and Write refuses the
        // incomplete recording.
        full_ = true;
        platform::LogError("recording: more than " + std::to_string(kMaxReplayEvents) +
                           " events; the rest are not recorded");
        return;
    }
    Recording::Event kept;
    kept.step = step_;
    kept.byTool = byTool;
    kept.event = e;
    if (kept.event.text.size() > kMaxReplayTextBytes) kept.event.text.resize(kMaxReplayTextBytes);
    recording_.events.push_back(std::move(kept));
}

// Call it before the step's input and updates, because Keep and EndStep stamp what they store with
// this number. The last one becomes the length of the run.
void ReplayRecorder::BeginStep(long step) {
    step_ = step;
}

// Call it after the step's updates. A changed count of finished matches means there is a new
// report: when Finished goes from 2 to 3, the bot's last line is stored with this step. One report
// at most is taken per step.
void ReplayRecorder::EndStep() {
    const AutoplayBot* bot = AutoplayBot::Active();
    if (!bot || bot->Finished() == reportsSeen_) return;
    reportsSeen_ = bot->Finished();
    recording_.reports.push_back({step_, bot->LastReport()});
}

// Fills in the totals and saves. Network requests only cause a warning, since the replay can still
// be played, but a recording that is full or too long is an error.
bool ReplayRecorder::Write(const std::string& path, std::size_t requests, std::string* error) {
    recording_.steps = step_;
    recording_.requests = requests;
    if (requests > 0)
        platform::LogWarning("recording: the run made " + std::to_string(requests) +
                             " network request(s); their answers are not in " + path +
                             ", so its replay may not end as this run did");
    // The reader refuses an end beyond kMaxReplaySteps, so such a file could not be played back.
    if (full_ || step_ > kMaxReplaySteps) {
        if (error)
            *error = full_ ? "too many events for one replay file"
                           : "a run longer than a day is more than a replay file holds";
        return false;
    }
    return platform::WriteTextFileAtomic(path, RecordingText(recording_), error);
}

// ---- playing back ----------------------------------------------------------------------

std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(const std::string& path, std::string* error) {
    platform::FileRead read = platform::ReadBoundedFile(path, kMaxReplayBytes);
    if (read.status != platform::ReadStatus::Ok) {
        if (error) *error = read.error;
        return nullptr;
    }
    std::string why;
    std::optional<Recording> recording = ReadRecording(read.text, &why);
    if (!recording) {
        if (error) *error = path + " is not a replay this game can play: " + why;
        return nullptr;
    }
    std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
    player->recording_ = std::move(*recording);
    // Each list keeps the order of the file. They are apart because they are played at different
    // points of a step, the app's before the updates and the bot's during them, so each needs its
    // own position.
    for (const Recording::Event& e : player->recording_.events)
        (e.byTool ? player->toolEvents_ : player->appEvents_).push_back(e);
    return player;
}

ReplayPlayer::~ReplayPlayer() = default;

// Call it before the options are used to start the game. It overwrites what decides the run, but a
// window size already in `options` wins over the recorded one. An empty language is copied too and
// leaves the choice to the recorded preferences.
void ReplayPlayer::ApplyTo(platform::Options& options) const {
    const Recording& r = recording_;
    options.seed = r.seed;
    options.lang = r.lang;
    if (options.width == 0) {
        options.width = r.width;
        options.height = r.height;
    }
    options.ads = r.ads;
    options.demoUi = r.demoUi;
    options.autoplay = r.autoplay;
    options.bot = r.bot;
    options.botWheel = r.botWheel;
}

// Stops at the first difference: version, content, then settings. The version must match exactly,
// as other code may play the same input differently.
bool ReplayPlayer::CheckGame(const platform::Options& options, const std::string& assetsDir,
                             std::string* error) const {
    const Recording& r = recording_;
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (r.version != platform::Version())
        return fail("the replay was recorded by version " + r.version + " of the game; this is version " +
                    platform::Version() + ": play it with the version that recorded it");
    std::string content, settings;
    if (!DigestGame(options, assetsDir, content, settings, error)) return false;
    if (content != r.contentDigest)
        return fail("the replay was recorded with other content than " + assetsDir +
                    " holds: give --assets the content folder it was recorded with");
    if (settings != r.settingsDigest)
        return fail("the replay was recorded with other deployment settings than " +
                    DeploymentSettingsPath(options, assetsDir) +
                    ": give --settings the file it was recorded with");
    if (r.requests > 0)
        platform::LogWarning("replay: the recorded run made " + std::to_string(r.requests) +
                             " network request(s) whose answers are not in the replay; it asks "
                             "again and may not end as the recording did");
    return true;
}

// Call it before the game reads its preferences or save. It writes only where a file is missing:
// present with the same bytes is fine, absent on both sides is fine, anything else is refused and
// left as it is. A file written before a later one fails stays in the folder.
bool ReplayPlayer::PrepareDataFolder(std::string* error) const {
    const fs::path root = platform::DataRoot();
    for (const Recording::StartingFile& file : recording_.files) {
        // Only the starting files the game has: an unknown name is not written anywhere.
        bool known = false;
        for (const fs::path& path : StartingFiles()) known = known || path.filename() == file.name;
        if (!known) {
            if (error) *error = "the replay names a starting file the game has not: " + file.name;
            return false;
        }
        // ReadHeader refused names with a slash or backslash and the names "." and "..", so this
        // stays directly inside the data folder.
        const fs::path path = root / file.name;
        platform::FileRead read = platform::ReadBoundedFile(path, kMaxStartingFileBytes);
        if (read.status == platform::ReadStatus::Missing) {
            if (file.bytes && !platform::WriteTextFileAtomic(path, *file.bytes, error)) return false;
            continue;
        }
        // A file recorded as absent has no bytes, so finding one here falls through to the error
        // below.
        if (read.status == platform::ReadStatus::Ok && file.bytes && read.text == *file.bytes)
            continue;
        if (error)
            *error = "the data folder " + root.string() + " holds a " + file.name +
                     " other than the one the replay started from: replay on an empty "
                     "--data-dir (or without one, in a folder of its own)";
        return false;
    }
    return true;
}

bool ReplayPlayer::BuildScene(engine::Scene& scene, const GameSceneSettings& settings) {
    // Set before the scene is built, so that what reads the clock during building already gets the
    // recorded time.
    pins_ = std::make_unique<ReplayPins>(recording_.clockStart, true);
    if (recording_.demoUi) return BuildDemoUiScene(scene, settings);
    // A copy, because the caller's settings are const. When the run had a bot, its addTools is
    // replaced by the feeder, so a live bot set up there does not tap on top of the recorded taps.
    GameSceneSettings replayed = settings;
    if (recording_.autoplay > 0)
        replayed.addTools = [this](engine::Scene& built, const GameSceneControls&) {
            built.CreateObject("ReplayFeeder").AddComponent<ReplayFeeder>().player = this;
        };
    return BuildGameScene(scene, replayed);
}

// Call it before HandInput and before the scene's update, as both compare their events with this
// step.
void ReplayPlayer::BeginStep(long step) {
    step_ = step;
}

// Call it in the app's input phase, before the step's updates, where these events were received
// when recorded. With events at steps 3, 3 and 7, step 3 hands in two and the index then waits for
// step 7.
void ReplayPlayer::HandInput(engine::UiRoot& ui) {
    for (; nextApp_ < appEvents_.size() && appEvents_[nextApp_].step <= step_; ++nextApp_)
        ui.HandleEvent(appEvents_[nextApp_].event);
}

// Returns a reference, so the empty case needs a string that outlives the call. The scene is
// compared so that a feeder from another scene does not answer for this one. The text changes when
// the next report is played.
const std::string& ReplayedLastReport(const engine::Scene& scene) {
    static const std::string none;
    const ReplayFeeder* feeder = ReplayFeeder::Active();
    return feeder && &feeder->scene() == &scene ? feeder->LastReport() : none;
}
