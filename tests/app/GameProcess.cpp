/*
 * Starts the game binary as a child with its own output files, watches it by polling, and collects
 * its end. The constructor spawns it and leaves a pid of -1 if that fails. From then on an end
 * found by any wait is recorded once in `done_` and `waitStatus_`, which the signalling, waiting
 * and destructor code consult before touching the pid. Output is read back from the files on
 * request.
 */
#include "app/GameProcess.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         bool blockStops) {
    // Numbers the files across all instances, so runs sharing a folder in one test program don't
    // overwrite each other: stdout-1.txt, then stdout-2.txt.
    static int runs = 0;
    const std::string tag = std::to_string(++runs);
    outPath_ = folder / ("stdout-" + tag + ".txt");
    errPath_ = folder / ("stderr-" + tag + ".txt");

    std::vector<std::string> argv0 = {RD_GAME_BINARY};
    argv0.insert(argv0.end(), args.begin(), args.end());
    // These pointers reach into the strings of `argv0`, which must stay unchanged and alive until
    // the spawn call.
    std::vector<char*> argv;
    for (std::string& a : argv0) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t mask;
    sigemptyset(&mask);
    if (blockStops) {
        sigaddset(&mask, SIGTERM);
        sigaddset(&mask, SIGINT);
    }
    // Set even when empty: without the flag the child would inherit the mask of the calling
    // thread.
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    if (posix_spawn(&pid_, argv[0], &files, &attr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !done_) {
        kill(pid_, SIGKILL);
        Reap(0);
    }
}

void GameProcess::Signal(int number) const {
    // Once reaped, the pid may belong to another process, so nothing is sent after `done_`.
    if (pid_ > 0 && !done_) kill(pid_, number);
}

bool GameProcess::StopAndWait() {
    if (pid_ <= 0 || done_ || kill(pid_, SIGSTOP) != 0) return false;
    int status = 0;
    while (waitpid(pid_, &status, WUNTRACED) == pid_) {
        if (WIFSTOPPED(status)) return true;
        // The wait consumes the status of a child that ended before it could stop, so it is kept
        // here for a later Wait().
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            done_ = true;
            waitStatus_ = status;
            return false;
        }
    }
    return false;
}

// With 0 this blocks until the end; with WNOHANG it returns false at once while the child runs.
bool GameProcess::Reap(int options) {
    if (done_) return true;
    if (waitpid(pid_, &waitStatus_, options) == pid_) done_ = true;
    return done_;
}

bool GameProcess::WaitUntil(const std::function<bool()>& ready, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        // Asked once more after the end, since the last output may have come after the check
        // above.
        if (pid_ <= 0 || Reap(WNOHANG)) return ready();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

GameProcess::Outcome GameProcess::Wait(std::chrono::seconds limit) {
    Outcome outcome;
    if (pid_ <= 0) {
        outcome.err = "the binary could not be started: " RD_GAME_BINARY;
        return outcome;
    }
    // The condition does the reaping itself, so this returns at the end or at the limit.
    WaitUntil([this] { return Reap(WNOHANG); }, limit);
    if (!done_) {
        kill(pid_, SIGKILL);
        Reap(0);
        outcome.killed = true;
    }
    // A run killed at the limit by SIGKILL gives `exited` false, `status` still -1 and `signal` 9.
    outcome.exited = WIFEXITED(waitStatus_);
    if (outcome.exited) outcome.status = WEXITSTATUS(waitStatus_);
    if (WIFSIGNALED(waitStatus_)) outcome.signal = WTERMSIG(waitStatus_);
    outcome.out = ReadAll(outPath_);
    outcome.err = ReadAll(errPath_);
    return outcome;
}

std::string GameProcess::Err() const {
    // Usable while the game runs: it returns what has been written so far.
    return ReadAll(errPath_);
}

GameProcess::Outcome GameProcess::Run(const std::vector<std::string>& args,
                                      const std::filesystem::path& folder) {
    GameProcess process(args, folder);
    return process.Wait();
}
