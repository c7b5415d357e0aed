#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// What the program really asked of the kernel to make files durable. A program linked
// with SyscallLog.cpp has its own fsync, fdatasync, rename, renameat and renameat2: they
// note each call while a Recording is open and then pass it on to the C library's. Every
// caller in the process goes through them, the game's code as much as the standard
// library's, so what a test reads is what happened, not what the code says it did.
namespace syscall_log {

struct Event {
    enum class Kind { FileSync, FolderSync, Rename };
    Kind kind = Kind::FileSync;
    bool ok = false;                // the call succeeded
    std::filesystem::path path;     // the synced descriptor's file, or the rename's source
    std::filesystem::path to;       // the rename's destination
    ino_t inode = 0;                // the synced file's inode and size at the sync
    off_t size = 0;
};

// Notes the calls of every thread while it lives, and can fail them. One at a time.
class Recording {
  public:
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // From now on every sync of this kind is made and then reported failed with `err`,
    // as a disk that gave up would.
    void FailSyncs(Event::Kind kind, int err);

    // The calls so far, in the order they were made.
    std::vector<Event> Events() const;
    // The successful syncs of `folder` so far.
    int FolderSyncs(const std::filesystem::path& folder) const;
};

// The folder syncs of every folder so far, for the benchmarks.
int FolderSyncsOfAnyFolder(const std::vector<Event>& events);

// Why the events do not show a durable rename into `to`, or "" when they do: the last
// rename to it succeeded and its folder was synced after it.
std::string RenameNotDurable(const std::vector<Event>& events, const std::filesystem::path& to);

// Why the events do not show `target`'s present file written durably, or "" when they
// do: the file now at `target` (same inode and size) was synced before the rename that
// put it there, and the folder after it.
std::string WriteNotDurable(const std::vector<Event>& events, const std::filesystem::path& target);

}  // namespace syscall_log
