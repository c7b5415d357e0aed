// The shipped binary and its data folder: one game at a time on a folder, a write that
// fails while the game plays on, and an exit whose last save fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameProcess.hpp"
#include "platform/DataLock.hpp"
#include "platform/Files.hpp"
#include "platform/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace fs = std::filesystem;

namespace {

// Everything a program could tell changed in a folder: each entry's kind and mode, inode,
// size, modification time and bytes, the folder's own among them.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    const auto note = [&](const fs::path& path) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) return;
        std::string facts = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " +
                            std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
                            "." + std::to_string(st.st_mtim.tv_nsec);
        if (S_ISREG(st.st_mode)) facts += " " + platform::ReadTextFile(path).value_or("?");
        entries[fs::relative(path, root).string()] = facts;
    };
    note(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) note(entry.path());
    return entries;
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool PlayedAMatch(const GameProcess::Outcome& r) {
    return r.out.find("\"result\"") != std::string::npos;
}

class DataFolderBinary : public testing::Test {
  protected:
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", data.string()});
        return args;
    }
    GameProcess::Outcome Run(const std::vector<std::string>& args) {
        return GameProcess::Run(With(args), logs.Path());
    }
    // A game that plays on at the menu until it is stopped, once its first frame is done.
    void StartFirstGame(GameProcess& game) {
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.WaitUntil(
            [&] { return game.Err().find("first frame done") != std::string::npos; }))
            << game.Err();
    }

    TempDir logs;
    TempDir profile;
    fs::path data = profile.Path() / "profile";
    fs::path saveFile = data / "dataJSONdata.json";
    fs::path prefs = data / "prefs.json";
    const std::vector<std::string> oneMatch = {"--headless", "--autoplay", "1", "--seed", "3"};
    const std::vector<std::string> forever = {"--headless", "--frames", "1000000"};
};

// Two games on one folder would each write over what the other won. The second one says
// so and leaves: it plays nothing and changes nothing there, not even a time stamp.
TEST_F(DataFolderBinary, ASecondGameOnTheSameFolderSaysSoAndTouchesNothing) {
    GameProcess first(With(forever), logs.Path());
    StartFirstGame(first);
    // It keeps the folder, and writes nothing while stopped.
    ASSERT_TRUE(first.StopAndWait());
    const auto before = Snapshot(data);
    ASSERT_EQ(before.count(platform::kDataLockName), 1u);

    const auto second = Run(oneMatch);
    first.Signal(SIGCONT);
    EXPECT_TRUE(second.exited);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("data folder " + data.string() + " is in use"), std::string::npos)
        << second.err;
    EXPECT_FALSE(PlayedAMatch(second)) << second.out;
    EXPECT_EQ(Snapshot(data), before);

    first.Signal(SIGTERM);
    const auto end = first.Wait();
    EXPECT_EQ(end.status, 0) << end.err;
}

// The kernel lets go of a dead game's lock: the next game plays and keeps its progress.
TEST_F(DataFolderBinary, TheLockOfAKilledGameIsTakenOver) {
    {
        GameProcess killed(With(forever), logs.Path());
        StartFirstGame(killed);
        killed.Signal(SIGKILL);
        EXPECT_EQ(killed.Wait().signal, SIGKILL);
    }
    ASSERT_TRUE(fs::exists(data / platform::kDataLockName));
    const auto next = Run(oneMatch);
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(PlayedAMatch(next)) << next.out;
    EXPECT_TRUE(nlohmann::json::accept(platform::ReadTextFile(saveFile).value_or("")));
}

// A write that fails while the game plays on is logged, the game plays on, and the run
// still ends with status 1 and says why; what was in the way is left as it was.
TEST_F(DataFolderBinary, EveryFailedWriteEndsTheRunWithStatusOne) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string named;               // in the messages
        std::function<bool()> leftAlone;
    };
    const std::string analytics = (data / "analytics").string();
    const Case cases[] = {
        {"the save file is /dev/null", [&] { fs::create_symlink("/dev/null", saveFile); },
         saveFile.string(), [&] { return fs::read_symlink(saveFile) == "/dev/null"; }},
        {"a folder in place of the save file",
         [&] { fs::create_directories(saveFile / "inner"); }, saveFile.string(),
         [&] { return fs::is_directory(saveFile / "inner"); }},
        {"a file in place of the analytics folder",
         [&] { std::ofstream(analytics) << "not a folder"; }, analytics,
         [&] { return platform::ReadTextFile(analytics) == "not a folder"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        c.make();
        const auto r = Run(oneMatch);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(PlayedAMatch(r)) << r.out;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("failed in this run"), std::string::npos) << r.err;
        EXPECT_TRUE(c.leftAlone());
    }
    // And with nothing in the way, the same run is a success.
    fs::remove_all(data);
    const auto clean = Run(oneMatch);
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.err.find("failed in this run"), std::string::npos) << clean.err;
}

// A folder the player may not write in (root writes anywhere: the game runs as an
// ordinary user) keeps what it holds; the game plays and ends with status 1.
TEST_F(DataFolderBinary, AReadOnlyFolderKeepsItsFilesAndTheRunEndsWithStatusOne) {
    fs::create_directories(data);
    const std::string stored = R"({"int":{"Level":2}})";
    std::ofstream(prefs) << stored;
    const fs::path runLogs = profile.Path() / "logs";
    fs::create_directories(runLogs);
    const std::vector<std::string> args = With(oneMatch);
    std::string err;
    EXPECT_TRUE(WithoutRoot(profile.Path(), [&] {
        if (chmod(data.c_str(), 0555) != 0) return false;
        const auto r = GameProcess::Run(args, runLogs);
        return r.exited && r.status == 1 && PlayedAMatch(r) &&
               r.err.find(prefs.string()) != std::string::npos &&
               r.err.find("failed in this run") != std::string::npos;
    }));
    chmod(data.c_str(), 0755);
    EXPECT_EQ(platform::ReadTextFile(prefs), stored);
}

// The last save of the preferences fails (nothing can be created in /proc/self): the game
// says so once and ends with status 1, and its exit touches nothing already destroyed,
// which the sanitizer build would report.
TEST_F(DataFolderBinary, ALastSaveThatFailsEndsTheProcessCleanly) {
    const auto r = GameProcess::Run({"--headless", "--frames", "5", "--data-dir", "/proc/self"},
                                    logs.Path());
    EXPECT_TRUE(r.exited) << "ended by signal " << r.signal << "\n" << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Occurrences(r.err, "preferences not saved"), 1) << r.err;
    EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
}

}  // namespace
