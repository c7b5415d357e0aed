#include "platform/analytics/JsonLines.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/BrowserStorage.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryProfile.hpp"

namespace platform {

namespace {

// The logs of this run stay open between lines: an event costs one stat and one write
// instead of an open, a write and a close. The stat notices a log that was removed or
// rotated away (another file, or none, at the path): it is then opened afresh. It also
// gives the log's size, which decides when the log is rotated (see Rotate).
class OpenLogs {
  public:
    static OpenLogs& Global() {
        static OpenLogs logs;
        return logs;
    }

    // `warning` receives what went wrong without losing the line (a failed rotation), for
    // the caller to log once the lock is released.
    bool Append(const std::string& path, const std::string& line, std::string* error,
                std::string* warning) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(logs_.begin(), logs_.end(),
                               [&](const Log& log) { return log.path == path; });
        if (it != logs_.end()) {
            struct stat now {};
            if (stat(path.c_str(), &now) != 0 || now.st_dev != it->dev || now.st_ino != it->ino) {
                Drop(it);
                it = logs_.end();
            } else {
                it->size = static_cast<std::uint64_t>(now.st_size);
            }
        }
        bool endsMidLine = false;
        if (it == logs_.end() && !OpenAndKeep(path, it, endsMidLine, error)) return false;

        // A line goes into one file whole: when it would take the log past the limit, the
        // log is rotated first and the line starts the new one. A line longer than the
        // limit gets a file of its own, which the next line rotates away.
        const std::uint64_t adds = line.size() + 1 + (endsMidLine ? 1 : 0);
        if (it->size > 0 && it->size + adds > rotation_.maxBytes &&
            it->size + adds > it->retryRotationPast) {
            std::string reason;
            if (Rotate(path, rotation_.keptFiles, &reason, warning)) {
                Drop(it);
                if (!OpenAndKeep(path, it, endsMidLine, error)) return false;
            } else {
                // Nothing is lost: the line goes on the log as it is, and the rotation is
                // tried again once another limit's worth has been written.
                it->retryRotationPast = it->size + rotation_.maxBytes;
                *warning = "analytics log " + path + " stays as it is, not rotated: " + reason;
            }
        }

        std::string text;
        // A run killed in the middle of a line left it unfinished: end it, so ours starts
        // a line of its own.
        if (endsMidLine) text = "\n";
        text += line;
        text += '\n';
        // One write a line, as before: a reader never sees half of one.
        if (!WriteAll(it->fd, text)) {
            if (error) *error = "cannot append to " + path + ": " + std::strerror(errno);
            Drop(it);
            return false;
        }
        StoredFilesChanged();
        return true;
    }

    void SetRotation(JsonLines::Rotation rotation) {
        std::lock_guard<std::mutex> lock(mutex_);
        rotation.keptFiles = std::max(rotation.keptFiles, 1);
        rotation_ = rotation;
        for (Log& log : logs_) log.retryRotationPast = 0;
    }

    void CloseAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Log& log : logs_) close(log.fd);
        logs_.clear();
    }

  private:
    static constexpr std::size_t kMaxOpen = 4;

    struct Log {
        std::string path;
        int fd = -1;
        dev_t dev = 0;
        ino_t ino = 0;
        std::uint64_t size = 0;
        // After a failed rotation: the size past which the next one is tried.
        std::uint64_t retryRotationPast = 0;
    };

    void Drop(std::vector<Log>::iterator it) {
        close(it->fd);
        logs_.erase(it);
    }

    bool OpenAndKeep(const std::string& path, std::vector<Log>::iterator& it, bool& endsMidLine,
                     std::string* error) {
        if (logs_.size() == kMaxOpen) Drop(logs_.begin());
        Log log;
        if (!Open(path, log, endsMidLine, error)) return false;
        logs_.push_back(std::move(log));
        it = logs_.end() - 1;
        return true;
    }

    // NAME becomes NAME.1, NAME.1 becomes NAME.2 and so on up to NAME.<kept>, whose old
    // file is the one let go. Only renames: a crash at any point leaves every line in one
    // file or another, at worst with a number free among them, and the shift stops at the
    // first free number, so such a gap is filled rather than an older file dropped early.
    // Files numbered past `kept` (an earlier run that kept more) are removed.
    static bool Rotate(const std::string& path, int kept, std::string* error,
                       std::string* warning) {
        const auto numbered = [&](int n) { return path + "." + std::to_string(n); };
        struct stat st {};
        int free = 1;
        while (free < kept && lstat(numbered(free).c_str(), &st) == 0) ++free;
        for (int n = free; n >= 1; --n) {
            const std::string from = n == 1 ? path : numbered(n - 1);
            if (std::rename(from.c_str(), numbered(n).c_str()) != 0) {
                *error =
                    "cannot rename " + from + " to " + numbered(n) + ": " + std::strerror(errno);
                return false;
            }
        }
        RemoveNumberedPast(path, kept, warning);
        StoredFilesChanged();
        return true;
    }

    static void RemoveNumberedPast(const std::string& path, int kept, std::string* warning) {
        namespace fs = std::filesystem;
        const fs::path log = path;
        const std::string prefix = log.filename().string() + ".";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(log.parent_path(), ec)) {
            if (RotatedNumber(entry.path().filename().string(), prefix) <= kept) continue;
            std::error_code removeError;
            if (!fs::remove(entry.path(), removeError) && removeError)
                *warning = "cannot remove the old analytics log " + entry.path().string() + ": " +
                           removeError.message();
        }
    }

    // N for "<prefix>N" as Rotate names it (no sign, no leading zero), else 0.
    static long RotatedNumber(const std::string& name, const std::string& prefix) {
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
            name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0')
            return 0;
        long number = 0;
        for (std::size_t i = prefix.size(); i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return 0;
            number = number * 10 + (name[i] - '0');
        }
        return number;
    }

    static bool Open(const std::string& path, Log& log, bool& endsMidLine, std::string* error) {
        // Read as well: the last byte tells whether the last line is whole. Without
        // O_NONBLOCK a FIFO at the path would hold the game until someone reads it.
        constexpr int kFlags = O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        int fd = open(path.c_str(), kFlags, 0666);
        if (fd < 0 && errno == ENOENT) {
            const auto folder = std::filesystem::path(path).parent_path();
            if (!folder.empty() && !EnsureDirectory(folder, error)) return false;
            fd = open(path.c_str(), kFlags, 0666);
        }
        if (fd < 0) {
            if (error) *error = "cannot append to " + path + ": " + std::strerror(errno);
            return false;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (error) *error = "cannot append to " + path + ": not a regular file";
            close(fd);
            return false;
        }
        char last = '\n';
        endsMidLine = st.st_size > 0 && pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
        log.path = path;
        log.fd = fd;
        log.dev = st.st_dev;
        log.ino = st.st_ino;
        log.size = static_cast<std::uint64_t>(st.st_size);
        return true;
    }

    static bool WriteAll(int fd, const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) return false;
            done += static_cast<std::size_t>(wrote);
        }
        return true;
    }

    std::mutex mutex_;
    std::vector<Log> logs_;
    JsonLines::Rotation rotation_;
};

}  // namespace

bool JsonLines::Append(const std::string& path, const std::string& line, std::string* error) {
    if (memory_profile::Holds(path)) {
        memory_profile::Append(path, line + "\n");
        return true;
    }
    std::string reason, warning;
    const bool appended = OpenLogs::Global().Append(path, line, &reason, &warning);
    if (!warning.empty()) LogWarning(warning);
    if (appended) return true;
    NoteWriteFailure(reason);
    if (error) *error = std::move(reason);
    return false;
}

void JsonLines::SetRotation(Rotation rotation) {
    OpenLogs::Global().SetRotation(rotation);
}

void JsonLines::CloseAll() {
    OpenLogs::Global().CloseAll();
}

std::string JsonLines::UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    // Events come many a second: the date and time of day are worked out once a second.
    thread_local std::time_t cachedSecond = -1;
    thread_local char cached[80];
    if (seconds != cachedSecond) {
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        std::snprintf(cached, sizeof cached, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900,
                      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
        cachedSecond = seconds;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s.%03dZ", cached, static_cast<int>(millis));
    return text;
}

}  // namespace platform
