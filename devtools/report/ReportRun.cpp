/*
 * Splits a report into jobs, one per content folder, bot and profile, and plays each in a child
 * process running this same executable. RunReport checks the output paths first, builds the jobs,
 * lets Runner play them, then writes the rows as CSV and the page made from them. Runner is a
 * single-threaded loop: it starts children up to the limit, polls their stdout pipes, parses
 * complete lines into rows and reaps a child when its pipe ends. The first error is kept and stops
 * the remaining children, and nothing is written unless Play succeeds.
 */
#include "devtools/report/ReportRun.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "devtools/report/MatchRow.hpp"
#include "devtools/report/ReportPage.hpp"
#include "devtools/report/ReportProgress.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Files.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One profile: a process of its own.
struct Job {
    std::string content;    // its label
    std::string assetsDir;  // empty: the game's own
    platform::Options::Bot bot;
    std::uint64_t seed;
    int matches;
};

// A child that has been started and not yet reaped. `fd` is the read end of its stdout pipe, and
// `job` indexes both jobs_ and rows_.
struct Running {
    pid_t pid = -1;
    int fd = -1;
    std::size_t job = 0;
    std::string pending;  // a line still arriving
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether a file can be written at `path`: a folder that exists and takes a new file, and
// nothing but a regular file at the path itself. Checked before any match is played.
std::optional<std::string> CannotWrite(const std::string& path) {
    std::error_code ec;
    const fs::path target(path);
    if (fs::is_directory(target, ec)) return "it is a folder";
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec)) return "not a regular file";
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "there is no folder " + folder.string();
    // Creating a file is the real test of the folder. The process id in the name and O_EXCL keep
    // the probe from opening a file that is already there, and an earlier report at `path` is left
    // as it was.
    const fs::path probe =
        folder / ("." + target.filename().string() + ".rd-probe-" + std::to_string(getpid()));
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::string(std::strerror(errno));
    close(fd);
    unlink(probe.c_str());
    return std::nullopt;
}

// The command line that makes this executable play one profile and print its rows. The first entry
// is just argv[0]; Spawn picks the program by path. An option with an empty value is left out
// together with its flag, so the child falls back on its own default.
std::vector<std::string> WorkerArgs(const platform::Options& o, const Job& job) {
    std::vector<std::string> args = {"runway-duel",  "--report-rows", "--autoplay",
                                     std::to_string(job.matches), "--bot",
                                     platform::BotName(job.bot), "--seed", std::to_string(job.seed),
                                     "--quiet"};
    auto add = [&args](const char* flag, const std::string& value) {
        if (value.empty()) return;
        args.push_back(flag);
        args.push_back(value);
    };
    add("--assets", job.assetsDir);
    add("--settings", o.settingsFile);
    add("--lang", o.lang);
    add("--bot-wheel", o.botWheel ? "on" : "off");
    // Passed on only when it was set, so that unset stays distinct from off in the child.
    if (o.ads) add("--ads", *o.ads ? "on" : "off");
    return args;
}

class Runner {
  public:
    // `options` and `stop` are kept as references and must outlive the Runner. rows_ takes its
    // size from jobs_, not from the moved-from parameter, which works because jobs_ is declared
    // before it.
    Runner(const platform::Options& options, std::vector<Job> jobs, const std::function<bool()>& stop)
        : options_(options), jobs_(std::move(jobs)), rows_(jobs_.size()), stop_(stop) {}

    // False, with the reason in `error`, when a process failed or a stop was asked for.
    bool Play(std::string& error) {
        long total = 0;
        for (const Job& job : jobs_) total += job.matches;
        ReportProgress progress(total, isatty(STDERR_FILENO) == 1);
        std::size_t next = 0;
        long done = 0;
        int most = 0;
        // Each pass starts what fits, waits for output, reads it and reaps what ended. After an
        // error or a stop no new job starts, and the loop goes on until the running children are
        // gone, so none is left unreaped.
        while (next < jobs_.size() || !running_.empty()) {
            // options_.jobs has to be at least 1: with 0 nothing would start and the loop would
            // end at once.
            while (error.empty() && !stop_() && next < jobs_.size() &&
                   static_cast<int>(running_.size()) < options_.jobs) {
                if (!Spawn(next++, error)) break;
                most = std::max(most, static_cast<int>(running_.size()));
            }
            if (!error.empty() || stop_()) StopAll();
            // Reached with jobs still waiting when a stop or a failed start leaves no child to
            // wait for.
            if (running_.empty()) break;
            std::vector<pollfd> fds;
            for (const Running& r : running_) fds.push_back({r.fd, POLLIN, 0});
            // The 200 ms limit lets the loop look at stop_ and refresh the progress even while no
            // child writes. When a signal interrupts the wait, revents keep the zeros they were
            // given above, so the pass below finds nothing to read.
            if (poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR) {
                error = std::string("cannot wait for the report's processes: ") + std::strerror(errno);
                StopAll();
            }
            // Backwards, because Reap erases entry i from running_: the entries below it keep
            // their places and still match fds.
            for (std::size_t i = fds.size(); i-- > 0;) {
                // A hang-up is handled by reading too: output still in the pipe arrives first, and
                // only then does Read report the end.
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                if (!Read(running_[i], done, error)) Reap(i, error);
            }
            progress.Advance(done);
        }
        progress.Finish(most);
        // An error found earlier is kept as the reason, so a failed child is not reported as a
        // stop.
        if (error.empty() && stop_()) error = "stopped before the last match; no report written";
        return error.empty();
    }

    // Every row, profile after profile in the order of the jobs.
    std::vector<MatchRow> Rows() const {
        std::vector<MatchRow> all;
        for (const auto& rows : rows_) all.insert(all.end(), rows.begin(), rows.end());
        return all;
    }

  private:
    bool Spawn(std::size_t index, std::string& error) {
        const Job& job = jobs_[index];
        int pipeFds[2];
        // Both ends close on exec, so a child does not inherit the pipes of others. The copy that
        // dup2 makes as its stdout does not carry that flag and stays open.
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            error = std::string("cannot start a report process: ") + std::strerror(errno);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        std::vector<std::string> args = WorkerArgs(options_, job);
        std::vector<char*> argv;
        // argv points into the strings of `args`, which therefore must stay unchanged until the
        // spawn has returned.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        // The path names the running executable itself, wherever it was started from. posix_spawn
        // returns its error number instead of setting errno.
        const int err = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end: while it is open the pipe never reports its end, and
        // the child would never be reaped.
        close(pipeFds[1]);
        if (err != 0) {
            close(pipeFds[0]);
            error = std::string("cannot start a report process: ") + std::strerror(err);
            return false;
        }
        running_.push_back({pid, pipeFds[0], index, {}});
        return true;
    }

    // Takes what a process wrote; false at its end.
    bool Read(Running& r, long& done, std::string& error) {
        char buffer[65536];
        const ssize_t got = read(r.fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        if (got <= 0) return false;
        r.pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t start = 0;
        // A read can end in the middle of a line. From "a\nb\nc" this takes a and b and leaves c
        // in `pending` for the next read to complete. Text still without a newline at the child's
        // end is not counted, which Reap then notices as a missing row.
        for (std::size_t end; (end = r.pending.find('\n', start)) != std::string::npos; start = end + 1) {
            std::optional<MatchRow> row = ParseCsvLine(std::string_view(r.pending).substr(start, end - start));
            if (!row) {
                // The error makes Play stop the children on its next pass; the remaining lines are
                // still taken.
                if (error.empty()) error = Describe(jobs_[r.job]) + " wrote a line that is no row";
                continue;
            }
            // The child is told its assets folder but not the label, so the label is filled in
            // here.
            row->content = jobs_[r.job].content;
            rows_[r.job].push_back(std::move(*row));
            ++done;
        }
        r.pending.erase(0, start);
        return true;
    }

    // Collects a child whose output has ended and judges how it went. A clean exit is not enough:
    // it must also have delivered as many rows as its job has matches.
    void Reap(std::size_t i, std::string& error) {
        // Copied, since the erase below would leave a reference pointing at another entry or past
        // the end.
        Running r = running_[i];
        running_.erase(running_.begin() + static_cast<long>(i));
        close(r.fd);
        int status = 0;
        while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
        }
        const Job& job = jobs_[r.job];
        // Children ended by StopAll are expected to die by signal, and an earlier error is the
        // cause worth telling.
        if (!error.empty() || stopping_) return;
        if (WIFSIGNALED(status)) {
            error = Describe(job) + " was ended by signal " + std::to_string(WTERMSIG(status));
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = Describe(job) + " failed with exit status " + std::to_string(WEXITSTATUS(status));
        } else if (static_cast<int>(rows_[r.job].size()) != job.matches) {
            error = Describe(job) + " played " + std::to_string(rows_[r.job].size()) + " of its " +
                    std::to_string(job.matches) + " matches";
        }
    }

    // Asks every process still running to stop; their ends are reaped as they come.
    void StopAll() {
        if (stopping_) return;
        stopping_ = true;
        // An entry leaves running_ only on its way to waitpid, so each id here still belongs to
        // our own child and cannot have been reused.
        for (const Running& r : running_) kill(r.pid, SIGTERM);
    }

    static std::string Describe(const Job& job) {
        return std::string("the report's process for ") + platform::BotName(job.bot) + ", seed " +
               std::to_string(job.seed) + (job.content.empty() ? "" : ", content " + job.content);
    }

    const platform::Options& options_;
    std::vector<Job> jobs_;
    // Kept apart by job so that Rows gives the same order however the children's output
    // interleaves.
    std::vector<std::vector<MatchRow>> rows_;  // by job
    std::vector<Running> running_;
    const std::function<bool()>& stop_;
    bool stopping_ = false;
};

}  // namespace

std::string ReportCsvPath(const std::string& page) {
    for (const char* extension : {".html", ".htm"})
        if (EndsWith(page, extension)) return page.substr(0, page.size() - std::strlen(extension)) + ".csv";
    return page + ".csv";
}

int RunReport(const platform::Options& options, const std::function<bool()>& stopRequested) {
    const std::string page = options.report;
    const std::string csv = ReportCsvPath(page);
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "runway-duel: %s\n", message.c_str());
        return 1;
    };
    // ReportCsvPath strips only the HTML endings: the page would go to rows.csv and its rows to
    // rows.csv.csv.
    if (EndsWith(page, ".csv"))
        return fail("the report " + page + " is the page; its rows go beside it as .csv: name "
                    "the page (such as report.html)");
    // Both files are checked up front, so a bad path is told before the matches are played instead
    // of after.
    for (const std::string& file : {page, csv})
        if (const auto why = CannotWrite(file)) return fail("cannot write the report " + file + ": " + *why);
#ifdef __EMSCRIPTEN__
    return fail("a page cannot start the report's processes; run the report natively");
#endif
    ReportFacts facts;
    std::vector<std::pair<std::string, std::string>> contents = {
        {options.assetsDir.empty() ? "the game's own content" : options.assetsDir, options.assetsDir}};
    if (!options.compareAssets.empty()) {
        if (options.compareAssets == options.assetsDir)
            return fail("--compare-assets names the same folder as --assets");
        contents.push_back({options.compareAssets, options.compareAssets});
    }
    std::vector<platform::Options::Bot> bots = {options.bot};
    if (options.allBots)
        bots = {platform::Options::Bot::Theme, platform::Options::Bot::Random,
                platform::Options::Bot::Idle};
    facts.matches = options.autoplay;
    facts.career = std::min(options.career, options.autoplay);
    // Rounded up so that the remainder gets a profile of its own: 25 matches with a career of 10
    // make (25 + 9) / 10 = 3 profiles, playing 10, 10 and 5. The career must be at least 1, as it
    // is the divisor.
    facts.profiles = (options.autoplay + facts.career - 1) / facts.career;
    facts.firstSeed = options.seed.value_or(1);
    std::vector<Job> jobs;
    // This nesting sets the order of the rows: by content folder, then bot, then profile. Each bot
    // on each folder gets the same seeds, so their results can be compared like for like.
    for (const auto& [label, dir] : contents) {
        facts.contents.push_back(label);
        for (const platform::Options::Bot bot : bots) {
            for (int p = 0; p < facts.profiles; ++p)
                jobs.push_back({label, dir, bot, facts.firstSeed + static_cast<std::uint64_t>(p),
                                std::min(facts.career, options.autoplay - p * facts.career)});
        }
    }
    for (const platform::Options::Bot bot : bots) facts.bots.push_back(platform::BotName(bot));

    Runner runner(options, std::move(jobs), stopRequested);
    std::string error;
    if (!runner.Play(error)) return fail(error);
    const std::vector<MatchRow> rows = runner.Rows();
    std::string text = CsvHeader() + "\n";
    for (const MatchRow& row : rows) text += CsvLine(row) + "\n";
    std::string why;
    // The rows go first: if the page then cannot be written, they are already on disk.
    if (!platform::WriteTextFileAtomic(csv, text, &why)) return fail("cannot write the report's rows: " + why);
    if (!platform::WriteTextFileAtomic(page, ReportPage(rows, facts), &why))
        return fail("cannot write the report: " + why);
    std::fprintf(stderr, "report: wrote %s and %s\n", page.c_str(), csv.c_str());
    return 0;
}
