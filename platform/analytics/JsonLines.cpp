#include "platform/analytics/JsonLines.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/BrowserStorage.hpp"
#include "platform/Files.hpp"

namespace platform {

namespace {

// The logs of this run stay open between lines: an event costs one stat and one write
// instead of an open, a write and a close. The stat notices a log that was removed or
// rotated away (another file, or none, at the path): it is then opened afresh.
class OpenLogs {
  public:
    static OpenLogs& Global() {
        static OpenLogs logs;
        return logs;
    }

    bool Append(const std::string& path, const std::string& line, std::string* error) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(logs_.begin(), logs_.end(),
                               [&](const Log& log) { return log.path == path; });
        if (it != logs_.end()) {
            struct stat now {};
            if (stat(path.c_str(), &now) != 0 || now.st_dev != it->dev || now.st_ino != it->ino) {
                close(it->fd);
                logs_.erase(it);
                it = logs_.end();
            }
        }
        std::string text;
        if (it == logs_.end()) {
            if (logs_.size() == kMaxOpen) {
                close(logs_.front().fd);
                logs_.erase(logs_.begin());
            }
            Log log;
            bool endsMidLine = false;
            if (!Open(path, log, endsMidLine, error)) return false;
            // A run killed in the middle of a line left it unfinished: end it, so ours
            // starts a line of its own.
            if (endsMidLine) text = "\n";
            logs_.push_back(std::move(log));
            it = logs_.end() - 1;
        }
        text += line;
        text += '\n';
        // One write a line, as before: a reader never sees half of one.
        if (!WriteAll(it->fd, text)) {
            if (error) *error = "cannot append to " + path + ": " + std::strerror(errno);
            close(it->fd);
            logs_.erase(it);
            return false;
        }
        StoredFilesChanged();
        return true;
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
    };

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
};

}  // namespace

bool JsonLines::Append(const std::string& path, const std::string& line, std::string* error) {
    std::string reason;
    if (OpenLogs::Global().Append(path, line, &reason)) return true;
    NoteWriteFailure(reason);
    if (error) *error = std::move(reason);
    return false;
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
