#pragma once
#include <functional>
#include <string>

namespace platform {
struct Options;
}

// The balance report (--report FILE): plays the --autoplay matches of each bot asked for
// on each content folder as fresh profiles of --career matches (seeds --seed, --seed + 1,
// ..., 1 when not given), each profile in a process of its own (--report-rows, its
// preferences and saves kept in memory), --jobs of them at once; gathers their rows in a
// fixed order, whatever order they end in, and writes the page FILE and its rows beside
// it (ReportCsvPath). Returns the exit status: 0, or 1 with the reason on stderr (a file
// that cannot be written, a process that failed, a stop asked for by `stopRequested`).
int RunReport(const platform::Options& options, const std::function<bool()>& stopRequested);

// Where the rows go: FILE with its .html or .htm replaced by .csv, or with .csv added.
std::string ReportCsvPath(const std::string& page);
