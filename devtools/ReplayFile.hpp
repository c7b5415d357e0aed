#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/InputEvent.hpp"
#include "platform/CommandLine.hpp"

// A recorded run (--record FILE, played back by --replay FILE): what it started from and
// every input event with the fixed step it reached the UI in. The file is JSON lines: a
// header, one line per event or bot report, and an end line. Nothing in it is trusted:
// the reader bounds every size and checks every field.
struct Recording {
    // An event as the UI received it. Steps count from 1, the first step of the run.
    struct Event {
        long step = 0;
        // Handed in by a developer tool during its update (the autoplay bot's taps), not
        // by the app's input phase before the step's updates.
        bool byTool = false;
        engine::InputEvent event;
    };
    // A line the autoplay bot printed at the end of a match, at the step it did.
    struct Report {
        long step = 0;
        std::string line;
    };
    // A file of the data folder as the run found it; no bytes: there was none.
    struct StartingFile {
        std::string name;  // relative to the data folder
        std::optional<std::string> bytes;
    };

    std::string version;  // the game's version that recorded it
    std::uint64_t seed = 0;
    // The run's settings: the language it played in (empty: the one its preferences
    // name), the window size asked for, the ads switch, the test card, the bot.
    std::string lang;
    int width = 0;
    int height = 0;
    std::optional<bool> ads;
    bool demoUi = false;
    int autoplay = 0;
    platform::Options::Bot bot = platform::Options::Bot::Theme;
    bool botWheel = true;
    // Digests (Sha256Hex) of the content folder and of the deployment settings read.
    std::string contentDigest;
    std::string settingsDigest;
    // Wall-clock seconds since 1970 when the run began: the game's clock in a recorded or
    // replayed run is that plus the run's real time, the same in both.
    std::int64_t clockStart = 0;
    std::vector<StartingFile> files;
    std::vector<Event> events;
    std::vector<Report> reports;
    long steps = 0;             // steps the run played
    std::size_t requests = 0;   // network requests it made, whose answers are not kept
};

// Bounds of what a replay file may hold.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxReplayEvents = 2000000;
inline constexpr std::size_t kMaxReplayTextBytes = 1024;      // a text input event's
inline constexpr std::size_t kMaxStartingFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxReplayReportBytes = 64u << 10;
inline constexpr float kMaxReplayCoordinate = 1e6f;
// A day of play: a headless replay of a file that claims more would run for hours.
inline constexpr long kMaxReplaySteps = 60L * 60 * 60 * 24;

std::string RecordingText(const Recording& recording);

// The recording, or nullopt with what is wrong (and on which line) in `error`.
std::optional<Recording> ReadRecording(std::string_view text, std::string* error);

// The event type's name in the file, and back (false for a name it has not).
const char* EventTypeName(engine::InputEvent::Type type);
bool EventTypeFromName(std::string_view name, engine::InputEvent::Type& type);
