/*
 * Turns the program's arguments into an Options value or a single error text, and writes the help
 * from the same table. Flags() pairs a flag's name with a function that checks its value and
 * stores it; ParseCommandLine looks the arguments up there, applies them in the order given, so a
 * repeated flag's later value wins, and only then checks how the flags go together. The first
 * error ends the parse, while warnings are gathered and returned with the options.
 */
#include "platform/CommandLine.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>

namespace platform {

namespace {

// Applies a flag's value to the options; returns an empty text or what is wrong.
using Apply = std::function<std::string(Options&, const std::string&)>;

// One row serves both the parser and the help: value tells whether the flag takes a value, and is
// also the placeholder that the help and the missing-value error print.
struct Flag {
    const char* name;
    const char* value;  // nullptr for a switch
    const char* help;
    Apply apply;
};

// Takes plain decimal numbers within the bounds and leaves out alone otherwise. The
// first-character test refuses the leading blanks and "+" that strtoll would skip; the end test
// refuses "12x" and a lone "-".
bool ParseInt(const std::string& text, long long lowest, long long highest, long long& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
        return false;
    // strtoll reports an overflow through errno but does not clear it on success, so an older
    // error left there would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lowest || value > highest) return false;
    out = value;
    return true;
}

// The bounds have to fit an int, since the checked value is cast to one. A highest left at the int
// limit is not worth naming, so the message then gives the lower bound only: --autoplay -1 answers
// "at least 0".
Apply IntFlag(int Options::*field, long long lowest,
              long long highest = std::numeric_limits<int>::max()) {
    return [field, lowest, highest](Options& o, const std::string& v) -> std::string {
        long long n = 0;
        if (!ParseInt(v, lowest, highest, n)) {
            if (highest == std::numeric_limits<int>::max())
                return "expects a whole number of at least " + std::to_string(lowest);
            return "expects a whole number from " + std::to_string(lowest) + " to " +
                   std::to_string(highest);
        }
        o.*field = static_cast<int>(n);
        return {};
    };
}

Apply PathFlag(std::string Options::*field) {
    return [field](Options& o, const std::string& v) -> std::string {
        // ParseCommandLine reads an empty report, replay, record or screenshot as "not given", so
        // "--report=" must fail here or it would pass unnoticed. Whether the path exists is not
        // checked.
        if (v.empty()) return "expects a path";
        o.*field = v;
        return {};
    };
}

// The value can be ignored because ParseCommandLine has already refused one such as "--quiet=yes".
Apply Switch(bool Options::*field) {
    return [field](Options& o, const std::string&) -> std::string {
        o.*field = true;
        return {};
    };
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
    // have; hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ApplySeed(Options& o, const std::string& v) {
    // strtoull would quietly wrap "-1" around.
    if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])))
        return "expects a whole number from 0 to 18446744073709551615";
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    // 18446744073709551616, one past the limit, sets errno; "12x" leaves end at the x.
    if (errno != 0 || *end != '\0') return "expects a whole number from 0 to 18446744073709551615";
    o.seed = static_cast<std::uint64_t>(n);
    return {};
}

std::string ApplyAfter(Options& o, const std::string& v) {
    // The classic locale, so that "1.5" means the same whatever the environment says.
    std::istringstream in(v);
    in.imbue(std::locale::classic());
    double seconds = 0.0;
    // The digit test keeps out "-1", ".5" and "inf". The number must be read before peek looks
    // behind it: "1.5" leaves the end of the text there, "1.5s" leaves the s and is refused.
    const bool whole = !v.empty() && std::isdigit(static_cast<unsigned char>(v[0])) &&
                       (in >> seconds) && in.peek() == std::char_traits<char>::eof();
    if (!whole || !std::isfinite(seconds) || seconds > kMaxAfterSeconds)
        return "expects seconds from 0 to " + std::to_string(kMaxAfterSeconds) +
               ", such as 2 or 1.5";
    o.after = static_cast<float>(seconds);
    return {};
}

std::string ApplyLang(Options& o, const std::string& v) {
    for (const std::string& code : SupportedLanguages()) {
        // Case is ignored in the comparison, but the table's own spelling is stored: "ZH-hans"
        // gives "zh-Hans", so later code can compare codes exactly.
        if (Lower(code) == Lower(v)) {
            o.lang = code;
            return {};
        }
    }
    std::string list;
    for (const std::string& code : SupportedLanguages()) list += (list.empty() ? "" : ", ") + code;
    return "expects one of " + list;
}

std::string ApplySize(Options& o, const std::string& v) {
    const char* wrong = "expects WIDTHxHEIGHT, such as 540x960";
    const auto x = v.find_first_of("xX");
    if (x == std::string::npos) return wrong;
    long long w = 0, h = 0;
    // Both halves are parsed before either is stored, so a bad size changes nothing. Splitting at
    // the first x makes "540x960x2" fail on its second half, "960x2", and "x960" on its empty
    // first half.
    if (!ParseInt(v.substr(0, x), 1, 16384, w) || !ParseInt(v.substr(x + 1), 1, 16384, h))
        return wrong;
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return {};
}

std::string ApplyBot(Options& o, const std::string& v) {
    // Assigned on each use and not only set for "all", so that in "--bot all --bot random" the
    // later flag clears it again.
    o.allBots = v == "all";
    if (o.allBots) {
        o.bot = Options::Bot::Theme;
        return {};
    }
    for (Options::Bot bot : {Options::Bot::Theme, Options::Bot::Random, Options::Bot::Idle}) {
        if (v == BotName(bot)) {
            o.bot = bot;
            return {};
        }
    }
    return "expects theme, random or idle (or all, for a report)";
}

std::string ApplyAds(Options& o, const std::string& v) {
    // The match is exact, unlike the one for --lang: "ON" is refused.
    if (v != "on" && v != "off") return "expects on or off";
    o.ads = v == "on";
    return {};
}

std::string ApplyBotWheel(Options& o, const std::string& v) {
    if (v != "on" && v != "off") return "expects on or off";
    o.botWheel = v == "on";
    return {};
}

// Built on the first call and unchanged afterwards, so the pointers FindFlag hands out stay valid.
// Row order is the order of the help. ParseCommandLine repeats some of these names as plain
// strings in its checks of combinations, so renaming a flag means changing it there too.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"help", nullptr, "show this help and exit", Switch(&Options::help)},
        {"version", nullptr, "print the version and exit", Switch(&Options::version)},
        {"headless", nullptr, "run without a window", Switch(&Options::headless)},
        {"frames", "N", "run N frames (at most 1000000), then exit",
         IntFlag(&Options::frames, 0, kMaxFrames)},
        {"seed", "N", "seed the random generator for a repeatable game", ApplySeed},
        {"data-dir", "DIR",
         "keep preferences and saves in DIR (default ~/.local/share/runway-duel)",
         PathFlag(&Options::dataDir)},
        {"assets", "DIR", "read the content files from DIR", PathFlag(&Options::assetsDir)},
        {"settings", "FILE", "read the deployment settings from FILE instead of settings.json",
         PathFlag(&Options::settingsFile)},
        {"fonts", "DIR", "read the fonts from DIR only, not from the system's font folders",
         PathFlag(&Options::fontsDir)},
        {"screenshot", "FILE", "render off screen and save a PNG to FILE, then exit",
         PathFlag(&Options::screenshot)},
        {"after", "SECONDS", "game time to play before the screenshot (at most 3600)", ApplyAfter},
        {"lang", "CODE", "language: en zh-Hans zh-Hant ja ko ru ar es pt fr tr de", ApplyLang},
        {"size", "WxH", "window size in pixels, such as 540x960", ApplySize},
        {"software", nullptr, "use the software renderer", Switch(&Options::software)},
        {"demo-ui", nullptr, "show the drawing test card instead of the game",
         Switch(&Options::demoUi)},
        {"dump-state", "FILE", "write the game state as JSON to FILE at exit",
         PathFlag(&Options::dumpState)},
        {"autoplay", "N", "let a bot play N matches", IntFlag(&Options::autoplay, 0)},
        {"bot", "KIND", "how the bot picks: theme, random or idle (a report: or all)", ApplyBot},
        {"bot-wheel", "on|off",
         "the bot spins the lucky wheel between matches when a video is ready (default on)",
         ApplyBotWheel},
        {"check-invariants", nullptr,
         "check the game's invariants after every frame; the first broken one ends the run",
         Switch(&Options::checkInvariants)},
        {"quiet", nullptr, "log warnings and errors only", Switch(&Options::quiet)},
        {"verbose", nullptr, "log debug lines too, such as each sound played",
         Switch(&Options::verbose)},
        {"ads", "on|off", "show ads or none (default: the settings file's choice)", ApplyAds},
        {"record", "FILE", "record the run's input to FILE at exit, to replay it",
         PathFlag(&Options::record)},
        {"replay", "FILE", "play back a run recorded with --record, to the same end",
         PathFlag(&Options::replay)},
        {"report", "FILE",
         "play the --autoplay matches on throwaway profiles, write the balance report FILE "
         "(HTML) and its rows beside it (.csv)",
         PathFlag(&Options::report)},
        {"jobs", "J", "the report's processes at once (1 to 256, default 1)",
         IntFlag(&Options::jobs, 1, kMaxJobs)},
        {"career", "M", "matches each of the report's profiles plays (default 100)",
         IntFlag(&Options::career, 1, kMaxFrames)},
        {"compare-assets", "DIR", "the report plays the content of DIR too, side by side",
         PathFlag(&Options::compareAssets)},
        {"report-rows", nullptr,
         "play one throwaway profile and print its report rows as CSV (a report's process)",
         Switch(&Options::reportRows)},
    };
    return flags;
}

// Matches the full name without its dashes; a shortened one such as "head" finds nothing and
// yields nullptr.
const Flag* FindFlag(const std::string& name) {
    for (const Flag& flag : Flags()) {
        if (name == flag.name) return &flag;
    }
    return nullptr;
}

// The options in a failed result are freshly built ones, so nothing of a half-applied command line
// reaches the caller.
ParseResult Fail(std::string message) {
    ParseResult result;
    result.error = std::move(message);
    return result;
}

}  // namespace

// The --lang row in Flags() spells these codes out by hand, so a new language has to be added to
// both.
const std::vector<std::string>& SupportedLanguages() {
    static const std::vector<std::string> codes = {"en", "zh-Hans", "zh-Hant", "ja", "ko", "ru",
                                                   "ar", "es",      "pt",      "fr", "tr", "de"};
    return codes;
}

// ApplyBot compares against these words, so changing one here also changes what --bot accepts.
const char* BotName(Options::Bot bot) {
    switch (bot) {
        case Options::Bot::Theme:
            return "theme";
        case Options::Bot::Random:
            return "random";
        case Options::Bot::Idle:
            return "idle";
    }
    return "theme";
}

// Works in three stages: apply the flags one by one, refuse combinations that cannot run, then
// collect warnings for flags that will have no effect.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string> given;  // flag names as given, for the warnings below
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h") {
            options.help = true;
            continue;
        }
        // rfind with start 0 can match only at the front, so it tests for a leading "--"; a bare
        // "--" is refused as well.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2)
            return Fail("unexpected argument '" + arg + "' (see --help)");

        const auto equals = arg.find('=');
        // For "--size=540x960" the "=" is at 6, so 4 characters from position 2 give "size"; with
        // no "=" the rest of the text is taken. Only the first "=" splits, so a value may contain
        // more of them.
        const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
        const Flag* flag = FindFlag(name);
        if (!flag) return Fail("unknown flag '--" + name + "' (see --help)");

        std::string value;
        if (!flag->value) {
            if (equals != std::string::npos) return Fail("--" + name + " takes no value");
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // Stepping i keeps the value from being read as the next flag. A following argument
            // that begins with "--" is not taken, so "--frames --quiet" reports a missing value; a
            // value that really begins that way needs the "=" form. "-1" is taken, and left to the
            // flag's own check.
            value = args[++i];
        } else {
            return Fail("--" + name + " needs a value (" + flag->value + ")");
        }

        const std::string problem = flag->apply(options, value);
        if (!problem.empty())
            return Fail("bad value '" + value + "' for --" + name + ": " + problem);
        given.push_back(name);
    }
    // Asks by name because the options cannot tell: "--jobs 1" leaves the same value as no --jobs
    // at all.
    const auto wasGiven = [&given](const char* name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    // Flags each sound on their own may still make a run that never ends by itself. A
    // headless run ends after its frames or once its bot has played its matches; the test
    // card has no match to play (help and version end at once, whatever else is asked).
    const bool headlessRun = options.headless && options.screenshot.empty();
    // A negative frames stands for no --frames, since the flag itself takes 0 and up.
    if (!options.help && !options.version && headlessRun && options.frames < 0 &&
        options.demoUi && options.autoplay > 0)
        return Fail(
            "--autoplay with --demo-ui --headless never ends: the test card has no match to "
            "play (give --frames N, or leave out --autoplay)");
    // A replay is the recorded run's own: its seed, language, ads, bot and length.
    if (!options.replay.empty()) {
        // This list's order, not the command line's, picks the flag that is named: with a replay,
        // "--seed 1 --record FILE" complains about --record.
        for (const char* own : {"record", "seed", "lang", "ads", "demo-ui", "autoplay", "bot",
                                "bot-wheel", "frames"})
            if (wasGiven(own))
                return Fail(std::string("--") + own +
                            " cannot go with --replay: the recording decides it");
    }
    // The report's own rules.
    const bool reporting = !options.report.empty() || options.reportRows;
    // Past this check at most one of the two is set, which lets the next message name the right
    // one. That next check also refuses an explicit "--autoplay 0".
    if (!options.report.empty() && options.reportRows)
        return Fail("--report and --report-rows: give one of them");
    if (reporting && options.autoplay == 0)
        return Fail(std::string(options.reportRows ? "--report-rows" : "--report") +
                    " needs --autoplay N, the matches to play");
    if (reporting && (!options.screenshot.empty() || options.demoUi))
        return Fail("a report plays headless: leave out --screenshot and --demo-ui");
    if (reporting && !options.record.empty())
        return Fail("a report records nothing: leave out --record");
    // Looks at --report alone, so "--bot all" fails with --report-rows too: such a process plays a
    // single bot.
    if (options.allBots && options.report.empty())
        return Fail("--bot all needs --report: one bot plays a game");
    // From here on nothing fails. The options go out as given, so an ignored flag keeps its value
    // and the code that runs the game has to leave it unused.
    ParseResult result;
    // Each flag is sound on its own, so the run goes ahead; but say what will not happen.
    if (options.after && options.screenshot.empty())
        result.warnings.push_back("--after is ignored without --screenshot");
    if (options.frames >= 0 && !options.screenshot.empty())
        result.warnings.push_back(
            "--frames is ignored with --screenshot (--after sets the time to play)");
    // The headless run that would never end has been refused above; what arrives here has a
    // window, a --frames limit, a screenshot to take, or only help or version to print.
    if (options.demoUi && options.autoplay > 0)
        result.warnings.push_back("--autoplay is ignored with --demo-ui (the test card has no "
                                  "match to play)");
    // The bot's own flags mean nothing when no bot plays.
    for (const char* botFlag : {"bot", "bot-wheel"}) {
        if (options.autoplay == 0 && wasGiven(botFlag))
            result.warnings.push_back(std::string("--") + botFlag +
                                      " is ignored without --autoplay");
    }
    // Tied to --report itself, so these warn under --report-rows as well.
    for (const char* reportFlag : {"jobs", "career", "compare-assets"}) {
        if (options.report.empty() && wasGiven(reportFlag))
            result.warnings.push_back(std::string("--") + reportFlag +
                                      " is ignored without --report");
    }
    if (reporting && wasGiven("data-dir"))
        result.warnings.push_back("--data-dir is ignored by a report: its profiles are kept in "
                                  "memory");
    // Has to come last: the checks above read strings that the move may empty.
    result.options = std::move(options);
    return result;
}

ParseResult ParseCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

std::string HelpText() {
    std::string text = "Usage: runway-duel [flags]\n";
    for (const Flag& flag : Flags()) {
        std::string left = std::string("  --") + flag.name;
        if (flag.value) left += std::string(" ") + flag.value;
        // 22 is the length of the longest left side, "  --compare-assets DIR", so the help texts
        // line up: "  --lang CODE" has 13 characters and gets 9 blanks. A longer flag would push
        // its own text to the right; it is not cut.
        if (left.size() < 22) left.resize(22, ' ');
        text += left + " " + flag.help + "\n";
    }
    text += "Both --flag value and --flag=value work.\n";
    text += "Ctrl-C, SIGTERM or closing the window ends the game after the frame, saved.\n";
    text += "Exit status: 0 done, 1 unreadable content or an unwritable file, 2 bad flags.\n";
    return text;
}

}  // namespace platform
