/*
 * Stands in front of five C library calls, makes the real call each time and, while a recording is
 * open, appends what happened to a shared event list. Syncs are described after the real call,
 * from the descriptor; renames have their paths resolved before it and their result added after.
 * The functions that judge durability then work on a copy of that list, looking at the order of
 * its events, so they need no recording of their own.
 */
#include "support/SyscallLog.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace syscall_log {

namespace fs = std::filesystem;

namespace {

// Guards the event list and the failure settings below. It is not recursive, so code that holds it
// must not call fsync, fdatasync or a rename: those come back here and would lock it again. The
// real calls are made without it.
std::mutex g_mutex;
std::vector<Event>* g_events = nullptr;  // the open recording's, if any

// The C library's own definition of `name`, the one ours stand in front of.
template <typename Fn>
Fn Real(const char* name) {
    // RTLD_NEXT starts the search after this object. An ordinary lookup could find our own
    // function, which would then call itself without end.
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "syscall_log: no %s to pass calls on to\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(found);
}

// A path as the kernel resolves it: its folder's symlinks followed, the name kept.
fs::path Resolved(int dirfd, const char* path) {
    // A relative path starts at the working directory for AT_FDCWD, otherwise at the folder that
    // the descriptor's /proc link names.
    fs::path p(path);
    if (p.is_relative()) {
        std::error_code ec;
        p = dirfd == AT_FDCWD ? fs::current_path(ec) / p
                              : fs::read_symlink("/proc/self/fd/" + std::to_string(dirfd), ec) / p;
    }
    p = p.lexically_normal();
    std::error_code ec;
    // The last name is left unresolved because a rename acts on a symlink itself, not on its
    // target. With /tmp/link pointing to /data, "/tmp/link/a" becomes "/data/a". If the folder
    // cannot be resolved, the normalised path is used as it is.
    const fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
    return ec ? p : folder / p.filename();
}

// A sync of a kind the open recording fails, and with which errno.
std::optional<Event::Kind> g_failKind;
int g_failErrno = 0;

// Makes the real call, notes it and, when asked to, reports it failed.
int Sync(int fd, int (*real)(int)) {
    // The real sync is made even when a failure is to be reported, so the data reaches the disk as
    // usual and the caller sees just the error.
    int result = real(fd);
    int err = errno;  // the caller's, whatever noting the call does to it
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_events) {
        Event event;
        struct stat st {};
        // A descriptor that fstat refuses is noted as a file sync with inode and size 0.
        const bool known = fstat(fd, &st) == 0;
        event.kind = known && S_ISDIR(st.st_mode) ? Event::Kind::FolderSync : Event::Kind::FileSync;
        // An empty optional equals no kind, so nothing is failed until FailSyncs has been called.
        if (g_failKind == event.kind) {
            result = -1;
            err = g_failErrno;
        }
        // Taken after the forced failure, so the durability checks do not count such a sync.
        event.ok = result == 0;
        std::error_code ec;
        // The link shows the file's name at this moment, which for a temporary file is the name
        // before its rename. WriteNotDurable relies on that to match it with the rename's source.
        event.path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        event.inode = known ? st.st_ino : 0;
        event.size = known ? st.st_size : 0;
        g_events->push_back(std::move(event));
    }
    errno = err;
    return result;
}

// Resolved before the call: afterwards the source is gone.
struct PendingRename {
    bool recording = false;
    fs::path from, to;
};

// The lock is released on return, so the rename itself runs without it. A recording opened in
// between does not get this call, because `recording` is already false.
PendingRename BeforeRename(int fromFd, const char* from, int toFd, const char* to) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_events) return {};
    return {true, Resolved(fromFd, from), Resolved(toFd, to)};
}

void NoteRename(PendingRename pending, bool ok) {
    if (!pending.recording) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    // The recording may have been closed while the real call ran.
    if (!g_events) return;
    Event event;
    event.kind = Event::Kind::Rename;
    event.ok = ok;
    event.path = std::move(pending.from);
    event.to = std::move(pending.to);
    g_events->push_back(std::move(event));
}

}  // namespace

// The list is a global that all threads append to, so a second recording would mix its events with
// the first one's; it aborts instead.
Recording::Recording() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_events) {
        std::fprintf(stderr, "syscall_log: one recording at a time\n");
        std::abort();
    }
    g_events = new std::vector<Event>;
}

// Clearing the kind also ends any forced failures, so the next recording starts without them.
Recording::~Recording() {
    std::lock_guard<std::mutex> lock(g_mutex);
    delete g_events;
    g_events = nullptr;
    g_failKind.reset();
}

// One kind is failed at a time: a second call replaces the first. Renames are not affected, since
// just Sync looks at these settings.
void Recording::FailSyncs(Event::Kind kind, int err) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_failKind = kind;
    g_failErrno = err;
}

// Returns a copy made under the lock, so the caller can walk it while other threads still add
// events.
std::vector<Event> Recording::Events() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    return *g_events;
}

int Recording::FolderSyncs(const fs::path& folder) const {
    std::error_code ec;
    // Recorded paths come from /proc with symlinks already followed, so the folder asked for must
    // be brought to the same form before comparing.
    const fs::path wanted = fs::weakly_canonical(fs::absolute(folder), ec);
    int count = 0;
    for (const Event& e : Events())
        if (e.kind == Event::Kind::FolderSync && e.ok && e.path == wanted) ++count;
    return count;
}

int FolderSyncsOfAnyFolder(const std::vector<Event>& events) {
    int count = 0;
    for (const Event& e : events)
        if (e.kind == Event::Kind::FolderSync && e.ok) ++count;
    return count;
}

// The last rename to the target decides. With renames at positions 2 and 5 and a folder sync at 3,
// the search starts at 6 and reports the folder as not synced. An index equal to the list's size
// means that no rename was found.
std::string RenameNotDurable(const std::vector<Event>& events, const fs::path& to) {
    const fs::path wanted = Resolved(AT_FDCWD, to.c_str());
    std::size_t rename = events.size();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].kind == Event::Kind::Rename && events[i].to == wanted) rename = i;
    if (rename == events.size()) return "nothing was renamed to " + wanted.string();
    if (!events[rename].ok) return "the rename to " + wanted.string() + " failed";
    for (std::size_t i = rename + 1; i < events.size(); ++i)
        if (events[i].kind == Event::Kind::FolderSync && events[i].ok &&
            events[i].path == wanted.parent_path())
            return "";
    return "the folder " + wanted.parent_path().string() + " was not synced after the rename to " +
           wanted.filename().string();
}

// Adds the file's own part to RenameNotDurable. The inode shows that the synced file is the one
// there now, the size that it did not grow or shrink since: synced at 10 bytes and then extended
// to 15, it is reported.
std::string WriteNotDurable(const std::vector<Event>& events, const fs::path& target) {
    if (std::string problem = RenameNotDurable(events, target); !problem.empty()) return problem;
    struct stat now {};
    if (stat(target.c_str(), &now) != 0) return target.string() + " is not there";
    const fs::path wanted = Resolved(AT_FDCWD, target.c_str());
    // The check above has already found such a rename, so the loop is sure to set this.
    std::size_t rename = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].kind == Event::Kind::Rename && events[i].to == wanted) rename = i;
    // Stops at the rename: a file synced after it could have been visible under its final name
    // before its bytes were durable.
    for (std::size_t i = 0; i < rename; ++i) {
        const Event& e = events[i];
        if (e.kind == Event::Kind::FileSync && e.ok && e.inode == now.st_ino &&
            e.size == now.st_size && e.path == events[rename].path)
            return "";
    }
    return "the file renamed to " + wanted.string() + " was not synced, as it is now, before";
}

}  // namespace syscall_log

// The stand-ins. Declared by <unistd.h> and <stdio.h> with these exception specifications.
extern "C" {

int fsync(int fd) {
    // Looked up at the first call and kept; the language makes this initialisation safe between
    // threads.
    static const auto real = syscall_log::Real<int (*)(int)>("fsync");
    return syscall_log::Sync(fd, real);
}

// Noted as the same kind of event as fsync.
int fdatasync(int fd) {
    static const auto real = syscall_log::Real<int (*)(int)>("fdatasync");
    return syscall_log::Sync(fd, real);
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = syscall_log::Real<int (*)(const char*, const char*)>("rename");
    auto pending = syscall_log::BeforeRename(AT_FDCWD, from, AT_FDCWD, to);
    const int result = real(from, to);
    // Saved at once, because noting the rename may change errno before the caller reads it.
    const int err = errno;
    syscall_log::NoteRename(std::move(pending), result == 0);
    errno = err;
    return result;
}

int renameat(int fromFd, const char* from, int toFd, const char* to) noexcept {
    static const auto real =
        syscall_log::Real<int (*)(int, const char*, int, const char*)>("renameat");
    auto pending = syscall_log::BeforeRename(fromFd, from, toFd, to);
    const int result = real(fromFd, from, toFd, to);
    const int err = errno;
    syscall_log::NoteRename(std::move(pending), result == 0);
    errno = err;
    return result;
}

// The flags reach the kernel but are not recorded: an exchange of two names appears as one rename
// from `from` to `to`.
int renameat2(int fromFd, const char* from, int toFd, const char* to, unsigned flags) noexcept {
    static const auto real =
        syscall_log::Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    auto pending = syscall_log::BeforeRename(fromFd, from, toFd, to);
    const int result = real(fromFd, from, toFd, to, flags);
    const int err = errno;
    syscall_log::NoteRename(std::move(pending), result == 0);
    errno = err;
    return result;
}

}  // extern "C"
