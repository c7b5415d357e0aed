// The report's throwaway profiles: kept in this process's memory, never on the disk.
#include "platform/MemoryProfile.hpp"

#include <gtest/gtest.h>

#include "platform/DataLock.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/TempDir.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"
#include "platform/analytics/JsonLines.hpp"
#include "support/SyscallLog.hpp"

namespace {

// The profile is switched on and off for the whole process, so the fixture pairs the two calls
// around each test. Without the drop, later tests in the same process would still see the memory
// root.
class MemoryProfile : public testing::Test {
  protected:
    void SetUp() override { platform::UseMemoryProfile(); }
    void TearDown() override { platform::DropMemoryProfile(); }
};

TEST_F(MemoryProfile, TheProfilesFilesLiveInMemoryWithoutASyncOrRename) {
    EXPECT_EQ(platform::DataRoot(), platform::kMemoryProfileRoot);
    // Starts before the first write and is examined at the end, so it covers the preferences, the
    // save file, the event log and the folder lock together.
    syscall_log::Recording recording;

    platform::PreferenceStore prefs(platform::PrefsPath());
    prefs.SetInt("Level", 7);
    ASSERT_TRUE(prefs.Save());
    // A second store on the same path shows that the value came from the profile's file and not
    // from the first store's memory.
    platform::PreferenceStore again(platform::PrefsPath());
    ASSERT_TRUE(again.Load(platform::PrefsPath()));
    EXPECT_EQ(again.GetInt("Level"), 7);

    ASSERT_TRUE(platform::WriteTextFileAtomic(platform::SaveFilePath(), "{\"a\":1}"));
    EXPECT_EQ(platform::ReadTextFile(platform::SaveFilePath()), "{\"a\":1}");
    EXPECT_TRUE(platform::FileExists(platform::SaveFilePath()));
    // The stored text is 7 bytes, over the limit of 3, so the size rule holds in memory as well.
    EXPECT_EQ(platform::ReadBoundedFile(platform::SaveFilePath(), 3).status,
              platform::ReadStatus::TooLarge);
    EXPECT_EQ(platform::ReadBoundedFile(platform::DataRoot() + "/none", 100).status,
              platform::ReadStatus::Missing);

    const std::string log = platform::AnalyticsDir() + "/events.jsonl";
    ASSERT_TRUE(platform::JsonLines::Append(log, "{\"n\":1}"));
    ASSERT_TRUE(platform::JsonLines::Append(log, "{\"n\":2}"));
    EXPECT_EQ(platform::ReadTextFile(log), "{\"n\":1}\n{\"n\":2}\n");
    EXPECT_EQ(platform::EventAnalyticsClient::CheckDependencies(platform::AnalyticsDir()),
              platform::DependencyStatus::Available);
    EXPECT_EQ(platform::LockDataFolder(platform::DataRoot()).state, platform::DataLockState::Held);

    EXPECT_TRUE(recording.Events().empty()) << "a profile nobody keeps needs no disk sync";
    EXPECT_EQ(platform::WriteFailuresSoFar().count, 0u);
}

TEST_F(MemoryProfile, ADamagedFileIsKeptAsideInMemoryToo) {
    const std::string save = platform::SaveFilePath();
    ASSERT_TRUE(platform::WriteTextFileAtomic(save, "not json"));
    const auto aside = platform::KeepAside(save);
    ASSERT_TRUE(aside);
    EXPECT_NE(aside->find(".unreadable-"), std::string::npos) << *aside;
    // Keeping aside is a move: the old name is free again and the bytes are found under the
    // returned path.
    EXPECT_FALSE(platform::FileExists(save));
    EXPECT_EQ(platform::ReadTextFile(*aside), "not json");
}

TEST_F(MemoryProfile, FilesOutsideItsRootStillGoToTheDiskDurably) {
    TempDir dir;
    // The memory profile is still switched on here, so the path alone decides between memory and
    // disk.
    syscall_log::Recording recording;
    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "page.html", "<p>"));
    EXPECT_EQ(syscall_log::WriteNotDurable(recording.Events(), dir / "page.html"), "");
    EXPECT_TRUE(platform::FileExists(dir / "page.html"));
    EXPECT_FALSE(platform::memory_profile::Holds(dir / "page.html"));
}

TEST_F(MemoryProfile, DroppingItForgetsItsFilesAndTheRootGoesBack) {
    ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PrefsPath(), "{}"));
    platform::DropMemoryProfile();
    EXPECT_NE(platform::DataRoot(), platform::kMemoryProfileRoot);
    // The path is spelled from the constant because DataRoot() no longer points there.
    EXPECT_FALSE(platform::memory_profile::Holds(std::string(platform::kMemoryProfileRoot) + "/x"));
    // Needed before the last check: PrefsPath() follows the current root, so without this line it
    // would look at the ordinary data folder.
    platform::UseMemoryProfile();
    EXPECT_FALSE(platform::FileExists(platform::PrefsPath())) << "each profile starts empty";
}

}  // namespace
