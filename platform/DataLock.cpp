#include "platform/DataLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/Files.hpp"
#include "platform/MemoryProfile.hpp"

namespace platform {

namespace {

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// The holder's pid as it wrote it, for the message; empty when unknown.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "";
    std::string pid(text, static_cast<std::size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

}  // namespace

DataLock LockDataFolder(const std::string& folder) {
    // Folders held by this process, and the descriptors that hold them: never closed, so
    // the locks last until the process ends.
    static std::mutex mutex;
    static auto* held = new std::map<std::string, int>;
    std::lock_guard<std::mutex> guard(mutex);
    DataLock result;
    // No other process can reach this one's memory.
    if (held->count(folder) || memory_profile::Holds(folder)) {
        result.state = DataLockState::Held;
        return result;
    }
    const std::string path = folder + "/" + kDataLockName;
    std::string error;
    if (!EnsureDirectory(folder, &error)) {
        result.message = "cannot lock the data folder " + folder + ": " + error;
        return result;
    }
    // In a folder we may not write, a lock file that is there can still be locked: flock
    // asks for no more than reading.
    bool writable = true;
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && errno != ELOOP) {
        writable = false;
        fd = open(path.c_str(), O_RDONLY | kFlags);
    }
    if (fd < 0) {
        result.message = "cannot lock the data folder " + folder + ": cannot open " + path + ": " +
                         ErrnoText(errno);
        return result;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string pid = HolderOf(fd);
            result.state = DataLockState::InUse;
            result.message = "the data folder " + folder + " is in use by another game" +
                             (pid.empty() ? std::string() : " (process " + pid + ")") +
                             "; close that one first, or give this one another --data-dir";
        } else {
            result.message = "cannot lock the data folder " + folder + ": " + path + ": " +
                             ErrnoText(err);
        }
        close(fd);
        return result;
    }
    if (writable) {
        // Only for the message a second game gives; the lock works without it.
        const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
        const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) > 0;
        static_cast<void>(noted);
    }
    (*held)[folder] = fd;
    result.state = DataLockState::Held;
    return result;
}

}  // namespace platform
