#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/ReplayFile.hpp"
#include "engine/core/Object.hpp"
#include "platform/CommandLine.hpp"

namespace engine {
class Scene;
class UiRoot;
}  // namespace engine
struct GameSceneSettings;

// What both ends of a replay hold still while they play: the game's wall clock runs as
// the recording's start plus the run's real time, and no address is opened outside the
// game (a replay would open the store page again). Put back as they were at the end.
class ReplayPins {
  public:
    ReplayPins(std::int64_t clockStart, bool openNothing);
    ~ReplayPins();
    ReplayPins(const ReplayPins&) = delete;
    ReplayPins& operator=(const ReplayPins&) = delete;

  private:
    bool openNothing_;
    // What they were before.
    std::function<std::chrono::system_clock::time_point()> clock_;
    std::function<bool(const std::string&)> opener_;
};

// The deployment settings file a run reads: --settings, else the content folder's.
std::string DeploymentSettingsPath(const platform::Options& options, const std::string& assetsDir);

// A run that records (--record FILE): what it started from, then each event the app's
// input phase or the autoplay bot hands to the UI, at the fixed step it arrives in.
class ReplayRecorder {
  public:
    // Before anything in the data folder is read: keeps its starting files, digests the
    // content and the settings. Nullptr, with the reason in `error`, when one of them
    // cannot be read or kept.
    static std::unique_ptr<ReplayRecorder> Begin(const platform::Options& options,
                                                 const std::string& assetsDir,
                                                 std::uint64_t seed, std::string* error);
    ~ReplayRecorder();

    // Once the scene is built: its UI's events are kept from now on.
    void Attach(engine::Scene& scene);
    // The app's fixed steps, counted from 1, and the stretch of its input phase in which
    // it hands the window's events over.
    void BeginStep(long step);
    void EndStep();
    void SetAppInput(bool on) { appInput_ = on; }
    // Writes the file (atomically); false with the reason in `error`.
    bool Write(const std::string& path, std::size_t requests, std::string* error);

    const Recording& Recorded() const { return recording_; }

  private:
    ReplayRecorder() = default;
    void Keep(const engine::InputEvent& e);

    Recording recording_;
    std::unique_ptr<ReplayPins> pins_;
    engine::Ref<engine::UiRoot> ui_;
    long step_ = 0;
    bool appInput_ = false;
    int reportsSeen_ = 0;
    bool full_ = false;  // past the most events a file holds: the rest are not kept
};

// A run that plays a recording back (--replay FILE).
class ReplayPlayer {
  public:
    // Reads the file; nullptr with what is wrong in `error`.
    static std::unique_ptr<ReplayPlayer> Open(const std::string& path, std::string* error);
    ~ReplayPlayer();

    // The recorded run's settings take the place of the given ones.
    void ApplyTo(platform::Options& options) const;
    // Refuses a recording of another version of the game, other content or other
    // deployment settings, saying which.
    bool CheckGame(const platform::Options& options, const std::string& assetsDir,
                   std::string* error) const;
    // The data folder starts as the recorded one did: a starting file it lacks is written
    // from the recording; one it holds must be the recorded one (a profile of the
    // player's is never played over).
    bool PrepareDataFolder(std::string* error) const;
    // The scene as it was recorded, the bot's place held by what hands its taps in.
    bool BuildScene(engine::Scene& scene, const GameSceneSettings& settings);
    // Each fixed step: the app's events of that step are handed in by HandInput, during
    // its input phase; the bot's come from its place in the updates.
    void BeginStep(long step);
    void HandInput(engine::UiRoot& ui);

    long Steps() const { return recording_.steps; }
    std::size_t Requests() const { return recording_.requests; }
    const Recording& Recorded() const { return recording_; }

  private:
    ReplayPlayer() = default;
    friend class ReplayFeeder;

    Recording recording_;
    std::unique_ptr<ReplayPins> pins_;
    // The app's events and the bot's, each in step order.
    std::vector<Recording::Event> appEvents_, toolEvents_;
    long step_ = 0;
    std::size_t nextApp_ = 0;
    std::size_t nextTool_ = 0;
    std::size_t nextReport_ = 0;
    std::string lastReport_;
};

// The last bot line a replay printed, for the state dump; empty without one.
const std::string& ReplayedLastReport(const engine::Scene& scene);
