#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whole-file I/O. Paths are UTF-8 on every platform we build for. Every function
// reports a failure through its result and, when `error` is given, a message naming the
// path; none of them throws. Bytes pass through unchanged (a PNG is as welcome as text).

// How a bounded read ended.
enum class ReadStatus {
    Ok,
    Missing,     // nothing at the path
    NotRegular,  // a folder, FIFO, device or socket: never read, it could block for ever
    TooLarge,    // more bytes than the caller allows
    Failed,      // opening or reading failed: permissions, an I/O error, a symlink loop
};

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string text;   // the bytes, with a leading UTF-8 byte order mark removed
    std::string error;  // names the path; empty when Ok
};

// Files nobody should read whole into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Reads a regular file of at most `maxBytes` bytes. Opening never waits on a FIFO or a
// device, and a file that grows while read is cut off at the limit and reported.
FileRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);

// ReadBoundedFile with kMaxFileBytes; nullopt for every status but Ok.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        std::string* error = nullptr);

// Writes a temporary file beside the target, flushes it to the disk, renames it over the
// target and syncs the folder, so a crash leaves either the old or the new file and never
// half of one. A symlink at `path` is followed and its target replaced; the temporary
// file is created exclusively with the target's mode bits. Missing parent folders are
// created. Something other than a regular file at the target is left alone and reported.
// Temporaries that killed writes of other processes left beside the target are removed
// at its first write of the run. Bytes this process last wrote at the target, to a file
// nobody has touched since, are on the disk already and are not written again.
// On failure the old file is untouched and the temporary file is gone. A folder sync the
// disk fails (an I/O error, a full disk) comes after the rename: it is logged and counted
// among WriteFailuresSoFar, and the write still returns true, its bytes in place.
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr);

// Holds back the folder syncs of the atomic writes this thread makes while it lives and
// then syncs each of their folders once, so files saved together in one folder wait for
// the disk once more instead of once more each. Every file is still flushed and renamed
// before its write returns, so each stays whole; they are all durable once the batch is
// gone. A batch opened inside another one joins it.
class FolderSyncBatch {
  public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

    // Notes `folder` for the open batch of this thread; false when there is none.
    static bool Defer(const std::filesystem::path& folder);

  private:
    bool outermost_ = false;
    std::vector<std::filesystem::path> folders_;
};

// The writes of this process that failed: the atomic writes above, and whatever else
// its owner could not store (an appended line, a save refused so as not to write over a
// file that could not be read). The game ends with status 1 when one failed while it ran.
struct WriteFailures {
    std::uint64_t count = 0;
    std::string last;  // the last one's message, naming the path
};
WriteFailures WriteFailuresSoFar();
// Counts a failed write that did not go through WriteTextFileAtomic.
void NoteWriteFailure(const std::string& message);

// Removes temporary files that killed writes of `path` left beside its target. Those of
// a running process are kept, as it may still rename one; those with our own pid are
// taken for an earlier run's, so call this at start, not while writing `path` elsewhere.
// Only the first call for a target in a run looks, unless a write of it looked already:
// later ones could find only what a run killed since left, and the next start removes
// that. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Moves a file we cannot use under a name of its own beside it,
// "<name>.unreadable-<UTC time>" with "-2", "-3"... when that is taken, so no earlier
// kept copy is ever replaced. A symlink is followed: its target is kept. Returns the
// new path.
std::optional<std::string> KeepAside(const std::filesystem::path& path,
                                     std::string* error = nullptr);

// True for an existing regular file (a folder of that name does not count).
bool FileExists(const std::filesystem::path& path);

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace platform
