/*
 * Fixes which command lines the parser accepts, what it says when it refuses one, and which flags
 * it warns are ignored. Most tests are tables whose rows go to ParseCommandLine without a program
 * name. Accepted rows are compared as whole Options values, refused rows by words the error must
 * contain, and warnings as complete lists. A new flag or rule usually needs a row in more than one
 * table, because a combination refused in one can be a mere warning in another.
 */
#include "platform/CommandLine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using platform::Options;

// One command line that must parse. The expected options start from the defaults, so a row states
// just what its flags change.
struct Accepted {
    std::vector<std::string> args;
    std::function<void(Options&)> expect;  // turns the defaults into the expected options
};

TEST(CommandLine, AcceptsEveryFlagInBothSpellings) {
    // Values come both as a separate argument and after '='. Some rows fix finer rules: "zh-hant"
    // comes out as "zh-Hant", a repeated --frames keeps the last value, 2, and --bot-wheel=on
    // changes nothing because on is the default.
    const Accepted cases[] = {
        {{}, [](Options&) {}},
        {{"--headless", "--frames", "600", "--seed", "1"},
         [](Options& o) {
             o.headless = true;
             o.frames = 600;
             o.seed = 1;
         }},
        {{"--frames=0", "--seed=18446744073709551615"},
         [](Options& o) {
             o.frames = 0;
             // The largest 64-bit unsigned number, 2^64 - 1; the table of refusals has the next
             // one up.
             o.seed = 18446744073709551615ull;
         }},
        {{"--data-dir", "/tmp/profile 2", "--assets=/a=b", "--settings", "demo/s.json",
          "--fonts", "web fonts"},
         [](Options& o) {
             o.dataDir = "/tmp/profile 2";
             // The argument is split at its first '=', so the value keeps its own.
             o.assetsDir = "/a=b";
             o.settingsFile = "demo/s.json";
             o.fontsDir = "web fonts";
         }},
        {{"--screenshot", "out.png", "--after", "2.5"},
         [](Options& o) {
             o.screenshot = "out.png";
             o.after = 2.5f;
         }},
        {{"--after=0"}, [](Options& o) { o.after = 0.0f; }},
        {{"--lang", "zh-hant"}, [](Options& o) { o.lang = "zh-Hant"; }},
        {{"--lang=ar"}, [](Options& o) { o.lang = "ar"; }},
        {{"--size", "540x960"},
         [](Options& o) {
             o.width = 540;
             o.height = 960;
         }},
        {{"--size=1080X1920"},
         [](Options& o) {
             // A capital X separates width and height as well as a small one.
             o.width = 1080;
             o.height = 1920;
         }},
        {{"--software", "--demo-ui", "--quiet", "--help", "--version"},
         [](Options& o) { o.software = o.demoUi = o.quiet = o.help = o.version = true; }},
        {{"-h"}, [](Options& o) { o.help = true; }},
        {{"--dump-state", "state.json", "--autoplay", "3", "--bot", "random"},
         [](Options& o) {
             o.dumpState = "state.json";
             o.autoplay = 3;
             o.bot = Options::Bot::Random;
         }},
        {{"--bot=idle"}, [](Options& o) { o.bot = Options::Bot::Idle; }},
        {{"--frames", "1", "--frames", "2"}, [](Options& o) { o.frames = 2; }},
        // The longest runs allowed.
        {{"--frames=1000000", "--after", "3600"},
         [](Options& o) {
             o.frames = 1000000;
             // Exactly an hour is still allowed; 3600.5 is among the refusals.
             o.after = 3600.0f;
         }},
        {{"--after", "1.5e3"}, [](Options& o) { o.after = 1500.0f; }},
        {{"--ads", "off"}, [](Options& o) { o.ads = false; }},
        {{"--ads=on"}, [](Options& o) { o.ads = true; }},
        {{"--bot-wheel", "off"}, [](Options& o) { o.botWheel = false; }},
        {{"--bot-wheel=on"}, [](Options&) {}},
        {{"--record", "run.replay", "--autoplay=1"},
         [](Options& o) {
             o.record = "run.replay";
             o.autoplay = 1;
         }},
        // A replay's own mode, picture, size and folders are the player's to choose.
        {{"--replay=run.replay", "--headless", "--screenshot", "s.png", "--after", "2", "--size",
          "270x480", "--data-dir", "d", "--dump-state", "s.json"},
         [](Options& o) {
             // These flags may accompany --replay, while the seed, language, ads, bot and frame
             // count are refused beside it in the next table.
             o.replay = "run.replay";
             o.headless = true;
             o.screenshot = "s.png";
             o.after = 2.0f;
             o.width = 270;
             o.height = 480;
             o.dataDir = "d";
             o.dumpState = "s.json";
         }},
    };
    for (const Accepted& c : cases) {
        std::ostringstream line;
        for (const auto& a : c.args) line << a << ' ';
        const auto result = platform::ParseCommandLine(c.args);
        // Stops the test here on failure, because the options are dereferenced below and a refused
        // line has none to compare.
        ASSERT_TRUE(result.Ok()) << line.str() << ": " << result.error;
        Options expected;
        c.expect(expected);
        // Comparing the whole value also catches a flag that disturbs a field it has nothing to do
        // with.
        EXPECT_TRUE(*result.options == expected) << line.str();
    }
}

// One command line that must be refused. Each word is looked for anywhere in the error, so the
// wording around it can change freely.
struct Rejected {
    std::vector<std::string> args;
    std::vector<std::string> mentions;  // the error names the flag and the bad value
};

TEST(CommandLine, RejectsUnknownFlagsAndBadValuesNamingThem) {
    // Several rows sit just past a limit: 1000001 frames, a seed of 2^64, 3600.5 seconds. A number
    // must use up its whole text, so "12x" and "1,5" fail, and a negative seed is refused, not
    // wrapped round. A flag that needs a value doesn't take the next flag for one, as --data-dir
    // followed by --headless shows, and an empty value after '=' is no value. The --replay
    // conflicts hold in either order, as the --lang=ja row shows.
    const Rejected cases[] = {
        {{"--bogus"}, {"--bogus"}},
        {{"--bogus=1"}, {"--bogus"}},
        {{"--frames", "abc"}, {"--frames", "abc"}},
        {{"--frames=-3"}, {"--frames", "-3"}},
        {{"--frames", "12x"}, {"--frames", "12x"}},
        {{"--frames", "99999999999"}, {"--frames", "99999999999"}},
        {{"--frames"}, {"--frames"}},
        {{"--seed", "-1"}, {"--seed", "-1"}},
        {{"--seed", "18446744073709551616"}, {"--seed", "18446744073709551616"}},
        {{"--lang", "xx"}, {"--lang", "xx"}},
        {{"--size", "540"}, {"--size", "540"}},
        {{"--size", "0x960"}, {"--size", "0x960"}},
        {{"--size", "540x960x2"}, {"--size", "540x960x2"}},
        {{"--size", "-540x960"}, {"--size", "-540x960"}},
        {{"--bot", "smart"}, {"--bot", "smart"}},
        {{"--after", "-1"}, {"--after", "-1"}},
        {{"--after", "1,5"}, {"--after", "1,5"}},
        {{"--after", "nan"}, {"--after", "nan"}},
        // Runs that would not end in any useful time.
        {{"--after", "1e6"}, {"--after", "1e6", "3600"}},
        {{"--after", "3600.5"}, {"--after", "3600.5"}},
        {{"--after", "inf"}, {"--after", "inf"}},
        {{"--frames", "1000001"}, {"--frames", "1000001", "1000000"}},
        {{"--frames", "2147483647"}, {"--frames", "2147483647"}},
        {{"--autoplay", "-2"}, {"--autoplay", "-2"}},
        {{"--headless=1"}, {"--headless"}},
        {{"--data-dir", "--headless"}, {"--data-dir"}},
        {{"--data-dir="}, {"--data-dir"}},
        {{"game.json"}, {"game.json"}},
        {{"--"}, {"--"}},
        {{"--ads", "yes"}, {"--ads", "yes"}},
        {{"--ads"}, {"--ads"}},
        {{"--bot-wheel", "no"}, {"--bot-wheel", "no"}},
        {{"--bot-wheel"}, {"--bot-wheel"}},
        // A bot with no match to play in a run that only it could end.
        {{"--demo-ui", "--headless", "--autoplay", "1"},
         {"--autoplay", "--demo-ui", "--headless", "--frames"}},
        {{"--autoplay=3", "--bot", "idle", "--headless", "--demo-ui", "--after", "2"},
         {"--autoplay", "--demo-ui"}},
        {{"--record="}, {"--record"}},
        {{"--replay"}, {"--replay"}},
        // What the recorded run decided is not given again to its replay.
        {{"--replay", "r", "--seed", "3"}, {"--seed", "--replay"}},
        {{"--lang=ja", "--replay", "r"}, {"--lang", "--replay"}},
        {{"--replay", "r", "--ads", "off"}, {"--ads"}},
        {{"--replay", "r", "--demo-ui"}, {"--demo-ui"}},
        {{"--replay", "r", "--autoplay", "2"}, {"--autoplay"}},
        {{"--replay", "r", "--bot", "idle"}, {"--bot"}},
        {{"--replay", "r", "--bot-wheel", "off"}, {"--bot-wheel"}},
        {{"--replay", "r", "--frames", "10"}, {"--frames"}},
        {{"--replay", "r", "--record", "again"}, {"--record"}},
    };
    for (const Rejected& c : cases) {
        const auto result = platform::ParseCommandLine(c.args);
        ASSERT_FALSE(result.Ok()) << c.args[0];
        for (const auto& word : c.mentions)
            EXPECT_NE(result.error.find(word), std::string::npos) << result.error;
    }
}

// A flag the run has no use for is named in one warning, and the run still goes ahead.
TEST(CommandLine, WarnsOfEachFlagTheRunIgnores) {
    const std::string after = "--after is ignored without --screenshot";
    const std::string frames =
        "--frames is ignored with --screenshot (--after sets the time to play)";
    const std::string autoplay =
        "--autoplay is ignored with --demo-ui (the test card has no match to play)";
    // What counts for --after and --frames is being given, not their value: --after=0 without a
    // screenshot still warns. For the bot's flags, --autoplay 0 is the same as no bot. A bot with
    // --demo-ui and --headless is refused in the table above, but here --frames, --help or
    // --version gives the run an end of its own, so it merely warns.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> warnings;
    } cases[] = {
        {{}, {}},
        {{"--screenshot", "a.png", "--after", "2"}, {}},
        {{"--headless", "--frames", "5"}, {}},
        {{"--after", "2"}, {after}},
        {{"--headless", "--frames", "10", "--after=0"}, {after}},
        {{"--screenshot", "a.png", "--frames", "5"}, {frames}},
        {{"--frames=0", "--screenshot=a.png", "--after", "1"}, {frames}},
        {{"--frames", "5", "--after", "1", "--help"}, {after}},
        // The test card has no match for a bot; the run still ends on its own.
        {{"--headless", "--autoplay", "2"}, {}},
        {{"--demo-ui", "--headless"}, {}},
        {{"--demo-ui", "--headless", "--autoplay", "0"}, {}},
        {{"--demo-ui", "--headless", "--autoplay", "1", "--frames", "30"}, {autoplay}},
        {{"--demo-ui", "--screenshot", "a.png", "--autoplay", "1"}, {autoplay}},
        {{"--demo-ui", "--autoplay", "1"}, {autoplay}},
        {{"--demo-ui", "--headless", "--autoplay", "1", "--help"}, {autoplay}},
        {{"--demo-ui", "--headless", "--autoplay", "1", "--version"}, {autoplay}},
        // The bot's flags need a bot; given with one (even at their defaults) they say nothing.
        {{"--headless", "--frames", "5", "--bot", "random"}, {"--bot is ignored without --autoplay"}},
        {{"--bot-wheel=on"}, {"--bot-wheel is ignored without --autoplay"}},
        {{"--bot", "theme", "--autoplay", "0", "--bot-wheel", "off"},
         {"--bot is ignored without --autoplay", "--bot-wheel is ignored without --autoplay"}},
        {{"--headless", "--autoplay", "1", "--bot", "theme", "--bot-wheel", "off"}, {}},
    };
    for (const auto& c : cases) {
        std::ostringstream line;
        for (const auto& a : c.args) line << a << ' ';
        const auto result = platform::ParseCommandLine(c.args);
        ASSERT_TRUE(result.Ok()) << line.str() << ": " << result.error;
        // Compares the full list, so an extra warning or a different order fails too.
        EXPECT_EQ(result.warnings, c.warnings) << line.str();
    }
}

// The balance report's flags: what they set, the runs refused, the flags it ignores.
TEST(CommandLine, ReportFlagsSetTheReportAndRefuseRunsItCannotMake) {
    // The report flags that parse, again checked against the defaults plus the changes listed.
    const Accepted accepted[] = {
        {{"--report", "r.html", "--autoplay", "10", "--jobs", "256", "--career=5",
          "--compare-assets", "b"},
         [](Options& o) {
             o.report = "r.html";
             o.autoplay = 10;
             // The highest number of jobs allowed; 257 is refused below.
             o.jobs = 256;
             o.career = 5;
             o.compareAssets = "b";
         }},
        {{"--report", "r.html", "--autoplay", "1", "--bot", "all"},
         [](Options& o) {
             o.report = "r.html";
             o.autoplay = 1;
             // "all" sets a flag of its own and leaves the single bot at its default.
             o.allBots = true;
         }},
        // The last bot given is the one.
        {{"--report-rows", "--autoplay", "1", "--bot", "all", "--bot", "idle"},
         [](Options& o) {
             o.reportRows = true;
             o.autoplay = 1;
             // The later --bot idle also has to clear the "all" given before it; if allBots stayed
             // set, the comparison would fail.
             o.bot = Options::Bot::Idle;
         }},
    };
    for (const Accepted& c : accepted) {
        const auto result = platform::ParseCommandLine(c.args);
        ASSERT_TRUE(result.Ok()) << c.args[0] << ": " << result.error;
        Options expected;
        c.expect(expected);
        EXPECT_TRUE(*result.options == expected) << c.args.back();
    }
    // A report needs matches to play, so a missing --autoplay or a count of 0 is refused. --report
    // and --report-rows exclude each other, and --bot all goes with --report alone: both a plain
    // run and --report-rows refuse it. The values 0 and 257 lie on either side of the 1 to 256
    // jobs allowed.
    const Rejected rejected[] = {
        {{"--report", "r.html", "--autoplay", "1", "--jobs", "0"}, {"--jobs", "1 to 256"}},
        {{"--report", "r.html", "--autoplay", "1", "--jobs", "257"}, {"--jobs", "257"}},
        {{"--report", "r.html", "--autoplay", "1", "--career", "0"}, {"--career"}},
        {{"--report", "r.html"}, {"--report", "--autoplay"}},
        {{"--report-rows", "--autoplay", "0"}, {"--report-rows", "--autoplay"}},
        {{"--report", "r.html", "--report-rows", "--autoplay", "1"}, {"--report", "--report-rows"}},
        {{"--report", "r.html", "--autoplay", "1", "--demo-ui"}, {"--demo-ui"}},
        {{"--report", "r.html", "--autoplay", "1", "--screenshot", "a.png"}, {"--screenshot"}},
        {{"--report", "r.html", "--autoplay", "1", "--record", "run.replay"}, {"--record"}},
        {{"--autoplay", "1", "--bot", "all"}, {"--bot all", "--report"}},
        {{"--report-rows", "--autoplay", "1", "--bot", "all"}, {"--bot all"}},
        {{"--report="}, {"--report"}},
    };
    for (const Rejected& c : rejected) {
        const auto result = platform::ParseCommandLine(c.args);
        ASSERT_FALSE(result.Ok()) << c.args.back();
        for (const auto& word : c.mentions)
            EXPECT_NE(result.error.find(word), std::string::npos) << result.error;
    }
    // The same flags that shape a report merely draw a warning in an ordinary run, which still
    // goes ahead. The last row makes sure --jobs stays silent when there is a report to use it.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> warnings;
    } warned[] = {
        {{"--headless", "--autoplay", "1", "--jobs", "4", "--career", "2", "--compare-assets", "b"},
         {"--jobs is ignored without --report", "--career is ignored without --report",
          "--compare-assets is ignored without --report"}},
        {{"--report", "r.html", "--autoplay", "1", "--data-dir", "d"},
         {"--data-dir is ignored by a report: its profiles are kept in memory"}},
        {{"--report", "r.html", "--autoplay", "1", "--jobs", "4"}, {}},
    };
    for (const auto& c : warned) {
        const auto result = platform::ParseCommandLine(c.args);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.warnings, c.warnings) << c.args.back();
    }
}

// The other tests pass a ready list of arguments; this one covers the overload that takes main's
// parameters.
TEST(CommandLine, ArgvSkipsTheProgramName) {
    char program[] = "runway-duel";
    char flag[] = "--frames";
    char value[] = "5";
    // Laid out as main receives it, with the program name first and a null at the end. The count
    // of 3 passed below includes the name but not the null.
    char* argv[] = {program, flag, value, nullptr};
    const auto result = platform::ParseCommandLine(3, argv);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.options->frames, 5);
}

TEST(CommandLine, HelpHasOneLinePerFlag) {
    const std::string help = platform::HelpText();
    for (const char* flag :
         {"help",       "version",    "headless", "frames",    "seed",  "data-dir", "assets",
          "settings",   "screenshot", "after",    "lang",      "size",  "software", "demo-ui",
          "dump-state", "autoplay",   "bot",      "bot-wheel", "quiet", "ads"}) {
        const std::string start = std::string("\n  --") + flag;
        // The space after the name is what tells --bot from --bot-wheel, and the newline and
        // indent in front keep out mentions inside another flag's description.
        const auto at = help.find(start + " ");
        EXPECT_NE(at, std::string::npos) << flag;
        // Searches on from just past the first hit, so a second line for the same flag fails.
        EXPECT_EQ(help.find(start + " ", at + 1), std::string::npos) << flag;
        // Every help line accepts the flag it shows.
        const auto result = platform::ParseCommandLine({std::string("--") + flag});
        // Given alone, a switch parses and a flag with a value complains that it needs one. Any
        // other error, such as an unknown flag, means the help shows something the parser doesn't
        // take.
        EXPECT_TRUE(result.Ok() || result.error.find("needs a value") != std::string::npos)
            << flag << ": " << result.error;
    }
}

}  // namespace
