#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The game's real binary run as a child process, its output kept in files so that a
// chatty run can never block on a full pipe.
class GameProcess {
  public:
    struct Outcome {
        bool exited = false;  // ended by exit(), not by a signal
        int status = -1;      // the exit status when exited
        int signal = 0;       // the signal that ended it otherwise
        bool killed = false;  // still running at the limit: killed by the test
        std::string out, err;
    };

    // Starts the binary with `args`; its stdout and stderr go to files in `folder`.
    // With `blockStops` it starts with SIGTERM and SIGINT blocked, so a signal sent at
    // once waits until the game itself unblocks them.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
                bool blockStops = false);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int number) const;
    // Stops the process with SIGSTOP and returns once every thread of it has stopped (a
    // thread busy on another core may otherwise still finish a call after kill returns).
    bool StopAndWait();
    // Polls `ready` until it holds or the process ends; true when it held.
    bool WaitUntil(const std::function<bool()>& ready,
                   std::chrono::seconds limit = std::chrono::seconds(60));
    // Waits for the end; past `limit` the process is killed (a hang, reported so).
    Outcome Wait(std::chrono::seconds limit = std::chrono::seconds(120));
    std::string Err() const;

    // Runs to the end.
    static Outcome Run(const std::vector<std::string>& args, const std::filesystem::path& folder);

  private:
    bool Reap(int options);
    pid_t pid_ = -1;
    bool done_ = false;
    int waitStatus_ = 0;
    std::filesystem::path outPath_, errPath_;
};
