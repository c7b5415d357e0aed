#include "platform/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/BrowserStorage.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryProfile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Temporary files of our writes are "<target name>.rd-tmp-<pid>-<n>", so a later start
// can tell them from anything else in the folder and know whose they were.
constexpr std::string_view kTempMarker = ".rd-tmp-";

// Linux gives up after 40 as well.
constexpr int kMaxLinkHops = 40;

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string Describe(const char* what, const fs::path& path, const std::string& reason) {
    return std::string(what) + " " + path.string() + ": " + reason;
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Unique among threads and processes writing into the same folder.
fs::path TemporaryPathFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = target;
    temp += std::string(kTempMarker) + std::to_string(static_cast<long>(getpid())) + "-" +
            std::to_string(counter.fetch_add(1));
    return temp;
}

fs::path FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// What this process last wrote at each of the few targets it writes again and again
// (the preferences and the save file, a match or more apart). A file that is still the
// one we flushed and renamed (same inode, size and mtime) already holds those bytes on
// the disk, so writing them again only costs the disk; anything else done to the file
// since (replaced, removed, edited, touched) and it is written as usual.
class WriteMemo {
  public:
    // Never destroyed: a write made while the process ends (a static destructor's, a
    // thread's) must not find it gone.
    static WriteMemo& Global() {
        static WriteMemo* memo = new WriteMemo;
        return *memo;
    }

    // True the first time for `target`: its folder is then looked through for stale
    // temporaries. Those of other runs appear only when a run is killed, and every start
    // removes them, so once per target and process is enough.
    bool FirstSweep(const std::string& target) {
        std::lock_guard<std::mutex> lock(mutex_);
        Entry& entry = At(target);
        return !std::exchange(entry.swept, true);
    }

    // Whether `now` (the target's lstat) is our last write of exactly `text`; then
    // `folderSynced` tells whether its rename is durable yet.
    bool Holds(const std::string& target, const struct stat& now, std::string_view text,
               bool& folderSynced) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& entry : entries_) {
            if (entry.target != target) continue;
            if (!entry.known || !SameFile(entry.written, now) || entry.text != text) return false;
            folderSynced = entry.folderSynced;
            return true;
        }
        return false;
    }

    // `written`: fstat of the file as flushed. Large files (screenshots) are not worth
    // keeping a copy of.
    void Remember(const std::string& target, const struct stat& written, std::string_view text,
                  const fs::path& folder) {
        std::lock_guard<std::mutex> lock(mutex_);
        Entry& entry = At(target);
        entry.known = text.size() <= kMaxRememberedBytes;
        entry.written = written;
        entry.text = entry.known ? std::string(text) : std::string();
        entry.folder = folder;
        entry.folderSynced = false;
    }

    void Forget(const std::string& target) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Entry& entry : entries_)
            if (entry.target == target) entry.known = false;
    }

    void FolderSynced(const fs::path& folder) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Entry& entry : entries_)
            if (entry.folder == folder) entry.folderSynced = true;
    }

  private:
    static constexpr std::size_t kMaxEntries = 8;
    static constexpr std::size_t kMaxRememberedBytes = std::size_t{64} << 10;

    struct Entry {
        std::string target;
        bool swept = false;
        bool known = false;  // the members below describe our last write
        struct stat written {};
        std::string text;
        fs::path folder;
        bool folderSynced = false;
    };

    // The entry of `target`, made the most recent; the oldest goes when the table is full.
    Entry& At(const std::string& target) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.target == target; });
        if (it == entries_.end()) {
            if (entries_.size() == kMaxEntries) entries_.erase(entries_.begin());
            entries_.push_back(Entry{});
            entries_.back().target = target;
        } else {
            std::rotate(it, it + 1, entries_.end());
        }
        return entries_.back();
    }

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Makes a rename itself durable. Some file systems refuse to sync a folder, which is no
// failure; a disk that gives up on it is one, counted like a failed write: the files are
// in place, but a crash could still lose their names.
void SyncDirectory(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool synced = fsync(fd) == 0;
    const int err = errno;
    close(fd);
    if (synced) {
        WriteMemo::Global().FolderSynced(folder);
    } else if (err == EIO || err == ENOSPC || err == EDQUOT) {
        const std::string message = Describe("cannot sync folder", folder, ErrnoText(err));
        LogError(message);
        NoteWriteFailure(message);
    }
}

thread_local FolderSyncBatch* t_batch = nullptr;

// Creates `folder` and its missing parents. A folder is an entry of its parent like a
// file, so each one made is synced in its parent: a file in it is only as durable as it.
bool MakeFolders(const fs::path& folder, std::string* error) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    if (!EnsureDirectory(folder, error)) return false;
    for (auto made = missing.rbegin(); made != missing.rend(); ++made)
        SyncDirectory(FolderOf(*made));
    return true;
}

struct FailureRecord {
    std::mutex mutex;
    WriteFailures failures;
};

// Never destroyed, like the memo: writes may fail while the process ends.
FailureRecord& Failures() {
    static FailureRecord* record = new FailureRecord;
    return *record;
}

// Where a chain of symlinks ends: a path that is no symlink, and its lstat.
struct LinkEnd {
    fs::path path;
    bool exists = false;
    int err = 0;  // why lstat failed when it does not exist
    struct stat st {};
};

// The file a chain of symlinks ends at (which need not exist yet), or `path` itself.
std::optional<LinkEnd> FollowLinks(const fs::path& path, std::string* error) {
    fs::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        LinkEnd end;
        end.exists = lstat(current.c_str(), &end.st) == 0;
        if (!end.exists || !S_ISLNK(end.st.st_mode)) {
            end.err = end.exists ? 0 : errno;
            end.path = std::move(current);
            return end;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            SetError(error, Describe("cannot follow", current, ec.message()));
            return std::nullopt;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    SetError(error, Describe("cannot follow", path, ErrnoText(ELOOP)));
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames without ever replacing: EEXIST when `to` is taken.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // The page's file system lives in this one process's memory and has no hard links:
    // nobody else can take the name between the look and the rename.
    struct stat taken {};
    if (lstat(to.c_str(), &taken) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without the flag: a hard link fails on a taken name just the same.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) != 0) {
        const int err = errno;
        unlink(to.c_str());
        return err;
    }
    return 0;
#endif
}

bool ProcessIsRunning(long pid) {
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The pid in the name of a temporary file of ours for `target`, 0 when unknown; nullopt
// for any other file. Builds before this scheme wrote "<target>.tmp.<pid>.<n>".
std::optional<long> TemporaryOwner(std::string_view name, const std::string& target) {
    if (name.substr(0, target.size()) != target) return std::nullopt;
    std::string_view rest = name.substr(target.size());
    if (rest.substr(0, kTempMarker.size()) == kTempMarker) {
        return std::strtol(std::string(rest.substr(kTempMarker.size())).c_str(), nullptr, 10);
    }
    constexpr std::string_view kOldMarker = ".tmp.";
    if (rest.substr(0, kOldMarker.size()) != kOldMarker) return std::nullopt;
    rest.remove_prefix(kOldMarker.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !AllDigits(rest.substr(0, dot)) ||
        !AllDigits(rest.substr(dot + 1)))
        return std::nullopt;
    return std::strtol(std::string(rest.substr(0, dot)).c_str(), nullptr, 10);
}

// `ownToo`: our own pid's temporaries are an earlier run's (pids are reused), which is
// only safe to assume while this process is not writing the same file.
int RemoveTemporariesOf(const fs::path& target, bool ownToo) {
    const std::string targetName = target.filename().string();
    const long self = static_cast<long>(getpid());
    std::error_code ec;
    fs::directory_iterator it(FolderOf(target), ec);
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto pid = TemporaryOwner(it->path().filename().string(), targetName);
        if (!pid) continue;
        struct stat st {};
        if (lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (*pid == self ? !ownToo : ProcessIsRunning(*pid)) continue;
        if (unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) SyncDirectory(FolderOf(target));
    return removed;
}

}  // namespace

FileRead ReadBoundedFile(const fs::path& path, std::size_t maxBytes) {
    FileRead result;
    if (memory_profile::Holds(path)) {
        std::optional<std::string> text = memory_profile::Read(path);
        if (!text) {
            result.status = ReadStatus::Missing;
            result.error = Describe("cannot open", path, ErrnoText(ENOENT));
        } else if (text->size() > maxBytes) {
            result.status = ReadStatus::TooLarge;
            result.error =
                Describe("cannot read", path, "larger than " + std::to_string(maxBytes) + " bytes");
        } else {
            result.status = ReadStatus::Ok;
            result.text = std::move(*text);
        }
        return result;
    }
    // Without O_NONBLOCK opening a FIFO waits for a writer, possibly for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        result.status = err == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = Describe("cannot open", path, ErrnoText(err));
        return result;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        result.error = Describe("cannot read", path, ErrnoText(errno));
    } else if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotRegular;
        result.error = Describe("cannot read", path, "not a regular file");
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.error =
            Describe("cannot read", path, "larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        // Some files report a size of 0 and have content: read to the end, bounded.
        std::string text;
        char buffer[16384];
        int err = 0;
        while (text.size() <= maxBytes) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) err = errno;
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        if (err != 0) {
            result.error = Describe("cannot read", path, ErrnoText(err));
        } else if (text.size() > maxBytes) {
            result.status = ReadStatus::TooLarge;
            result.error =
                Describe("cannot read", path, "larger than " + std::to_string(maxBytes) + " bytes");
        } else {
            if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
            result.status = ReadStatus::Ok;
            result.text = std::move(text);
        }
    }
    close(fd);
    return result;
}

std::optional<std::string> ReadTextFile(const fs::path& path, std::string* error) {
    FileRead read = ReadBoundedFile(path, kMaxFileBytes);
    if (read.status != ReadStatus::Ok) {
        SetError(error, std::move(read.error));
        return std::nullopt;
    }
    return std::move(read.text);
}

namespace {

bool WriteAtomic(const fs::path& path, std::string_view text, std::string* error) {
    const auto end = FollowLinks(path, error);
    if (!end) return false;
    const fs::path& target = end->path;
    const fs::path folder = FolderOf(target);

    const bool replacing = end->exists;
    const struct stat& old = end->st;
    if (!replacing) {
        // Nothing there yet: the folder may be missing too, or a file in its way.
        if (end->err != ENOENT && end->err != ENOTDIR) {
            SetError(error, Describe("cannot replace", target, ErrnoText(end->err)));
            return false;
        }
        if (!MakeFolders(folder, error)) return false;
    } else if (!S_ISREG(old.st_mode)) {
        SetError(error, Describe("cannot replace", target, "not a regular file"));
        return false;
    }

    WriteMemo& memo = WriteMemo::Global();
    const std::string key = target.string();
    bool folderSynced = false;
    if (replacing && memo.Holds(key, old, text, folderSynced)) {
        if (!folderSynced && !FolderSyncBatch::Defer(folder)) SyncDirectory(folder);
        return true;
    }

    // Killed writes of other runs would otherwise pile up beside files we write often.
    if (memo.FirstSweep(key)) RemoveTemporariesOf(target, false);

    fs::path temp;
    int fd = -1;
    // A new file gets the usual mode less the umask; a replaced one keeps its own below.
    const mode_t createMode = replacing ? 0600 : 0666;
    do {
        temp = TemporaryPathFor(target);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
        SetError(error, Describe("cannot create", temp, ErrnoText(errno)));
        return false;
    }

    memo.Forget(key);
    bool ok = true;
    int err = 0;
    if (replacing) {
        // Owner first: changing it clears set-id bits. Only root may give a file away,
        // so a refusal here is expected and harmless.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, text);
    ok = ok && fsync(fd) == 0;
    if (!ok) err = errno;
    struct stat written {};
    const bool known = ok && fstat(fd, &written) == 0;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        SetError(error, Describe("cannot write", temp, ErrnoText(err)));
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        SetError(error, Describe("cannot replace", target, ErrnoText(errno)));
        unlink(temp.c_str());
        return false;
    }
    if (known) memo.Remember(key, written, text, folder);
    if (!FolderSyncBatch::Defer(folder)) SyncDirectory(folder);
    StoredFilesChanged();
    return true;
}

}  // namespace

bool WriteTextFileAtomic(const fs::path& path, std::string_view text, std::string* error) {
    if (memory_profile::Holds(path)) {
        memory_profile::Write(path, text);
        return true;
    }
    std::string reason;
    if (WriteAtomic(path, text, &reason)) return true;
    NoteWriteFailure(reason);
    SetError(error, std::move(reason));
    return false;
}

void NoteWriteFailure(const std::string& message) {
    FailureRecord& record = Failures();
    std::lock_guard<std::mutex> lock(record.mutex);
    ++record.failures.count;
    record.failures.last = message;
}

WriteFailures WriteFailuresSoFar() {
    FailureRecord& record = Failures();
    std::lock_guard<std::mutex> lock(record.mutex);
    return record.failures;
}

FolderSyncBatch::FolderSyncBatch() {
    if (t_batch) return;
    t_batch = this;
    outermost_ = true;
}

FolderSyncBatch::~FolderSyncBatch() {
    if (!outermost_) return;
    t_batch = nullptr;
    for (const fs::path& folder : folders_) SyncDirectory(folder);
}

bool FolderSyncBatch::Defer(const fs::path& folder) {
    if (!t_batch) return false;
    std::vector<fs::path>& folders = t_batch->folders_;
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(folder);
    return true;
}

int RemoveStaleTemporaries(const fs::path& path) {
    if (memory_profile::Holds(path)) return 0;  // no run before this one wrote there
    const auto end = FollowLinks(path, nullptr);
    const fs::path target = end ? end->path : path;
    // Once a run, whoever asks first: this or the first write of the target.
    if (!WriteMemo::Global().FirstSweep(target.string())) return 0;
    return RemoveTemporariesOf(target, true);
}

std::optional<std::string> KeepAside(const fs::path& path, std::string* error) {
    if (memory_profile::Holds(path)) {
        const std::string base = path.string() + ".unreadable-" + UtcStamp();
        for (int n = 1; n <= 1000; ++n) {
            const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
            if (memory_profile::Rename(path, candidate)) return candidate;
            if (!memory_profile::Read(path)) break;
        }
        SetError(error, "cannot move " + path.string() + " aside: " + ErrnoText(ENOENT));
        return std::nullopt;
    }
    const auto end = FollowLinks(path, error);
    if (!end) return std::nullopt;
    const fs::path& target = end->path;
    const std::string base = target.string() + ".unreadable-" + UtcStamp();
    for (int n = 1; n <= 1000; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        const int err = RenameNoReplace(target, candidate);
        if (err == EEXIST) continue;
        if (err != 0) {
            SetError(error, "cannot move " + target.string() + " aside: " + ErrnoText(err));
            return std::nullopt;
        }
        SyncDirectory(FolderOf(target));
        return candidate;
    }
    SetError(error, "cannot move " + target.string() + " aside: too many kept copies");
    return std::nullopt;
}

bool FileExists(const fs::path& path) {
    if (memory_profile::Holds(path)) return memory_profile::Read(path).has_value();
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool EnsureDirectory(const fs::path& path, std::string* error) {
    if (memory_profile::Holds(path)) return true;  // its folders are in the file names
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code probe;
    if (fs::is_directory(path, probe)) return true;
    SetError(error, Describe("cannot create folder", path,
                             ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

}  // namespace platform
