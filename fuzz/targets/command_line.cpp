// The command line: one argument per line of the input (argv can hold neither a newline
// nor a NUL, so both end an argument). The parser's answer is held against the flag table
// as the README gives it, read here on its own: which flags exist, which take a value,
// what each value may be, and that a repeated flag keeps its last value.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.hpp"
#include "platform/CommandLine.hpp"

namespace {

using platform::Options;

// The documented bounds.
constexpr long long kMostFrames = 1000000;
constexpr double kMostAfterSeconds = 3600;
constexpr long long kMostPixels = 16384;
constexpr long long kMostJobs = 256;

bool Digits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole number in decimal, an optional minus first, from `lowest` to `highest`.
std::optional<long long> Whole(const std::string& text, long long lowest, long long highest) {
    const bool minus = !text.empty() && text[0] == '-';
    const std::string digits = text.substr(minus ? 1 : 0);
    if (!Digits(digits)) return std::nullopt;
    const std::size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    if (significant.size() > 18) return std::nullopt;  // past any bound here
    const long long value = std::stoll(significant) * (minus ? -1 : 1);
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

enum class Verdict { Accept, Refuse, Either };

struct Expected {
    Verdict verdict = Verdict::Accept;
    Options options;
};

void Refuse(Expected& e) {
    e.verdict = Verdict::Refuse;
}

// Applies one flag's value as the table says; refuses what the table does not allow.
void Apply(const std::string& name, const std::string& v, Expected& e) {
    Options& o = e.options;
    const auto path = [&](std::string& field) { v.empty() ? Refuse(e) : void(field = v); };
    const auto onOff = [&](auto&& set) {
        if (v == "on" || v == "off") {
            set(v == "on");
        } else {
            Refuse(e);
        }
    };
    if (name == "frames") {
        const auto n = Whole(v, 0, kMostFrames);
        n ? void(o.frames = static_cast<int>(*n)) : Refuse(e);
    } else if (name == "autoplay") {
        const auto n = Whole(v, 0, 2147483647);
        n ? void(o.autoplay = static_cast<int>(*n)) : Refuse(e);
    } else if (name == "seed") {
        // Any 64-bit whole number; no sign.
        const std::size_t first = v.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "0" : v.substr(first);
        if (!Digits(v) || significant.size() > 20 ||
            (significant.size() == 20 && significant > "18446744073709551615")) {
            Refuse(e);
        } else {
            o.seed = std::strtoull(significant.c_str(), nullptr, 10);
        }
    } else if (name == "after") {
        // Plain decimals are for certain; other spellings of a number ("1e3") are the
        // parser's to take or not.
        const std::size_t dot = v.find('.');
        const bool plain =
            Digits(v.substr(0, dot)) &&
            (dot == std::string::npos || v.size() == dot + 1 || Digits(v.substr(dot + 1)));
        if (!plain) {
            if (v.empty() || v[0] < '0' || v[0] > '9')
                Refuse(e);
            else if (e.verdict == Verdict::Accept)
                e.verdict = Verdict::Either;
            return;
        }
        const double seconds = std::strtod(v.c_str(), nullptr);
        seconds <= kMostAfterSeconds ? void(o.after = static_cast<float>(seconds)) : Refuse(e);
    } else if (name == "lang") {
        bool known = false;
        for (const std::string& code : platform::SupportedLanguages()) {
            if (Lower(code) == Lower(v)) {
                o.lang = code;
                known = true;
            }
        }
        if (!known) Refuse(e);
    } else if (name == "size") {
        const std::size_t x = v.find_first_of("xX");
        const auto w =
            x == std::string::npos ? std::nullopt : Whole(v.substr(0, x), 1, kMostPixels);
        const auto h =
            x == std::string::npos ? std::nullopt : Whole(v.substr(x + 1), 1, kMostPixels);
        if (w && h) {
            o.width = static_cast<int>(*w);
            o.height = static_cast<int>(*h);
        } else {
            Refuse(e);
        }
    } else if (name == "jobs") {
        const auto n = Whole(v, 1, kMostJobs);
        n ? void(o.jobs = static_cast<int>(*n)) : Refuse(e);
    } else if (name == "career") {
        const auto n = Whole(v, 1, kMostFrames);
        n ? void(o.career = static_cast<int>(*n)) : Refuse(e);
    } else if (name == "report") {
        path(o.report);
    } else if (name == "compare-assets") {
        path(o.compareAssets);
    } else if (name == "bot") {
        // "all" plays every bot in a report; a later bot flag stands alone again.
        o.allBots = v == "all";
        if (v == "theme" || v == "all") {
            o.bot = Options::Bot::Theme;
        } else if (v == "random") {
            o.bot = Options::Bot::Random;
        } else if (v == "idle") {
            o.bot = Options::Bot::Idle;
        } else {
            Refuse(e);
        }
    } else if (name == "bot-wheel") {
        onOff([&](bool on) { o.botWheel = on; });
    } else if (name == "ads") {
        onOff([&](bool on) { o.ads = on; });
    } else if (name == "data-dir") {
        path(o.dataDir);
    } else if (name == "assets") {
        path(o.assetsDir);
    } else if (name == "settings") {
        path(o.settingsFile);
    } else if (name == "screenshot") {
        path(o.screenshot);
    } else if (name == "dump-state") {
        path(o.dumpState);
    } else if (name == "fonts") {
        path(o.fontsDir);
    } else if (name == "record") {
        path(o.record);
    } else if (name == "replay") {
        path(o.replay);
    }
}

bool SetSwitch(const std::string& name, Options& o) {
    bool Options::*const fields[] = {&Options::help,     &Options::version, &Options::headless,
                                     &Options::software, &Options::demoUi,  &Options::quiet,
                                     &Options::verbose,  &Options::reportRows,
                                     &Options::checkInvariants};
    const char* names[] = {"help",    "version", "headless",    "software",        "demo-ui",
                           "quiet",   "verbose", "report-rows", "check-invariants"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (name == names[i]) {
            o.*fields[i] = true;
            return true;
        }
    }
    return false;
}

bool TakesValue(const std::string& name) {
    for (const char* flag :
         {"frames", "seed", "data-dir", "assets", "settings", "screenshot", "after", "lang", "size",
          "dump-state", "fonts", "autoplay", "bot", "bot-wheel", "ads", "record", "replay", "report",
          "jobs", "career", "compare-assets"})
        if (name == flag) return true;
    return false;
}

// The run the table promises for these arguments. It stops at the first refusal, as the
// parser does, so that an uncertain value after it changes nothing.
Expected FromTable(const std::vector<std::string>& args) {
    Expected e;
    std::vector<std::string> given;  // the flags' names, as given
    for (std::size_t i = 0; i < args.size() && e.verdict != Verdict::Refuse; ++i) {
        const std::string& arg = args[i];
        if (arg == "-h") {
            e.options.help = true;
            continue;
        }
        if (arg.size() <= 2 || arg.compare(0, 2, "--") != 0) {
            Refuse(e);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name =
            arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (!TakesValue(name)) {
            // A switch takes no value; anything else is unknown.
            if (equals != std::string::npos || !SetSwitch(name, e.options)) Refuse(e);
            given.push_back(name);
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0) {
            value = args[++i];
        } else {
            Refuse(e);
            continue;
        }
        Apply(name, value, e);
        given.push_back(name);
    }
    // A run must end by itself: a headless one ends after its frames or once its bot has
    // played, and the test card has no match for a bot to play (help and version end at
    // once).
    const Options& o = e.options;
    if (!o.help && !o.version && o.headless && o.screenshot.empty() && o.frames < 0 && o.demoUi &&
        o.autoplay > 0)
        Refuse(e);
    // A replay plays the recorded run: what that run decided is not given again.
    for (const char* own :
         {"record", "seed", "lang", "ads", "demo-ui", "autoplay", "bot", "bot-wheel", "frames"})
        if (!o.replay.empty() && std::find(given.begin(), given.end(), own) != given.end())
            Refuse(e);
    // A report plays matches headless, from one of its two flags; "all" bots only there.
    const bool reporting = !o.report.empty() || o.reportRows;
    if ((!o.report.empty() && o.reportRows) || (reporting && o.autoplay == 0) ||
        (reporting && (!o.screenshot.empty() || o.demoUi || !o.record.empty())) ||
        (o.allBots && o.report.empty()))
        Refuse(e);
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    std::vector<std::string> args(1);
    for (const char c : fuzz::Text(data, size)) {
        if (c == '\n' || c == '\0') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }

    const platform::ParseResult result = platform::ParseCommandLine(args);
    fuzz::Require(result.Ok() == result.error.empty(), "an error text exactly when refused");

    // The game's own entry hands in argv with the program name first.
    std::vector<char*> argv{const_cast<char*>("runway-duel")};
    for (std::string& arg : args) argv.push_back(arg.data());
    const platform::ParseResult fromArgv =
        platform::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    fuzz::Require(fromArgv.options == result.options && fromArgv.error == result.error,
                  "argv and the list of arguments read alike");

    const Expected expected = FromTable(args);
    if (expected.verdict == Verdict::Refuse)
        fuzz::Require(!result.Ok(), "a flag or value outside the table is refused");
    if (expected.verdict == Verdict::Accept) {
        fuzz::Require(result.Ok(), "flags and values of the table are accepted");
        fuzz::Require(*result.options == expected.options,
                      "each flag given sets its option; a repeated flag keeps its last value");
    }
    if (!result.Ok()) return 0;

    const Options& o = *result.options;
    fuzz::Require(o.frames >= -1 && o.frames <= kMostFrames, "--frames from 0 to 1,000,000");
    fuzz::Require(!o.after || (std::isfinite(*o.after) && *o.after >= 0 &&
                               *o.after <= static_cast<float>(kMostAfterSeconds)),
                  "--after from 0 to 3600 seconds");
    // Each flag the run will ignore is named in a warning.
    bool warnsAfter = false, warnsFrames = false, warnsAutoplay = false;
    for (const std::string& warning : result.warnings) {
        warnsAfter = warnsAfter || warning.find("--after") == 0;
        warnsFrames = warnsFrames || warning.find("--frames") == 0;
        warnsAutoplay = warnsAutoplay || warning.find("--autoplay") == 0;
    }
    fuzz::Require(warnsAfter == (o.after && o.screenshot.empty()),
                  "--after without --screenshot is named in a warning");
    fuzz::Require(warnsFrames == (o.frames >= 0 && !o.screenshot.empty()),
                  "--frames with --screenshot is named in a warning");
    fuzz::Require(warnsAutoplay == (o.demoUi && o.autoplay > 0),
                  "--autoplay with --demo-ui is named in a warning");
    for (const std::string botFlag : {"--bot", "--bot-wheel"}) {
        const bool given = std::any_of(args.begin(), args.end(), [&](const std::string& a) {
            return a == botFlag || a.rfind(botFlag + "=", 0) == 0;
        });
        const bool warned = std::find(result.warnings.begin(), result.warnings.end(),
                                      botFlag + " is ignored without --autoplay") !=
                            result.warnings.end();
        fuzz::Require(warned == (given && o.autoplay == 0),
                      "a bot flag without --autoplay is named in a warning");
    }
    return 0;
}
