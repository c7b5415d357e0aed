#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Everything the command line can ask for. Defaults are "not given".
struct Options {
    enum class Bot { Theme, Random, Idle };

    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1;  // -1: run until the window closes
    std::optional<std::uint64_t> seed;
    std::string dataDir;         // empty: the default data root
    std::string assetsDir;       // empty: the content folder found by the game
    std::string settingsFile;    // empty: settings.json in the content folder
    std::string fontsDir;        // the only folder fonts are read from; empty: the system's
    std::string screenshot;      // PNG path; empty: no screenshot
    std::optional<float> after;  // seconds of game time before the screenshot
    std::string lang;            // one of SupportedLanguages(); empty: the system's
    int width = 0;               // --size WxH; 0: the default window size
    int height = 0;
    bool software = false;
    bool demoUi = false;
    std::string dumpState;  // JSON path written at exit; empty: none
    int autoplay = 0;       // matches the bot plays; 0: none
    Bot bot = Bot::Theme;
    bool botWheel = true;  // the bot spins the lucky wheel when a video is ready
    bool checkInvariants = false;  // hold every frame to the game's invariants
    bool quiet = false;
    bool verbose = false;
    std::optional<bool> ads;  // unset: as the settings say
    std::string record;       // replay file written at exit; empty: none
    std::string replay;       // replay file played back; empty: none
    // The balance report: its page (the rows go beside it as CSV); empty: none.
    std::string report;
    bool reportRows = false;    // one throwaway profile's rows as CSV on stdout
    bool allBots = false;       // --bot all: the report plays each bot in turn
    int jobs = 1;               // the report's processes at once
    int career = 100;           // matches each of the report's profiles plays
    std::string compareAssets;  // a second content folder the report plays too

    bool operator==(const Options&) const = default;
};

struct ParseResult {
    std::optional<Options> options;  // set on success
    std::string error;               // otherwise: names the flag and the bad value
    // Flags given where the run has no use for them, one line each naming the flag.
    std::vector<std::string> warnings;

    bool Ok() const { return options.has_value(); }
};

// The exit status for an unknown flag or a bad value.
inline constexpr int kUsageExitStatus = 2;

// Bounds that keep a run finite: an hour of game time before a screenshot (216,000
// fixed steps), and a million frames (over four hours at 60 a second).
inline constexpr int kMaxAfterSeconds = 3600;
inline constexpr int kMaxFrames = 1000000;
// The report's processes at once.
inline constexpr int kMaxJobs = 256;

// Accepts "--flag value" and "--flag=value"; a repeated flag keeps its last value.
ParseResult ParseCommandLine(int argc, char** argv);
ParseResult ParseCommandLine(const std::vector<std::string>& args);  // without argv[0]

// One line per flag.
std::string HelpText();

// The language codes the game is translated into, "en" first.
const std::vector<std::string>& SupportedLanguages();

const char* BotName(Options::Bot bot);

}  // namespace platform
