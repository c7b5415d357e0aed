// --check-invariants on the shipped binary, as scripts/soak runs it: a clean run says how
// many frames and saves it held over and exits 0; a save file damaged behind its back
// while it plays is named with the frame it was found on, and the run ends there with
// status 1 (its exit save puts the file right again, so no failed write adds to that).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameProcess.hpp"
#include "platform/Files.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

class InvariantsBinary : public testing::Test {
  protected:
    std::vector<std::string> Args(const char* matches) const {
        return {"--headless",
                "--autoplay",
                matches,
                "--bot",
                "theme",
                "--seed",
                "4",
                "--quiet",
                "--data-dir",
                data.string(),
                "--check-invariants"};
    }

    TempDir logs;
    TempDir profile;
    fs::path data = profile.Path() / "profile";
    fs::path saveFile = data / "dataJSONdata.json";
};

}  // namespace

TEST_F(InvariantsBinary, ACleanRunCountsItsFramesAndSaves) {
    const auto r = GameProcess::Run(Args("2"), logs.Path());
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    long frames = 0;
    int saves = 0;
    char end = 0;
    // The one line a quiet clean run prints.
    ASSERT_EQ(
        std::sscanf(r.err.c_str(), "runway-duel: invariants held over %ld frames, %d saves read%c",
                    &frames, &saves, &end),
        3)
        << r.err;
    EXPECT_EQ(end, '\n');
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // Two matches are thousands of frames; each one ends in a save, and so does the exit.
    EXPECT_GT(frames, 2000);
    EXPECT_GE(saves, 3);
}

TEST_F(InvariantsBinary, ASaveFileDamagedMidRunEndsItWithTheFrameNamed) {
    // Far more matches than a loaded machine plays while the test damages the file (each
    // try may lose to a save of the game's own), so the run is still going when stopped.
    constexpr const char* kLongRun = "5000";
    GameProcess game(Args(kLongRun), logs.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitUntil([&] { return fs::exists(saveFile); }));
    const auto caught = [&] { return game.Err().find("invariant broken") != std::string::npos; };
    // Stopped, the game may be inside a save of its own, whose rename then puts a whole
    // file back over the damaged one: damage it again until a frame finds it.
    for (int attempt = 0; attempt < 10 && !caught(); ++attempt) {
        ASSERT_TRUE(game.StopAndWait());
        ASSERT_TRUE(platform::WriteTextFileAtomic(saveFile, R"({"部件":"not a list"})"));
        game.Signal(SIGCONT);
        game.WaitUntil(caught, std::chrono::seconds(2));
    }
    const auto r = game.Wait();
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 1) << r.err;
    long frame = 0;
    const std::size_t at = r.err.find("runway-duel: invariant broken at frame ");
    ASSERT_NE(at, std::string::npos) << r.err;
    ASSERT_EQ(std::sscanf(r.err.c_str() + at, "runway-duel: invariant broken at frame %ld", &frame),
              1);
    EXPECT_GT(frame, 0);
    // The invariant, then the file named among its values.
    const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
    EXPECT_NE(line.find(": save file parses after a save ("), std::string::npos) << line;
    EXPECT_NE(line.find(saveFile.string()), std::string::npos) << line;
    EXPECT_NE(r.err.find("runway-duel: invariants BROKEN over "), std::string::npos) << r.err;
    // It stopped there instead of playing its matches.
    EXPECT_LT(std::count(r.out.begin(), r.out.end(), '\n'), 5000) << r.out.substr(0, 2000);
    EXPECT_EQ(r.err.find("write(s) failed"), std::string::npos) << r.err;
}
