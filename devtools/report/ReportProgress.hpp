#pragma once
#include <chrono>
#include <cstdio>
#include <string>

// How far a report has got, on stderr: on a terminal a bar redrawn in place with the
// matches a second and the time left; otherwise a plain line at every tenth of the way.
class ReportProgress {
  public:
    ReportProgress(long total, bool terminal, std::FILE* out = stderr);
    void Advance(long done);
    // The closing line; `processes` ran at most at once.
    void Finish(int processes);

    // The bar and the figures for `done` of `total` after `seconds`, without a newline.
    static std::string Line(long done, long total, double seconds, bool bar);

  private:
    using Clock = std::chrono::steady_clock;
    double Seconds() const;

    long total_;
    bool terminal_;
    std::FILE* out_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
    long done_ = 0;
    int tenths_ = 0;  // tenths of the way told so far
};
