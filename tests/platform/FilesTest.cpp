#include "platform/Files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/TempDir.hpp"
#include "support/SyscallLog.hpp"
#include "support/Unprivileged.hpp"

namespace fs = std::filesystem;

namespace {

// Goes around the code under test: it truncates and fills the file in place, so an existing file
// keeps its inode and a symlink is followed. It creates no folders and reports no failure. The
// stream closes at the end of the statement, so the bytes are readable on return.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Files, WriteCreatesFoldersAndReadsBackEveryByte) {
    TempDir dir;
    const std::string path = dir / "a/b/c/存档.json";
    // The \0 in the middle would end a string built from a plain pointer, so the length comes from
    // the array: sizeof raw - 1 leaves out only the terminator the compiler adds. A C string or a
    // line ending conversion on the way to disk would then show up as a difference.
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
    // The first version is the longer one on purpose. Written over in place without truncation,
    // the file would end up as "v2much longer first version".
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "a much longer first version"));
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "v2"));
    EXPECT_EQ(platform::ReadTextFile(path), "v2");
    // Comparing the whole listing catches a leftover temporary whatever its name is.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(Files, ReadDropsByteOrderMarkOnlyAtTheStart) {
    TempDir dir;
    // A hex escape swallows every hex digit that follows, so the text after each mark has to begin
    // with a letter beyond f, as k and v do.
    WriteRaw(dir / "bom.txt", "\xEF\xBB\xBFkey,\xEF\xBB\xBFvalue");
    EXPECT_EQ(platform::ReadTextFile(dir / "bom.txt"), "key,\xEF\xBB\xBFvalue");
}

TEST(Files, ReadFailuresNameThePath) {
    TempDir dir;
    std::string error;
    // A failed read is an empty optional, which keeps it apart from an empty file.
    EXPECT_EQ(platform::ReadTextFile(dir / "missing.txt", &error), std::nullopt);
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;

    fs::create_directory(dir / "folder");
    // Cleared so that the next check sees only what the second call wrote.
    error.clear();
    // Linux lets a folder be opened for reading and fails only the read itself, so a successful
    // open does not prove there is a file.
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
    // Copied from the saved limits so that the hard limit stays as it was. Only the soft one is
    // lowered, and that can be raised again without privileges.
    rlimit tiny = saved;
    tiny.rlim_cur = 4096;
    // By default SIGXFSZ kills the process. Ignored, it lets the write past the limit return an
    // error that the code under test can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string error;
    // 1 << 20 is 1048576 bytes against a limit of 4096, so the file can take a first part before
    // writing fails.
    const bool written = platform::WriteTextFileAtomic(path, std::string(1 << 20, 'x'), &error);
    // Limit and handler go back before the first EXPECT, as reading, reporting and later tests
    // share the same process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::ReadTextFile(path), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save.json"});
}

TEST(Files, FailedRenameOverAFolderRemovesTheTemporary) {
    TempDir dir;
    // The folder is not empty, so neither renaming a file over it nor removing an empty folder
    // could clear the way. The inner folder later shows that nothing was deleted.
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
    // A path cannot lead through a regular file, so creating the folder fails at "blocker", and
    // the write below, which needs the same folder, has to fail with it.
    EXPECT_FALSE(platform::EnsureDirectory(dir / "blocker/sub", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(platform::WriteTextFileAtomic(dir / "blocker/sub/f.txt", "x"));
    EXPECT_TRUE(platform::EnsureDirectory(dir / "new/sub"));
    EXPECT_TRUE(platform::EnsureDirectory(dir / "new/sub"));  // already there
}

// Crafted files at the read path. None of them may block or be taken for content.
TEST(Files, BoundedReadAcceptsOnlyRegularFilesWithinTheLimit) {
    using platform::ReadStatus;
    // As a constant expression it can be used in the lambdas below without being captured.
    constexpr std::size_t kLimit = 100;
    TempDir dir;
    struct Case {
        // Serves both as the file name and as the text the error message must contain. The cases
        // share one folder, so names must differ.
        const char* name;
        std::function<void(const std::string&)> make;
        ReadStatus status;
    };
    // The limit is inclusive: 100 bytes pass, 101 do not. A FIFO without a writer would block a
    // plain open, and /dev/zero never reaches an end. /proc/self/mem counts as a regular file, but
    // nothing is mapped at address 0, so there the read fails rather than the type check. The loop
    // already fails when the path is resolved.
    const Case cases[] = {
        {"at-limit", [](const std::string& p) { WriteRaw(p, std::string(kLimit, 'a')); },
         ReadStatus::Ok},
        {"link-to-file",
         [&](const std::string& p) {
             // The link's target is relative, so it is looked up in the folder that holds the
             // link, where this file is put.
             WriteRaw(dir / "real", "x");
             fs::create_symlink("real", p);
         },
         ReadStatus::Ok},
        {"missing", [](const std::string&) {}, ReadStatus::Missing},
        {"dangling", [](const std::string& p) { fs::create_symlink("nowhere", p); },
         ReadStatus::Missing},
        {"over-limit", [](const std::string& p) { WriteRaw(p, std::string(kLimit + 1, 'a')); },
         ReadStatus::TooLarge},
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, ReadStatus::NotRegular},
        {"endless-device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         ReadStatus::NotRegular},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, ReadStatus::NotRegular},
        {"loop", [](const std::string& p) { fs::create_symlink(p, p); }, ReadStatus::Failed},
        {"io-error", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
         ReadStatus::Failed},
    };
    for (const auto& c : cases) {
        const std::string path = dir / c.name;
        c.make(path);
        const platform::FileRead read = platform::ReadBoundedFile(path, kLimit);
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.error;
        if (c.status == ReadStatus::Ok) {
            EXPECT_TRUE(read.error.empty()) << c.name;
        } else {
            // A refused read hands over no partial text: 101 bytes over a limit of 100 give
            // nothing, not the first 100.
            EXPECT_TRUE(read.text.empty()) << c.name;
            EXPECT_NE(read.error.find(c.name), std::string::npos) << read.error;
        }
    }
}

// Root reads every file whatever its mode: the read runs as an ordinary user.
TEST(Files, BoundedReadReportsAFileWithoutReadPermission) {
    TempDir dir;
    const std::string path = dir / "locked";
    WriteRaw(path, "secret");
    fs::permissions(path, fs::perms::owner_write);
    EXPECT_TRUE(WithoutRoot(dir.Path(), [&] {
        const platform::FileRead read = platform::ReadBoundedFile(path, 100);
        return read.status == platform::ReadStatus::Failed && read.text.empty() &&
               read.error.find("locked") != std::string::npos;
    }));
    // The same user can read it once it may.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_TRUE(WithoutRoot(dir.Path(), [&] {
        return platform::ReadBoundedFile(path, 100).status == platform::ReadStatus::Ok;
    }));
}

mode_t ModeOf(const std::string& path) {
    // Zeroed so that a failed stat gives mode 0, which equals none of the modes expected here.
    struct stat st {};
    stat(path.c_str(), &st);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    return st.st_mode & 07777;
}

TEST(Files, WriteKeepsTheModeBitsOfTheFileItReplaces) {
    TempDir dir;
    // 0444 shows that a file without write permission can still be replaced, which a write in
    // place could not do for an ordinary user. The name holds the mode in decimal, so 0600 becomes
    // "mode-384".
    for (const mode_t mode : {0600, 0640, 0604, 0444, 0755}) {
        const std::string path = dir / ("mode-" + std::to_string(mode));
        WriteRaw(path, "old");
        // The mode is set after the raw write, which 0444 could refuse, and chmod ignores the
        // umask, so the file has exactly these bits.
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(platform::WriteTextFileAtomic(path, "new", &error)) << error;
        EXPECT_EQ(ModeOf(path), mode) << path;
        EXPECT_EQ(platform::ReadTextFile(path), "new");
    }
    // A new file follows the umask like any other program's.
    const mode_t previous = umask(027);
    // Created with 0666, the file loses group write and everything for others under umask 027:
    // 0666 & ~027 is 0640.
    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "fresh", "x"));
    umask(previous);
    EXPECT_EQ(ModeOf(dir / "fresh"), 0640u);
}

// A rename onto a symlink replaces the link itself, so the links have to be followed first and the
// new file put where the chain ends. Here prefs.json leads to hop and from there to
// elsewhere/prefs.json.
TEST(Files, WriteGoesThroughSymlinksToTheirTarget) {
    TempDir dir;
    fs::create_directories(dir / "elsewhere");
    WriteRaw(dir / "elsewhere/prefs.json", "old");
    fs::create_symlink("elsewhere/prefs.json", dir / "hop");     // relative
    fs::create_symlink(dir / "hop", dir / "prefs.json");         // absolute, to a link
    fs::create_symlink("elsewhere/new.json", dir / "dangling");  // target not there yet
    std::string error;
    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "prefs.json", "new", &error)) << error;
    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "dangling", "made", &error)) << error;

    EXPECT_TRUE(fs::is_symlink(dir / "prefs.json"));
    EXPECT_TRUE(fs::is_symlink(dir / "hop"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(platform::ReadTextFile(dir / "elsewhere/prefs.json"), "new");
    EXPECT_EQ(platform::ReadTextFile(dir / "elsewhere/new.json"), "made");

    // A link to itself has no end to write to. The write must give up with an error and leave the
    // link in place.
    fs::create_symlink(dir / "loop", dir / "loop");
    EXPECT_FALSE(platform::WriteTextFileAtomic(dir / "loop", "x", &error));
    EXPECT_NE(error.find("loop"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "loop"));
}

TEST(Files, WriteLeavesSomethingOtherThanAFileAlone) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::string error;
    // Opening the FIFO for writing could block without a reader, and renaming over it would
    // destroy it, so the type has to be found out first.
    EXPECT_FALSE(platform::WriteTextFileAtomic(dir / "fifo", "x", &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"fifo"});
}

// What the kernel was asked to do, not what the code says it did: the new file is synced
// before it is renamed into place, and its folder after the rename, for every kind of
// target. A symlinked target is replaced in its own folder, which is the one to sync.
TEST(Files, WriteSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> before;
        std::string written;  // relative to the folder
        std::string target;   // where the bytes must end up
    };
    const std::vector<Case> cases = {
        {"a new file", [](const TempDir&) {}, "prefs.json", "prefs.json"},
        {"a file replaced", [](const TempDir& d) { WriteRaw(d / "prefs.json", "old"); },
         "prefs.json", "prefs.json"},
        {"a file replaced by a longer one",
         [](const TempDir& d) { WriteRaw(d / "prefs.json", "o"); }, "prefs.json", "prefs.json"},
        {"through a symlink into another folder",
         [](const TempDir& d) {
             fs::create_directories(d.Path() / "elsewhere");
             WriteRaw(d / "elsewhere/real.json", "old");
             fs::create_symlink("elsewhere/real.json", d.Path() / "prefs.json");
         },
         "prefs.json", "elsewhere/real.json"},
        {"in folders made for it", [](const TempDir&) {}, "a/b/save.json", "a/b/save.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.before(dir);
        syscall_log::Recording calls;
        std::string error;
        ASSERT_TRUE(platform::WriteTextFileAtomic(dir / c.written, "new bytes", &error)) << error;
        EXPECT_EQ(platform::ReadTextFile(dir / c.target), "new bytes");
        EXPECT_EQ(syscall_log::WriteNotDurable(calls.Events(), dir / c.target), "");
    }
}

// The disk gives up on the file's sync: nothing is renamed into place, the old file stays,
// the temporary goes and the failure names the path and counts for the exit.
TEST(Files, AFileSyncThatFailsKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir / "save.json";
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "old"));
    const auto failuresBefore = platform::WriteFailuresSoFar().count;
    syscall_log::Recording calls;
    calls.FailSyncs(syscall_log::Event::Kind::FileSync, EIO);
    std::string error;
    EXPECT_FALSE(platform::WriteTextFileAtomic(path, "new", &error));
    EXPECT_NE(error.find("save.json"), std::string::npos) << error;
    EXPECT_EQ(platform::ReadTextFile(path), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save.json"});
    for (const auto& e : calls.Events())
        EXPECT_NE(e.kind, syscall_log::Event::Kind::Rename) << "renamed " << e.path;
    EXPECT_EQ(platform::WriteFailuresSoFar().count, failuresBefore + 1);
}

// The disk gives up on the folder's sync after the rename: the bytes are in place, but
// their name is not durable. That counts as a failed write, and the same bytes written
// again are not taken for durable ones: the folder is synced again.
TEST(Files, AFolderSyncThatFailsCountsAsAFailedWrite) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    const auto failuresBefore = platform::WriteFailuresSoFar().count;
    {
        syscall_log::Recording calls;
        calls.FailSyncs(syscall_log::Event::Kind::FolderSync, EIO);
        EXPECT_TRUE(platform::WriteTextFileAtomic(path, "level=7"));
    }
    EXPECT_EQ(platform::ReadTextFile(path), "level=7");
    const platform::WriteFailures failures = platform::WriteFailuresSoFar();
    EXPECT_EQ(failures.count, failuresBefore + 1);
    EXPECT_NE(failures.last.find(dir.Path().string()), std::string::npos) << failures.last;

    syscall_log::Recording calls;
    ASSERT_TRUE(platform::WriteTextFileAtomic(path, "level=7"));
    EXPECT_EQ(calls.FolderSyncs(dir.Path()), 1);
    EXPECT_EQ(platform::WriteFailuresSoFar().count, failuresBefore + 1);
}

// A folder made for a file is an entry of its parent: that entry must reach the disk too,
// or the file is lost with the folder it is in.
TEST(Files, FoldersMadeForAWriteAreSyncedInTheirParents) {
    TempDir dir;
    syscall_log::Recording calls;
    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "a/b/save.json", "x"));
    EXPECT_GE(calls.FolderSyncs(dir.Path()), 1) << "the entry of a";
    EXPECT_GE(calls.FolderSyncs(dir.Path() / "a"), 1) << "the entry of b";
    EXPECT_EQ(syscall_log::WriteNotDurable(calls.Events(), dir / "a/b/save.json"), "");
}

// A child that has exited: its pid is certainly not running any more.
long DeadPid() {
    const pid_t child = fork();
    // _exit skips exit handlers and stream flushing, which would otherwise repeat the test
    // program's own output from the child.
    if (child == 0) _exit(0);
    // Until it is waited for, an exited child remains as a zombie and its pid still counts as
    // existing.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(Files, StaleTemporariesOfKilledWritesGoAndEverythingElseStays) {
    TempDir dir;
    const std::string dead = std::to_string(DeadPid());
    // The parent serves as another process that is alive.
    const std::string running = std::to_string(static_cast<long>(getppid()));
    const std::string self = std::to_string(static_cast<long>(getpid()));
    // The flag says whether the file must go. A malformed name is removed under the current scheme
    // but kept under the older one, and another file's temporaries stay even when their writer is
    // dead.
    const std::vector<std::pair<std::string, bool>> files = {
        {"prefs.json", false},
        {"prefs.json.rd-tmp-" + dead + "-0", true},
        {"prefs.json.rd-tmp-" + dead + "-17", true},
        {"prefs.json.rd-tmp-" + self + "-3", true},  // an earlier run with our pid
        {"prefs.json.rd-tmp-garbage", true},
        {"prefs.json.rd-tmp-" + running + "-0", false},  // a live writer's
        {"prefs.json.tmp", false},
        // Named as builds before the current scheme named them.
        {"prefs.json.tmp." + dead + ".0", true},
        {"prefs.json.tmp." + running + ".2", false},
        {"prefs.json.tmp.1.x", false},
        {"prefs.json.tmp.12", false},
        {"prefs.json.unreadable-20260101T000000Z", false},
        {"other.json.rd-tmp-" + dead + "-0", false},
    };
    for (const auto& [name, stale] : files) WriteRaw(dir / name, "x");
    // Has the name of a stale temporary but is a folder, so it must survive and not be counted.
    fs::create_directory(dir / ("prefs.json.rd-tmp-" + dead + "-9"));

    // Five entries above are marked true. The loop below then checks each name, as the right count
    // could still come from the wrong files.
    EXPECT_EQ(platform::RemoveStaleTemporaries(dir / "prefs.json"), 5);
    for (const auto& [name, stale] : files) EXPECT_EQ(fs::exists(dir / name), !stale) << name;
    EXPECT_TRUE(fs::is_directory(dir / ("prefs.json.rd-tmp-" + dead + "-9")));
}

// While writing, our own pid's temporaries may be another thread's write in progress.
TEST(Files, WriteRemovesOnlyTheTemporariesOfProcessesThatAreGone) {
    TempDir dir;
    const std::string dead = "save.json.rd-tmp-" + std::to_string(DeadPid()) + "-0";
    const std::string running = "save.json.rd-tmp-" + std::to_string(getppid()) + "-0";
    const std::string own = "save.json.rd-tmp-" + std::to_string(getpid()) + "-999";
    for (const auto& name : {dead, running, own}) WriteRaw(dir / name, "x");
    // Nothing here calls RemoveStaleTemporaries, so the write itself has to clear the dead
    // process's file.
    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "save.json", "new"));
    EXPECT_FALSE(fs::exists(dir / dead));
    EXPECT_TRUE(fs::exists(dir / running));
    EXPECT_TRUE(fs::exists(dir / own));
}

TEST(Files, KeepAsideNeverReplacesAnEarlierKeptCopy) {
    TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_symlink("real/save.json", dir / "save.json");
    std::vector<std::string> kept;
    for (const char* content : {"first", "second", "third"}) {
        WriteRaw(dir / "real/save.json", content);
        std::string error;
        syscall_log::Recording calls;
        const auto aside = platform::KeepAside(dir / "save.json", &error);
        ASSERT_TRUE(aside) << error;
        EXPECT_EQ(syscall_log::RenameNotDurable(calls.Events(), *aside), "");
        EXPECT_EQ(platform::ReadTextFile(*aside), content);
        EXPECT_EQ(fs::path(*aside).parent_path(), dir.Path() / "real");
        EXPECT_EQ(fs::path(*aside).filename().string().rfind("save.json.unreadable-", 0), 0u)
            << *aside;
        kept.push_back(*aside);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "save.json"));
    EXPECT_FALSE(fs::exists(dir / "real/save.json"));
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    EXPECT_NE(kept[0], kept[2]);

    std::string error;
    EXPECT_FALSE(platform::KeepAside(dir / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

// A replacement exists beside the old file until the rename, so the two have different inode
// numbers. A failed stat gives 0.
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

void SetMtime(const std::string& path, time_t seconds) {
    // The first entry is the access time, the second the modification time.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Writing the bytes a file already holds is skipped only while it is the very file we
// wrote: whatever else touched it since, the next write puts our bytes back.
TEST(Files, RewriteOfTheSameBytesIsSkippedOnlyWhileNobodyTouchedTheFile) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> meanwhile;
        bool skipped;
    };
    const std::vector<Case> cases = {
        {"left alone", [](const std::string&) {}, true},
        {"edited in place", [](const std::string& p) { WriteRaw(p, "edited by hand"); }, false},
        {"edited in place, same size",
         [](const std::string& p) {
             WriteRaw(p, "level=8");
             SetMtime(p, 946684800);
         },
         false},
        {"touched", [](const std::string& p) { SetMtime(p, 946684800); }, false},
        {"truncated", [](const std::string& p) { ASSERT_EQ(truncate(p.c_str(), 0), 0); }, false},
        {"removed", [](const std::string& p) { fs::remove(p); }, false},
        {"replaced",
         [](const std::string& p) {
             WriteRaw(p + ".other", "level=9");
             fs::rename(p + ".other", p);
         },
         false},
        {"moved aside", [](const std::string& p) { ASSERT_TRUE(platform::KeepAside(p)); }, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir / "prefs.json";
        ASSERT_TRUE(platform::WriteTextFileAtomic(path, "level=7")) << c.what;
        const ino_t written = InodeOf(path);
        c.meanwhile(path);
        syscall_log::Recording calls;
        std::string error;
        ASSERT_TRUE(platform::WriteTextFileAtomic(path, "level=7", &error)) << c.what << error;
        EXPECT_EQ(platform::ReadTextFile(path), "level=7") << c.what;
        if (c.skipped) {
            EXPECT_EQ(InodeOf(path), written) << c.what;
            EXPECT_TRUE(calls.Events().empty()) << c.what << ": the disk was asked for something";
        } else {
            EXPECT_EQ(syscall_log::WriteNotDurable(calls.Events(), path), "") << c.what;
        }
    }
}

// The bytes already in place are not written again, but while their rename is not
// durable yet (another thread's batch still holds the folder's sync) the rewrite syncs
// the folder itself: it returns with the file on the disk, like any write.
TEST(Files, ASkippedRewriteStillSyncsAFolderThatIsNotSyncedYet) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    std::promise<void> written, done;
    std::thread other([&] {
        platform::FolderSyncBatch batch;
        EXPECT_TRUE(platform::WriteTextFileAtomic(path, "level=7"));
        written.set_value();
        done.get_future().wait();
    });
    written.get_future().wait();
    {
        syscall_log::Recording calls;
        ASSERT_TRUE(platform::WriteTextFileAtomic(path, "level=7"));
        EXPECT_EQ(calls.FolderSyncs(dir.Path()), 1);
        for (const auto& e : calls.Events())
            EXPECT_EQ(e.kind, syscall_log::Event::Kind::FolderSync) << "written again: " << e.path;
    }
    done.set_value();
    other.join();
}

// Writes made inside a batch sync their folders when the batch closes, once a folder,
// and not before: until then only the files themselves are on the disk. An inner batch
// waits for the outer one, and a write after the batch syncs at once again.
TEST(Files, ABatchSyncsEachFolderOnceWhenItCloses) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool nested;
        std::uint64_t syncs;
    };
    const std::vector<Case> cases = {
        {"two files in one folder", {"prefs.json", "save.json"}, false, 1},
        {"the same file twice", {"prefs.json", "prefs.json"}, false, 1},
        {"two folders", {"a/prefs.json", "b/save.json", "a/more.json"}, false, 2},
        {"an inner batch joins the outer", {"prefs.json", "save.json"}, true, 1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const std::string& f : c.files)
            fs::create_directories(fs::path(dir / f).parent_path());
        std::set<fs::path> folders;
        for (const std::string& f : c.files) folders.insert(fs::path(dir / f).parent_path());
        syscall_log::Recording calls;
        const auto syncs = [&] {
            int n = 0;
            for (const fs::path& folder : folders) n += calls.FolderSyncs(folder);
            return n;
        };
        {
            platform::FolderSyncBatch batch;
            {
                std::optional<platform::FolderSyncBatch> inner;
                if (c.nested) inner.emplace();
                for (const std::string& f : c.files)
                    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / f, f)) << c.what;
            }
            EXPECT_EQ(syncs(), 0) << c.what;
        }
        for (const fs::path& folder : folders)
            EXPECT_EQ(calls.FolderSyncs(folder), 1) << c.what << ": " << folder;
        EXPECT_EQ(syncs(), c.syncs) << c.what;
        for (const std::string& f : c.files) {
            EXPECT_EQ(platform::ReadTextFile(dir / f), f) << c.what;
            EXPECT_EQ(syscall_log::WriteNotDurable(calls.Events(), dir / f), "") << c.what;
        }
        ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "after.json", "x"));
        EXPECT_EQ(syscall_log::WriteNotDurable(calls.Events(), dir / "after.json"), "") << c.what;
    }
}

}  // namespace
