#include "platform/Files.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Files, WriteCreatesFoldersAndReadsBackEveryByte) {
    TempDir dir;
    const std::string path = dir / "a/b/c/存档.json";
    const char raw[] = "钻石=35\r\n第二行\0尾\n";
    const std::string text(raw, sizeof raw - 1);
    std::string error;
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, text, &error)) << error;
    EXPECT_EQ(platform::ReadTextFile(path), text);
    EXPECT_TRUE(platform::FileExists(path));
}

TEST(Files, OverwriteReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "a much longer first version"));
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "v2"));
    EXPECT_EQ(platform::ReadTextFile(path), "v2");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(Files, ReadDropsByteOrderMarkOnlyAtTheStart) {
    TempDir dir;
    WriteRaw(dir / "bom.txt", "\xEF\xBB\xBFkey,\xEF\xBB\xBFvalue");
    EXPECT_EQ(platform::ReadTextFile(dir / "bom.txt"), "key,\xEF\xBB\xBFvalue");
}

TEST(Files, ReadFailuresNameThePath) {
    TempDir dir;
    std::string error;
    EXPECT_EQ(platform::ReadTextFile(dir / "missing.txt", &error), std::nullopt);
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;

    fs::create_directory(dir / "folder");
    error.clear();
    EXPECT_EQ(platform::ReadTextFile(dir / "folder", &error), std::nullopt);
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(platform::FileExists(dir / "folder"));
}

// A file size limit makes the write fail half way, like a full disk would, even for root.
TEST(Files, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    TempDir dir;
    const std::string path = dir / "save.json";
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "old"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    tiny.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string error;
    const bool written = platform::WriteTextFileAtomic(path, std::string(1 << 20, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::ReadTextFile(path), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save.json"});
}

TEST(Files, FailedRenameOverAFolderRemovesTheTemporary) {
    TempDir dir;
    fs::create_directories(dir / "save.json/inner");
    std::string error;
    EXPECT_FALSE(platform::WriteTextFileAtomic(dir / "save.json", "new", &error));
    EXPECT_NE(error.find("save.json"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(dir / "save.json/inner"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save.json"});
}

TEST(Files, FileInTheWayOfAFolderFailsCleanly) {
    TempDir dir;
    WriteRaw(dir / "blocker", "x");
    std::string error;
    EXPECT_FALSE(platform::EnsureDirectory(dir / "blocker/sub", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(platform::WriteTextFileAtomic(dir / "blocker/sub/f.txt", "x"));
    EXPECT_TRUE(platform::EnsureDirectory(dir / "new/sub"));
    EXPECT_TRUE(platform::EnsureDirectory(dir / "new/sub"));  // already there
}

TEST(Files, RenameReplacesTheTargetAndReportsAMissingSource) {
    TempDir dir;
    WriteRaw(dir / "a", "A");
    WriteRaw(dir / "b", "B");
    EXPECT_TRUE(platform::RenameFile(dir / "a", dir / "b"));
    EXPECT_EQ(platform::ReadTextFile(dir / "b"), "A");
    EXPECT_FALSE(platform::FileExists(dir / "a"));
    std::string error;
    EXPECT_FALSE(platform::RenameFile(dir / "a", dir / "c", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
