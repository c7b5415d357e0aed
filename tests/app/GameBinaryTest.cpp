// The shipped binary, run as a player or a script runs it: exit statuses, what it
// prints, the picture it writes and the files it leaves behind.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameProcess.hpp"
#include "platform/DataLock.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file the game leaves in its data folder must be one it reads back whole: a JSON
// document, a log of one JSON object per line, or the folder's lock with the pid of its
// last holder. Anything else (a temporary file of a write that never finished, say) is
// named in the result.
std::vector<std::string> UnreadableFiles(const fs::path& root) {
    std::vector<std::string> bad;
    if (!fs::exists(root)) return bad;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        const std::string text = ReadFile(path);
        bool ok = false;
        if (path.extension() == ".json") {
            ok = Json::accept(text);
        } else if (path.extension() == ".jsonl") {
            ok = text.empty() || text.back() == '\n';
            std::istringstream lines(text);
            for (std::string line; ok && std::getline(lines, line);) ok = Json::accept(line);
        } else if (path.filename() == platform::kDataLockName) {
            ok = text.size() > 1 && text.back() == '\n' &&
                 text.find_first_not_of("0123456789") == text.size() - 1;
        }
        if (!ok) bad.push_back(fs::relative(path, root).string());
    }
    return bad;
}

class GameBinary : public testing::Test {
  protected:
    // Every run keeps its preferences and saves in a fresh folder, never the user's.
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", data.string()});
        return args;
    }
    GameProcess::Outcome Run(const std::vector<std::string>& args) {
        return GameProcess::Run(With(args), logs.Path());
    }

    TempDir logs;
    TempDir profile;
    fs::path data = profile.Path() / "profile";
    fs::path saveFile = profile.Path() / "profile" / "dataJSONdata.json";
    fs::path prefs = profile.Path() / "profile" / "prefs.json";
};

}  // namespace

TEST_F(GameBinary, BadFlagsExitTwoNamingTheFlagAndTouchNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--frames", "-1"}, "--frames"},
        {{"--headless", "--frames", "1000001"}, "--frames"},
        {{"--screenshot", "x.png", "--after", "1e6"}, "--after"},
        {{"--screenshot", "x.png", "--after", "nan"}, "--after"},
        {{"--size", "0x0"}, "--size"},
        {{"--lang", "xx"}, "--lang"},
        {{"--autoplay"}, "--autoplay"},
        {{"state.json"}, "state.json"},
        {{"--demo-ui", "--headless", "--autoplay", "1"}, "--demo-ui"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args.back() : ""));
        const auto r = Run(c.args);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << "points to the help: " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(data)) << "a refused command line stores nothing";
    }
}

TEST_F(GameBinary, HelpListsTheFlagsWithTheirBoundsAndVersionPrintsTheVersion) {
    const auto help = Run({"--help"});
    EXPECT_TRUE(help.exited);
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"Usage: runway-duel", "--headless", "--frames N", "1000000", "--after SECONDS", "3600",
          "--dump-state FILE", "--autoplay N", "SIGTERM", "Exit status"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(help.err, "");

    const auto version = Run({"--version"});
    EXPECT_TRUE(version.exited);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("Runway Duel ") + RD_VERSION + "\n");
    EXPECT_FALSE(fs::exists(data));
}

// The main menu as a player sees it after loading, read back from the PNG. The colours
// differ enough between channels that a picture written as BGR fails every row.
TEST_F(GameBinary, ScreenshotIsTheMenuInItsOwnColours) {
    const fs::path shot = logs.Path() / "menu.png";
    const auto r = Run({"--screenshot", shot.string(), "--after", "3", "--size", "270x480",
                        "--lang", "en", "--seed", "1", "--quiet"});
    ASSERT_TRUE(r.exited);
    ASSERT_EQ(r.status, 0) << r.err;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> px(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(image.width, 270u);
    ASSERT_EQ(image.height, 480u);

    struct Sample {
        const char* what;
        unsigned x, y;
        int r, g, b;
    };
    const Sample samples[] = {
        {"sky above the title", 3, 3, 112, 198, 255},
        {"level pill", 24, 18, 75, 68, 133},
        {"play button", 60, 418, 255, 95, 162},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        const png_byte* p = &px[(static_cast<std::size_t>(s.y) * image.width + s.x) * 4];
        EXPECT_NEAR(p[0], s.r, 12);
        EXPECT_NEAR(p[1], s.g, 12);
        EXPECT_NEAR(p[2], s.b, 12);
        EXPECT_EQ(p[3], 255) << "screenshots are opaque";
    }
}

TEST_F(GameBinary, QuietRunsPrintNothingWhenAllIsWell) {
    const auto demo = Run({"--demo-ui", "--screenshot", (logs.Path() / "card.png").string(),
                           "--after", "1", "--size", "270x480", "--quiet"});
    EXPECT_TRUE(demo.exited);
    EXPECT_EQ(demo.status, 0);
    EXPECT_EQ(demo.err, "");
    const auto headless = Run({"--headless", "--frames", "120", "--quiet"});
    EXPECT_EQ(headless.status, 0);
    EXPECT_EQ(headless.err, "");
}

// --fonts is the one folder fonts come from: an empty one leaves every face without its
// file, though the system has them all (the quiet run above draws without a warning).
TEST_F(GameBinary, FontsComeFromTheFontsFolderAlone) {
    const fs::path fonts = profile.Path() / "fonts";
    fs::create_directories(fonts);
    const auto r = Run({"--demo-ui", "--screenshot", (logs.Path() / "card.png").string(),
                        "--after", "1", "--size", "270x480", "--quiet", "--fonts", fonts.string()});
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("No font file found"), std::string::npos) << r.err;
}

// A flag that a run ignores is named in one warning line first, and the run goes on:
// the headless run plays its frames, the screenshot is written.
TEST_F(GameBinary, IgnoredFlagsAreNamedInOneWarningEach) {
    const fs::path shot = logs.Path() / "shot.png";
    const struct {
        std::vector<std::string> args;
        std::string warning;
    } cases[] = {
        {{"--headless", "--frames", "30", "--after", "5", "--quiet"},
         "runway-duel: warning: --after is ignored without --screenshot\n"},
        {{"--screenshot", shot.string(), "--frames", "30", "--size", "270x480", "--quiet"},
         "runway-duel: warning: --frames is ignored with --screenshot (--after sets the time "
         "to play)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        const auto r = Run(c.args);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.warning);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_TRUE(fs::exists(shot));
}

// Content that the game cannot use stops it at start with status 1 and a line naming the
// file (and the entry), whichever check finds the fault: never an abort.
TEST_F(GameBinary, BrokenContentExitsOneNamingTheFile) {
    struct Case {
        const char* file;
        std::string from, to;  // the first `from` in the file becomes `to`; "" from: all of it
        std::string named;
    };
    const Case cases[] = {
        {"wardrobe.json", R"("backdrop": "piece_backdrop")", R"("backdrop": "nowhere")",
         R"(wardrobe.json: piece 0: no picture "nowhere")"},
        {"wardrobe.json", R"("backdrop": "piece_backdrop")", R"("backdrop": "")",
         R"(wardrobe.json: piece 0: no picture "")"},
        {"wardrobe.json", R"("key": "街头_头部")", R"("key": "街头_帽子")", "wardrobe.json: piece 0"},
        {"wardrobe.json", "", "", "wardrobe.json"},
        {"levels.json", R"("LevelIcons": "icon_街头")", R"("LevelIcons": "icon_nowhere")",
         "levels.json: record 0"},
        {"levels.json", R"("天空盒": "sky_day")", R"("天空盒": "sky_nowhere")",
         "levels.json: record 0"},
        {"levels.json", "", "[", "levels.json"},
        {"tuning.json", R"("SignOffset": 24.0)", R"("SignOffset": 2.0)", "tuning.json"},
        {"tuning.json", R"("默认材质": "ground_default")", R"("默认材质": "ground_nowhere")",
         "tuning.json"},
        {"settings.json", R"("applicationId": "org.runwayduel.game")", R"("applicationId": "1x")",
         "settings.json"},
        {"rival-names.txt", "", "", "rival-names.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        const fs::path assets = profile.Path() / "assets";
        fs::remove_all(assets);
        fs::copy(RD_SOURCE_ASSETS, assets);
        const fs::path file = assets / c.file;
        std::string text = ReadFile(file);
        if (c.from.empty() && c.to.empty()) {
            fs::remove(file);
        } else {
            if (c.from.empty()) {
                text = c.to;
            } else {
                const auto at = text.find(c.from);
                ASSERT_NE(at, std::string::npos) << "the shipped file changed";
                text.replace(at, c.from.size(), c.to);
            }
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        }
        for (const char* mode : {"--headless", "--screenshot"}) {
            SCOPED_TRACE(mode);
            std::vector<std::string> args = {"--assets", assets.string(), "--quiet"};
            if (std::string(mode) == "--headless")
                args.insert(args.end(), {"--headless", "--frames", "10"});
            else
                args.insert(args.end(), {"--screenshot", (logs.Path() / "x.png").string(),
                                         "--size", "270x480"});
            const auto r = Run(args);
            EXPECT_TRUE(r.exited) << "ended by signal " << r.signal << ": " << r.err;
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
        }
        EXPECT_FALSE(fs::exists(logs.Path() / "x.png")) << "no picture of a game that never began";
    }
}

// Every run the command line lets through ends by itself, in each mode: the bot's matches,
// the frames or the screenshot's time end it; a bot the test card cannot use is named.
TEST_F(GameBinary, EveryAcceptedRunEndsByItself) {
    const std::string shot = (logs.Path() / "card.png").string();
    const std::string ignored =
        "runway-duel: warning: --autoplay is ignored with --demo-ui (the test card has no match "
        "to play)\n";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--headless", "--autoplay", "1", "--bot", "idle", "--bot-wheel", "off"}, ""},
        {{"--headless", "--demo-ui"}, ""},
        {{"--headless", "--demo-ui", "--autoplay", "1", "--frames", "30"}, ignored},
        {{"--demo-ui", "--screenshot", shot, "--after", "1", "--autoplay", "1", "--size",
          "270x480"},
         ignored},
        {{"--demo-ui", "--autoplay", "1", "--frames", "30", "--size", "270x480", "--software"},
         ignored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = c.args;
        args.push_back("--quiet");
        const auto r = GameProcess::Run(With(args), logs.Path());
        EXPECT_FALSE(r.killed) << "still running at the limit";
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
    }
}

// A curious player sees which sounds play with --verbose; nobody else does.
TEST_F(GameBinary, VerboseRunsNameEachSoundPlayed) {
    const auto verbose = Run({"--headless", "--frames", "60", "--verbose"});
    EXPECT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.err.find("[debug] sound: General/BGM"), std::string::npos) << verbose.err;
    const auto plain = Run({"--headless", "--frames", "60"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err.find("[debug]"), std::string::npos) << plain.err;
}

TEST_F(GameBinary, AStateDumpThatCannotBeWrittenExitsOneAndSaysWhy) {
    fs::create_directories(data);
    std::ofstream(profile.Path() / "in-the-way") << "a file, not a folder";
    const fs::path blocked = profile.Path() / "in-the-way" / "state.json";
    const auto failed = Run({"--headless", "--frames", "30", "--dump-state", blocked.string()});
    EXPECT_TRUE(failed.exited);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(blocked.string()), std::string::npos) << failed.err;
    EXPECT_TRUE(Json::accept(ReadFile(prefs))) << "the progress is still saved";

    const fs::path good = profile.Path() / "state.json";
    const auto written = Run({"--headless", "--frames", "30", "--dump-state", good.string()});
    EXPECT_EQ(written.status, 0) << written.err;
    const Json state = Json::parse(ReadFile(good), nullptr, false);
    EXPECT_TRUE(state.is_object());
    EXPECT_TRUE(state.contains("LevelManager")) << state.dump();
}

// Progress that cannot reach the disk at exit is a failure, never a quiet success.
TEST_F(GameBinary, PreferencesThatCannotBeSavedExitOne) {
    fs::create_directories(prefs);  // a folder where the preference file belongs
    const auto r = Run({"--headless", "--frames", "30", "--quiet"});
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(prefs.string()), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_directory(prefs)) << "left as it was";
}

// SIGTERM and SIGINT end every mode after a whole frame, save as any exit does and
// exit 0. "Mid-run" rows wait for the first saved match, the others send the signal at
// once, held blocked until the game unblocks it, so it lands before the first frame.
TEST_F(GameBinary, SignalsEndEveryModeCleanlyAndKeepTheProgress) {
    struct Case {
        const char* mode;
        std::vector<std::string> args;
        int signal;
        bool midRun;
    };
    const std::string shot = (logs.Path() / "never.png").string();
    const Case cases[] = {
        // The wheel's outfit prize saves too: off, the first save is a match's.
        {"headless autoplay",
         {"--headless", "--autoplay", "100000", "--seed", "3", "--bot-wheel", "off"},
         SIGTERM,
         true},
        {"headless autoplay",
         {"--headless", "--autoplay", "100000", "--seed", "4", "--bot-wheel", "off"},
         SIGINT,
         true},
        {"headless", {"--headless", "--frames", "1000000"}, SIGTERM, false},
        {"screenshot", {"--screenshot", shot, "--after", "3600"}, SIGTERM, false},
        {"window", {"--frames", "1000000", "--size", "270x480"}, SIGINT, false},
        {"window", {"--frames", "1000000", "--size", "270x480"}, SIGTERM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + ", signal " + std::to_string(c.signal));
        fs::remove_all(profile.Path());
        fs::create_directories(profile.Path());
        const fs::path dumpPath = logs.Path() / "at-signal.json";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--dump-state", dumpPath.string()});
        GameProcess game(With(args), logs.Path(), !c.midRun);
        ASSERT_TRUE(game.Started());
        // An autoplay run is under way once it saved a match; a window once it is open.
        const bool autoplay = std::find(c.args.begin(), c.args.end(), "--autoplay") != c.args.end();
        if (c.midRun) {
            ASSERT_TRUE(game.WaitUntil([&] {
                return autoplay ? fs::exists(saveFile)
                                : game.Err().find("first frame shown") != std::string::npos;
            })) << game.Err();
        }
        game.Signal(c.signal);
        const auto r = game.Wait();
        EXPECT_FALSE(r.killed) << "still running long after the signal";
        EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("stopping on signal " + std::to_string(c.signal)), std::string::npos)
            << r.err;
        EXPECT_EQ(UnreadableFiles(data), std::vector<std::string>{});
        const Json stored = Json::parse(ReadFile(prefs), nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "preferences saved at exit";
        if (autoplay) {
            EXPECT_GE(stored["int"]["Level"].get<int>(), 1) << "the saved wins are kept";
            EXPECT_TRUE(Json::parse(ReadFile(saveFile), nullptr, false).is_object());
            // Wherever the signal fell (a match, its victory popup, the wheel), the next
            // start reads what the game held as it stopped.
            const Json dump = Json::parse(ReadFile(dumpPath), nullptr, false);
            ASSERT_TRUE(dump.is_object());
            EXPECT_EQ(stored["int"]["Level"], dump["LevelManager"]["level"]);
            EXPECT_EQ(stored["float"]["奖杯"], dump["DataManager"]["奖杯"]);
            EXPECT_EQ(stored["float"]["钻石"], dump["DataManager"]["钻石"]);
        }
    }
    EXPECT_FALSE(fs::exists(shot)) << "an interrupted screenshot writes no picture";
}

// Whatever ends a run, what the player saw credited is on disk at the next start: a won
// match still on its victory popup is claimed plainly (twice its medal points as trophies,
// its total as diamonds, one level up), the wheel's diamonds are kept though the match
// after them never ended, and a lost match changes nothing. Each row ends where its dump
// says; the expectations come from the same match played to its end.
TEST_F(GameBinary, EveryExitKeepsWhatThePlayerSawCredited) {
    struct Case {
        const char* where;
        std::vector<std::string> args;  // the match, played to its end without --frames
        const char* frames;             // where the run ends instead
        std::function<bool(const Json& dump)> endedThere;
    };
    const Case cases[] = {
        {"the victory popup",
         {"--headless", "--autoplay", "1", "--bot", "theme", "--seed", "7", "--ads", "off"},
         "2900",
         [](const Json& d) { return d["popups"] == Json::array({"Victory"}); }},
        {"the match after a wheel prize",
         {"--headless", "--autoplay", "1", "--bot", "theme", "--seed", "2", "--ads", "on"},
         "2000",
         [](const Json& d) { return d["isMove"] == true && d["popups"].empty(); }},
        {"the defeat popup",
         {"--headless", "--autoplay", "1", "--bot", "idle", "--seed", "7", "--ads", "off"},
         "3000",
         [](const Json& d) { return d["popups"] == Json::array({"Defeat"}); }},
    };
    const std::string seeded = R"({"float":{"奖杯":40.0,"钻石":700.0}})";
    auto stored = [&] {
        const Json p = Json::parse(ReadFile(prefs), nullptr, false);
        return std::tuple{p["int"]["Level"].get<int>(), p["float"]["奖杯"].get<float>(),
                          p["float"]["钻石"].get<float>()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(prefs) << seeded;
        const auto whole = Run(c.args);
        ASSERT_EQ(whole.status, 0) << whole.err;
        const Json match = Json::parse(whole.out.substr(0, whole.out.find('\n')), nullptr, false);
        ASSERT_TRUE(match.is_object()) << whole.out;
        const bool won = match["result"] == "win";
        const float wheel = match["wheel"].is_object() && match["wheel"].contains("diamonds")
                                ? match["wheel"]["diamonds"].get<float>()
                                : 0.0f;

        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(prefs) << seeded;
        const fs::path dumpPath = logs.Path() / "exit.json";
        std::vector<std::string> cut = c.args;
        cut.insert(cut.end(), {"--frames", c.frames, "--dump-state", dumpPath.string()});
        const auto r = Run(cut);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json dump = Json::parse(ReadFile(dumpPath), nullptr, false);
        ASSERT_TRUE(c.endedThere(dump)) << "the run no longer ends there: " << dump["popups"];
        const auto [level, trophies, diamonds] = stored();
        if (std::string(c.where) == "the match after a wheel prize") {
            ASSERT_GT(wheel, 0) << "the bot's roll paid diamonds";
            EXPECT_EQ(level, 0);
            EXPECT_FLOAT_EQ(trophies, 40);
            EXPECT_FLOAT_EQ(diamonds, 700 + wheel);
        } else if (won) {
            EXPECT_EQ(level, 1);
            EXPECT_FLOAT_EQ(trophies, 40 + 2 * match["medalPoints"].get<float>());
            EXPECT_FLOAT_EQ(diamonds, 700 + match["totalPoints"].get<float>());
        } else {
            EXPECT_EQ(level, 0);
            EXPECT_FLOAT_EQ(trophies, 40);
            EXPECT_FLOAT_EQ(diamonds, 700);
        }
    }
}
