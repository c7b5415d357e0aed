#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "devtools/report/MatchRow.hpp"

// What a report played, for its page's heading and its grouping.
struct ReportFacts {
    std::vector<std::string> contents;  // content folders' labels, in order (one or two)
    std::vector<std::string> bots;      // in order
    int matches = 0;                    // per bot and content folder
    int career = 0;                     // matches a profile plays
    int profiles = 0;                   // per bot and content folder
    std::uint64_t firstSeed = 0;        // profiles play firstSeed, firstSeed + 1, ...
};

// The report as one self-contained HTML page: its charts inline SVG, its style inline,
// no script, nothing fetched. Two content folders are drawn side by side, each chart on
// the scale of both. The same rows give the same bytes.
std::string ReportPage(const std::vector<MatchRow>& rows, const ReportFacts& facts);
