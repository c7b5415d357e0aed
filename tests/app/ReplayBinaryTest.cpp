// Recording a run with --record and playing it back with --replay, through the shipped
// binary: the replay ends in the recorded run's state, byte for byte, and a recording the
// game cannot play as it was made is refused with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ReplayBinary : public testing::Test {
  protected:
    GameProcess::Outcome Run(const std::vector<std::string>& args) {
        return GameProcess::Run(args, logs.Path());
    }
    // A fresh data folder for each run.
    std::string Folder(const std::string& name) const { return (dir.Path() / name).string(); }

    TempDir logs;
    TempDir dir;
};

// The bot's three matches (the wheel, the fitting room, the end screens) recorded
// headless from a profile played before, and replayed without a bot in an empty folder:
// the same state dump, the same progress files and the bot's lines printed again.
TEST_F(ReplayBinary, AReplayedBotRunEndsInTheRecordedState) {
    const std::string recording = Folder("run.replay");
    const std::string startingPrefs =
        "{\"int\":{\"Level\":6,\"排名\":90000},\"float\":{\"钻石\":4321.0},"
        "\"string\":{\"名字\":\"Zoë\"}}";
    WriteFile(fs::path(Folder("recorded")) / "prefs.json", startingPrefs);
    const GameProcess::Outcome recorded =
        Run({"--headless", "--autoplay", "3", "--bot", "random", "--seed", "11", "--data-dir",
             Folder("recorded"), "--record", recording, "--dump-state", Folder("recorded.json")});
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.err;
    const GameProcess::Outcome replayed =
        Run({"--headless", "--replay", recording, "--data-dir", Folder("replayed"),
             "--dump-state", Folder("replayed.json")});
    ASSERT_TRUE(replayed.exited && replayed.status == 0) << replayed.err;

    const std::string state = ReadFile(Folder("recorded.json"));
    ASSERT_NE(state.find("\"lastMatch\""), std::string::npos) << "three matches were played";
    ASSERT_NE(state.find("\"playerName\": \"Zoë\""), std::string::npos)
        << "the run played on from its starting profile";
    EXPECT_EQ(ReadFile(Folder("replayed.json")), state);
    for (const char* file : {"prefs.json", "dataJSONdata.json"})
        EXPECT_EQ(ReadFile(fs::path(Folder("replayed")) / file),
                  ReadFile(fs::path(Folder("recorded")) / file))
            << file;
    EXPECT_EQ(replayed.out, recorded.out) << "the bot's lines, a match each";
}

// A run recorded to a screenshot, its bot playing a match, and its replay to a screenshot
// at the same moment: the same picture, byte for byte, and the same state. An earlier
// moment of the replay is the picture a run of the same seed takes then.
TEST_F(ReplayBinary, AReplayedScreenshotIsTheRecordedRunsPicture) {
    const std::string recording = Folder("shot.replay");
    const std::vector<std::string> run = {"--autoplay", "1",    "--bot",  "random",
                                          "--seed",     "21",   "--size", "270x480"};
    auto with = [&](std::vector<std::string> args, const std::string& folder) {
        args.insert(args.begin(), run.begin(), run.end());
        args.insert(args.end(), {"--data-dir", Folder(folder)});
        return args;
    };
    GameProcess::Outcome recorded =
        Run(with({"--screenshot", Folder("recorded.png"), "--after", "40", "--record", recording,
                  "--dump-state", Folder("recorded.json")},
                 "recorded"));
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.err;
    GameProcess::Outcome earlier =
        Run(with({"--screenshot", Folder("earlier.png"), "--after", "12"}, "earlier"));
    ASSERT_TRUE(earlier.exited && earlier.status == 0) << earlier.err;
    for (const char* after : {"40", "12"}) {
        SCOPED_TRACE(after);
        const std::string name = std::string("replayed-") + after;
        const GameProcess::Outcome replayed =
            Run({"--replay", recording, "--screenshot", Folder(name + ".png"), "--after", after,
                 "--data-dir", Folder(name), "--dump-state", Folder(name + ".json")});
        ASSERT_TRUE(replayed.exited && replayed.status == 0) << replayed.err;
        const std::string shot = ReadFile(Folder(name + ".png"));
        EXPECT_GT(shot.size(), 1000u);
        EXPECT_TRUE(shot == ReadFile(Folder(after == std::string("40") ? "recorded.png"
                                                                      : "earlier.png")))
            << "the picture at " << after << " s";
    }
    EXPECT_EQ(ReadFile(Folder("replayed-40.json")), ReadFile(Folder("recorded.json")));
    EXPECT_NE(ReadFile(Folder("replayed-12.png")), ReadFile(Folder("replayed-40.png")))
        << "two moments, two pictures";
}

// A run that plays in the system's language (no --lang, no language in its preferences)
// replays in that language on a machine set to another: in Arabic the screens are
// mirrored, and a tap recorded there would miss on an English screen.
TEST_F(ReplayBinary, AReplayKeepsTheLanguageTheRunPlayedIn) {
    const std::string recording = Folder("arabic.replay");
    const char* before = std::getenv("LANGUAGE");
    const std::string saved = before ? before : "";
    setenv("LANGUAGE", "ar", 1);
    const GameProcess::Outcome recorded =
        Run({"--headless", "--autoplay", "1", "--seed", "8", "--data-dir", Folder("recorded"),
             "--record", recording, "--dump-state", Folder("recorded.json")});
    setenv("LANGUAGE", "en", 1);
    const GameProcess::Outcome replayed =
        Run({"--headless", "--replay", recording, "--data-dir", Folder("replayed"), "--dump-state",
             Folder("replayed.json")});
    if (before) {
        setenv("LANGUAGE", saved.c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.err;
    ASSERT_TRUE(replayed.exited && replayed.status == 0) << replayed.err;
    EXPECT_NE(ReadFile(recording).find("\"lang\":\"ar\""), std::string::npos);
    EXPECT_EQ(ReadFile(Folder("replayed.json")), ReadFile(Folder("recorded.json")));
}

// What a replay cannot bring back: a server's answers, which arrive when they arrive. A
// run that asked a server (here a loopback port nobody listens on) says so as it writes
// its recording, and its replay says so before it plays.
TEST_F(ReplayBinary, ARunThatAskedAServerWarnsAtBothEnds) {
    std::string settings = ReadFile(fs::path(RD_SOURCE_ASSETS) / "settings.json");
    const std::string from = "\"remoteSettings\": {\"address\": \"\"";
    const std::size_t at = settings.find(from);
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, from.size(), "\"remoteSettings\": {\"address\": \"http://127.0.0.1:9\"");
    const fs::path settingsFile = dir.Path() / "settings.json";
    WriteFile(settingsFile, settings);
    const std::string recording = Folder("asked.replay");
    const GameProcess::Outcome recorded =
        Run({"--headless", "--frames", "20", "--settings", settingsFile.string(), "--data-dir",
             Folder("recorded"), "--record", recording});
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.err;
    EXPECT_NE(recorded.err.find("network request(s); their answers are not in"),
              std::string::npos)
        << recorded.err;
    EXPECT_NE(ReadFile(recording).find("\"requests\":1"), std::string::npos);
    const GameProcess::Outcome replayed =
        Run({"--headless", "--replay", recording, "--settings", settingsFile.string(),
             "--data-dir", Folder("replayed")});
    ASSERT_TRUE(replayed.exited && replayed.status == 0) << replayed.err;
    EXPECT_NE(replayed.err.find("may not end as the recording did"), std::string::npos)
        << replayed.err;
}

// A recording that cannot be written fails the run, as every write the game owes does;
// the progress is saved all the same.
TEST_F(ReplayBinary, ARecordingThatCannotBeWrittenEndsTheRunWithStatusOne) {
    const fs::path folderInTheWay = dir.Path() / "in-the-way";
    fs::create_directories(folderInTheWay);
    const GameProcess::Outcome run =
        Run({"--headless", "--frames", "10", "--data-dir", Folder("profile"), "--record",
             folderInTheWay.string()});
    EXPECT_TRUE(run.exited && run.status == 1) << run.err;
    EXPECT_NE(run.err.find("cannot write the recording " + folderInTheWay.string()),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::exists(fs::path(Folder("profile")) / "prefs.json"));
}

// Each way a recording cannot be played as it was made: the run exits 1 before it
// plays, says why, and leaves the data folder it was given untouched.
TEST_F(ReplayBinary, ARecordingTheGameCannotPlayAsMadeIsRefusedWithTheReason) {
    const std::string recording = Folder("run.replay");
    const GameProcess::Outcome recorded =
        Run({"--headless", "--frames", "30", "--seed", "5", "--data-dir", Folder("recorded"),
             "--record", recording});
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.err;
    const std::string good = ReadFile(recording);
    const std::size_t headerEnd = good.find('\n') + 1;
    ASSERT_NE(good.find("\"version\":\"" RD_VERSION "\""), std::string::npos);

    // The same content but one byte of one file.
    const fs::path otherAssets = dir.Path() / "other-assets";
    fs::copy(RD_SOURCE_ASSETS, otherAssets, fs::copy_options::recursive);
    WriteFile(otherAssets / "rival-names.txt",
              ReadFile(otherAssets / "rival-names.txt") + "Zelda Newname\n");
    // A player's profile that is not the one the recording started from.
    WriteFile(dir.Path() / "played-on" / "prefs.json", "{\"int\":{\"Level\":3}}");

    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> extra;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"another version",
         replace("\"version\":\"" RD_VERSION "\"", "\"version\":\"0.0.9\""), {},
         "recorded by version 0.0.9 of the game; this is version " RD_VERSION},
        {"other content", good, {"--assets", otherAssets.string()}, "other content"},
        {"other settings", good, {"--settings", (otherAssets / "rival-names.txt").string()},
         "other deployment settings"},
        {"a data folder played on", good, {"--data-dir", (dir.Path() / "played-on").string()},
         "holds a prefs.json other than the one the replay started from"},
        {"garbage", "\x89PNG\r\n\x1a\n not a replay at all\n", {}, "not a replay of this game"},
        {"empty", "", {}, "empty"},
        {"cut in a line", good.substr(0, good.size() - 5), {}, "cut short"},
        {"cut at a line", good.substr(0, good.rfind('\n', good.size() - 2) + 1), {},
         "cut short: no end line"},
        {"header alone", good.substr(0, headerEnd), {}, "cut short"},
        {"a digest that does not match",
         replace("\"content\":\"", "\"content\":\"0"), {}, "not a digest"},
        {"an event past the end",
         good.substr(0, headerEnd) +
             "{\"step\":40,\"type\":\"KeyDown\",\"key\":13}\n"
             "{\"end\":30,\"events\":1,\"reports\":0,\"requests\":0}\n",
         {}, "the end comes before the last event"},
        {"an event count that is not the lines'",
         good.substr(0, headerEnd) + "{\"end\":30,\"events\":2,\"reports\":0,\"requests\":0}\n",
         {}, "count of events"},
        {"a screenshot past its end", good,
         {"--screenshot", (dir.Path() / "late.png").string(), "--after", "5"}, "past its end"},
        {"a bot's tap without a bot",
         good.substr(0, headerEnd) +
             "{\"step\":4,\"byTool\":true,\"type\":\"PointerDown\",\"x\":5,\"y\":5}\n"
             "{\"end\":30,\"events\":1,\"reports\":0,\"requests\":0}\n",
         {}, "no bot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.Path() / "refused.replay";
        WriteFile(file, c.text);
        std::vector<std::string> args = {"--headless", "--replay", file.string()};
        const bool ownFolder =
            std::find(c.extra.begin(), c.extra.end(), "--data-dir") != c.extra.end();
        const std::string untouched = Folder("untouched");
        if (!ownFolder) args.insert(args.end(), {"--data-dir", untouched});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const GameProcess::Outcome refused = Run(args);
        EXPECT_TRUE(refused.exited && refused.status == 1) << refused.err;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
        if (!ownFolder) {
            EXPECT_FALSE(fs::exists(untouched)) << "nothing written before refusing";
        }
    }
    EXPECT_EQ(ReadFile(dir.Path() / "played-on" / "prefs.json"), "{\"int\":{\"Level\":3}}");
}

}  // namespace
