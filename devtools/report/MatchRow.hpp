#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One match of a balance report, as its CSV row holds it. Counts of this match alone
// (income, ads, analytics events) sit beside the profile's standing after it (level,
// diamonds, trophies, rank, pieces).
struct MatchRow {
    static constexpr std::size_t kGates = 4;  // points kept for the first four gates
    static constexpr std::size_t kMarks = 3;  // the judges

    std::string content;  // the content folder's label
    std::string bot;      // theme, random or idle
    std::uint64_t seed = 0;  // the profile's
    int match = 0;           // 1, 2, ... within the profile
    int level = 0;           // the player's level at the start, counted from 1
    std::string theme;
    bool won = false;
    std::string showdown;  // walk, punch, kick, timeout; empty after a loss
    int gates = 0;         // gates passed
    std::array<int, kGates> points{}, rivalPoints{};
    std::array<int, kMarks> marks{}, rivalMarks{};
    int total = 0, rivalTotal = 0;  // the gates' points and the marks
    // Diamonds this match brought, by where they came from, and what it spent.
    double claim = 0, doubledClaim = 0, wheel = 0, spent = 0;
    // After the match.
    double diamonds = 0, trophies = 0;
    long long rank = 0;
    int piecesOwned = 0;
    int pieceProgress = 0;        // of the piece in progress
    bool pieceCompleted = false;  // the wins completed a piece in this match
    std::string pieceAction;      // what became of it: buy, video, decline
    int wheelPieces = 0, offerPieces = 0;  // pieces the wheel and the special offer gave
    // Full-screen ads shown, by kind and placement (the columns of AdColumns()), and any
    // other placement.
    std::vector<int> ads;
    int otherAds = 0;
    // The game's own analytics events of this match, by name (EventColumns()).
    std::vector<int> events;

    MatchRow();
};

struct AdColumn {
    const char* kind;
    const char* placement;
};
const std::vector<AdColumn>& AdColumns();

struct EventColumn {
    const char* event;   // the game's event name
    const char* column;  // its column
};
const std::vector<EventColumn>& EventColumns();

// The CSV: one header line, then one line per row; text fields quoted when they must be.
std::string CsvHeader();
std::string CsvLine(const MatchRow& row);
// A line as CsvLine wrote it; nullopt when it is not one (the wrong number of fields, a
// number that is none).
std::optional<MatchRow> ParseCsvLine(std::string_view line);

// A number as the CSV and the page write it: the shortest text that reads back the same,
// whatever the locale.
std::string NumberText(double value);
