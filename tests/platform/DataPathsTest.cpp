/*
 * Checks where the game keeps its files: how the default root follows from two environment values,
 * and how the other paths are derived from a root set by hand. The chosen root is global state.
 */
#include "platform/DataPaths.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct RootCase {
    const char* xdg;
    const char* home;
    const char* root;
};

TEST(DataPaths, DefaultRootFollowsTheXdgRule) {
    // An unset, empty or relative XDG value falls back to the home folder, and without a home to
    // the current folder. A trailing slash never doubles.
    const RootCase cases[] = {
        {"/x/share", "/home/a", "/x/share/runway-duel"},
        {"/x/share/", "/home/a", "/x/share/runway-duel"},
        {nullptr, "/home/a", "/home/a/.local/share/runway-duel"},
        {"", "/home/a/", "/home/a/.local/share/runway-duel"},
        {"relative/share", "/home/a", "/home/a/.local/share/runway-duel"},
        {nullptr, nullptr, "./.local/share/runway-duel"},
    };
    for (const RootCase& c : cases) {
        EXPECT_EQ(platform::DefaultDataRoot(c.xdg, c.home), c.root)
            << (c.xdg ? c.xdg : "(null)") << " " << (c.home ? c.home : "(null)");
    }
}

class DataPathsRoot : public ::testing::Test {
  protected:
    // An empty root drops the override, so later tests see the default again.
    void TearDown() override { platform::SetDataRoot(""); }
};

TEST_F(DataPathsRoot, EveryPathHangsOffTheChosenRoot) {
    platform::SetDataRoot("/data/app//");
    // Both trailing slashes are gone, so the paths below join cleanly.
    EXPECT_EQ(platform::DataRoot(), "/data/app");
    EXPECT_EQ(platform::ApplicationDataPath(), "/data/app/data");
    EXPECT_EQ(platform::PrefsPath(), "/data/app/prefs.json");
    EXPECT_EQ(platform::AnalyticsDir(), "/data/app/analytics");
    // Appended without a separator: the save file lies beside the data folder.
    EXPECT_EQ(platform::SaveFilePath(), "/data/app/dataJSONdata.json");
}

TEST_F(DataPathsRoot, EmptyRootRestoresTheDefaultRule) {
    platform::SetDataRoot("/elsewhere");
    platform::SetDataRoot("");
    EXPECT_EQ(platform::DataRoot(),
              platform::DefaultDataRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

}  // namespace
