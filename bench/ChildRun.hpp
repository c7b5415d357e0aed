#pragma once
// Runs one program to its end as a benchmark's child: its stderr read here (a line can
// be timed as it appears), its stdout thrown away, its wall time, processor time and
// resident peak from the kernel's accounts of that child alone.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench_support {

struct ChildRun {
    bool ok = false;     // exited with status 0, and `line` (if any) showed
    double toLine = -1;  // seconds until `line` showed on the child's stderr
    double toExit = 0;   // wall seconds from the spawn to its end
    double cpu = 0;      // user and system seconds of the child
    double peakMb = 0;   // the child's own resident peak
    std::string err;     // all it wrote to stderr
};

// The path of `relative` beside this benchmark's own binary.
inline std::string BesideThisBinary(const std::string& relative) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return relative;
    std::string self(buf, static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + relative;
}

inline const std::string& GameBinary() {
    static const std::string path = BesideThisBinary("../app/runway-duel");
    return path;
}

// A child started; Wait() reads its stderr to the end and reaps it.
class Child {
  public:
    explicit Child(std::vector<std::string> args, std::string line = "")
        : line_(std::move(line)) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        start_ = Clock::now();
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            pid_ = 0;
            return;
        }
        fd_ = fds[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    ChildRun Wait() {
        ChildRun result;
        if (pid_ == 0) return result;
        char buf[4096];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
            result.err.append(buf, static_cast<std::size_t>(n));
            if (!line_.empty() && result.toLine < 0 && result.err.find(line_) != std::string::npos)
                result.toLine = Seconds(Clock::now() - start_);
        }
        close(fd_);
        int status = 0;
        rusage usage{};
        if (wait4(pid_, &status, 0, &usage) != pid_) return result;
        result.toExit = Seconds(Clock::now() - start_);
        result.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                    (line_.empty() || result.toLine >= 0);
        return result;
    }

  private:
    using Clock = std::chrono::steady_clock;
    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
    std::string line_;
    pid_t pid_ = 0;
    int fd_ = -1;
    Clock::time_point start_;
};

inline ChildRun Run(std::vector<std::string> args, const std::string& line = "") {
    return Child(std::move(args), line).Wait();
}

}  // namespace bench_support
