/*
 * Counts the matches played and writes the progress to a stream, with the clock running from
 * construction. Each Advance replaces the count with a new total so far and decides whether enough
 * has changed to print; Line builds the text from its arguments alone. Finish uses the last count
 * given to Advance, so that call has to come first.
 */
#include "devtools/report/ReportProgress.hpp"

#include <algorithm>
#include <cmath>

#include "devtools/report/Svg.hpp"

// A total of at least 1 keeps the divisions by it in Advance defined when there is nothing to
// play.
ReportProgress::ReportProgress(long total, bool terminal, std::FILE* out)
    : total_(std::max(total, 1L)), terminal_(terminal), out_(out) {}

double ReportProgress::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

std::string ReportProgress::Line(long done, long total, double seconds, bool bar) {
    std::string line = "report: ";
    if (bar) {
        constexpr int kWidth = 30;
        // Multiplied before dividing, since these are whole numbers: 50 of 200 fills 30 * 50 / 200
        // = 7 cells. `done` must stay within 0 to `total`, or one of the two lengths goes
        // negative.
        const int filled = static_cast<int>(kWidth * done / std::max(total, 1L));
        line += "[" + std::string(static_cast<std::size_t>(filled), '#') +
                std::string(static_cast<std::size_t>(kWidth - filled), '-') + "] ";
    }
    line += std::to_string(done) + "/" + std::to_string(total) + " matches";
    if (done > 0 && seconds > 0) {
        const double rate = static_cast<double>(done) / seconds;
        line += ", " + svg::Readable(rate, 0) + " a second, " +
                svg::Readable(std::ceil(static_cast<double>(total - done) / rate), 0) +
                " s left";
    }
    return line;
}

void ReportProgress::Advance(long done) {
    done_ = done;
    if (terminal_) {
        const auto now = Clock::now();
        // Redraws are at least 100 ms apart, but the last match is drawn regardless, so the bar
        // ends full.
        if (done < total_ && now - drawn_ < std::chrono::milliseconds(100)) return;
        drawn_ = now;
        // Cleared to the end of the line: the new text may be shorter.
        std::fprintf(out_, "\r%s\x1b[K", Line(done, total_, Seconds(), true).c_str());
    } else {
        const int tenths = static_cast<int>(10 * done / total_);
        if (tenths <= tenths_) return;
        tenths_ = tenths;
        std::fprintf(out_, "%s\n", Line(done, total_, Seconds(), false).c_str());
    }
    std::fflush(out_);
}

void ReportProgress::Finish(int processes) {
    const double seconds = Seconds();
    if (terminal_) std::fprintf(out_, "\n");
    std::fprintf(out_, "report: %ld matches in %s s (%s a second) on %d process%s\n", done_,
                 svg::Readable(seconds, 1).c_str(),
                 svg::Readable(seconds > 0 ? static_cast<double>(done_) / seconds : 0, 0).c_str(),
                 processes, processes == 1 ? "" : "es");
    std::fflush(out_);
}
