/*
 * Builds the balance report as one HTML page from the match rows. Page first sorts the rows into
 * groups, one per content folder and bot, and derives the level width that the win chart and the
 * win table share. Each chart method then makes one chart per folder from these groups, Draw puts
 * them on a common scale and returns markup, and Section joins that markup with a heading and a
 * table. The groups only point at the caller's rows, and nothing changes them after the
 * constructor.
 */
#include "devtools/report/ReportPage.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "devtools/report/Svg.hpp"

namespace {

using svg::Chart;
using svg::Escape;
using svg::Readable;
using svg::Series;

// The colour hangs on the bot's name, not on its position, so a bot looks the same in each chart
// that draws one series per bot. Any other name gets the last colour.
std::string BotColour(const std::string& bot) {
    if (bot == "theme") return "#1f77b4";
    if (bot == "random") return "#ff7f0e";
    if (bot == "idle") return "#7f7f7f";
    return "#17becf";
}

const char* kRivalColour = "#d62728";

struct Source {
    const char* name;
    const char* colour;
};
// Income and Pieces share these, which keeps the wheel and the offer in one colour across both
// charts. Claims and kept wins have the same green but never meet in one chart.
const Source kClaims{"claims", "#2ca02c"}, kDoubled{"doubled claims", "#98df8a"},
    kWheel{"wheel", "#9467bd"}, kOffer{"offer", "#e377c2"}, kSpent{"spent", "#d62728"},
    kWins{"wins (kept)", "#2ca02c"};

// Short names for the ad columns, in their order.
std::string AdName(const AdColumn& column) {
    // Looked up by placement alone, so the same placement under two kinds gets one name; AdsChart
    // tells them apart by a second label line. A placement that is not listed shows under its own
    // name.
    static const std::map<std::string, std::string> names = {
        {"regular", "mid-run"},      {"gameOver", "match end"}, {"wheel", "wheel"},
        {"punch", "punch"},          {"kick", "kick"},          {"doubledClaim", "doubled"},
        {"newPiece", "new piece"},   {"specialOffer", "offer"},
    };
    const auto it = names.find(column.placement);
    return it == names.end() ? column.placement : it->second;
}

// The figures of one bot on one content folder.
struct Group {
    std::string content, bot;
    // Not owned: they point into the vector given to ReportPage, which must neither move nor
    // shrink while the page is built.
    std::vector<const MatchRow*> rows;
    // Distinct seeds among rows, filled in by Page's constructor once the rows are sorted in.
    int profiles = 0;

    int Wins() const {
        int wins = 0;
        for (const MatchRow* r : rows) wins += r->won;
        return wins;
    }
    // A mean over matches, not over profiles: a profile with more matches weighs more. Without
    // rows it is 0, which charts draw as an empty bar.
    double Mean(const std::function<double(const MatchRow&)>& f) const {
        if (rows.empty()) return 0;
        double sum = 0;
        for (const MatchRow* r : rows) sum += f(*r);
        return sum / static_cast<double>(rows.size());
    }
    double Sum(const std::function<double(const MatchRow&)>& f) const {
        double sum = 0;
        for (const MatchRow* r : rows) sum += f(*r);
        return sum;
    }
    // The wins and the matches each completed piece took, counted from the profile's start
    // or the last piece completed before it; the piece still in progress at a profile's
    // end is left out.
    struct Pace {
        int pieces = 0;
        double wins = 0, matches = 0;  // per piece
    };
    // Keeps a running count per profile and adds it to the totals only when a piece is completed.
    // Pieces that took 3 wins in 4 matches and 3 wins in 5 matches give 6 / 2 = 3 wins and 9 / 2 =
    // 4.5 matches per piece.
    Pace PiecePace() const {
        std::map<std::uint64_t, std::pair<int, int>> since;  // by profile: wins, matches
        int wins = 0, matches = 0;
        Pace pace;
        for (const MatchRow* r : rows) {  // in match order within each profile
            // A seed seen for the first time starts at 0 and 0, as the map value-initializes the
            // pair. w and m are references, so the reset below clears the profile's own counts.
            auto& [w, m] = since[r->seed];
            w += r->won;
            ++m;
            if (!r->pieceCompleted) continue;
            ++pace.pieces;
            wins += w;
            matches += m;
            w = m = 0;
        }
        // With no piece completed both figures stay 0; callers look at pieces to tell that from a
        // real pace.
        if (pace.pieces) {
            pace.wins = static_cast<double>(wins) / pace.pieces;
            pace.matches = static_cast<double>(matches) / pace.pieces;
        }
        return pace;
    }
    // The mean over the profiles of a standing after match 1, 2, ...
    std::vector<std::pair<double, double>> OverMatches(
        const std::function<double(const MatchRow&)>& f) const {
        // Ordered by match number, so the points come out from left to right. Each match is
        // averaged over the profiles that reached it: with 10 and 20 after match 1 the point is
        // 15, and if one profile alone plays match 3, its value is the point.
        std::map<int, std::pair<double, int>> at;
        for (const MatchRow* r : rows) {
            auto& [sum, n] = at[r->match];
            sum += f(*r);
            ++n;
        }
        std::vector<std::pair<double, double>> points;
        for (const auto& [match, sn] : at)
            points.emplace_back(match, sn.first / static_cast<double>(sn.second));
        return points;
    }
};

// Levels grouped so that a chart shows at most 30 groups: 1, 2, 5, 10... levels each.
int LevelBucket(int maxLevel) {
    // Tried from the narrowest up: 30 levels keep width 1, 31 need width 2 (31 <= 60), and 61 need
    // width 5 (61 <= 150). From 30001 levels on the width is 10000.
    for (const int width : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000})
        if (maxLevel <= width * 30) return width;
    return 10000;
}

// Both ends are included: first 6 and width 5 give "6-10". The upper end is not cut to the highest
// level played.
std::string BucketName(int first, int width) {
    return width == 1 ? std::to_string(first)
                      : std::to_string(first) + "-" + std::to_string(first + width - 1);
}

// Keeps a reference to the facts and pointers to the rows, so both have to outlive it. ReportPage
// uses it as a temporary within one call.
class Page {
  public:
    Page(const std::vector<MatchRow>& rows, const ReportFacts& facts) : facts_(facts) {
        for (const std::string& content : facts.contents) {
            std::vector<Group> groups;
            // A bot gets its group even when it has no rows. Each folder therefore lists the same
            // bots in the same order, which Summary relies on when it pairs groups by index.
            for (const std::string& bot : facts.bots) groups.push_back({content, bot, {}, 0});
            byContent_.push_back(std::move(groups));
        }
        // A row whose content or bot is not named in the facts joins no group and shows in no
        // figure, yet its level still counts towards maxLevel_.
        for (const MatchRow& row : rows) {
            for (auto& groups : byContent_)
                for (Group& g : groups)
                    if (g.content == row.content && g.bot == row.bot) g.rows.push_back(&row);
            maxLevel_ = std::max(maxLevel_, row.level);
        }
        for (auto& groups : byContent_)
            for (Group& g : groups) {
                // Collected anew for each group: the bots may play the same seeds, and each run
                // counts as a profile of its own group.
                std::vector<std::uint64_t> seeds;
                for (const MatchRow* r : g.rows)
                    if (std::find(seeds.begin(), seeds.end(), r->seed) == seeds.end())
                        seeds.push_back(r->seed);
                g.profiles = static_cast<int>(seeds.size());
            }
        // Has to wait until all rows are seen. One width for the whole page keeps the level groups
        // of different folders comparable.
        bucket_ = LevelBucket(maxLevel_);
    }

    std::string Html() {
        std::string h;
        h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
        h += "<title>Runway Duel balance report</title>\n<style>\n" + Style() + "</style>\n";
        h += "</head>\n<body>\n<h1>Runway Duel balance report</h1>\n";
        h += Heading();
        h += Summary();
        h += Section("Win rate", "How often does each bot win at each level?",
                     {WinByLevel(), WinByBot()}, WinTable());
        h += Section("Points per gate and the judges' marks",
                     "What does a pick at each gate bring, and what do the judges give?",
                     {PointsChart()}, "");
        h += Section("Unlock pace", "How many wins does a piece take?",
                     {PiecePace(), PiecesOwned()}, "");
        h += Section("Economy", "Where do diamonds come from, and where do they go?",
                     {Income(), Pieces(), Standing("Diamonds over matches", "diamonds",
                                                   [](const MatchRow& r) { return r.diamonds; }),
                      Standing("Trophies over matches", "trophies",
                               [](const MatchRow& r) { return r.trophies; })},
                     IncomeTable());
        h += Section("Ads", "How many full-screen ads does a session show, and where?",
                     {AdsChart()}, "");
        // The one Standing call that turns fromZero off; diamonds, trophies and pieces owned keep
        // the default.
        h += Section("Rank", "How does the rank move over matches? (1 is the top)",
                     {Standing("Rank over matches", "rank",
                               [](const MatchRow& r) { return static_cast<double>(r.rank); },
                               false)},
                     "");
        h += "</body>\n</html>\n";
        return h;
    }

  private:
    using ChartSet = std::vector<Chart>;  // one chart per content folder, same order
    using Drawn = std::string;

    // The class names are tied to the markup written below: pair wraps figures and tables side by
    // side, q is a section's question, l marks left-aligned text cells, and change marks the
    // difference rows of Summary.
    static std::string Style() {
        return "body{font-family:sans-serif;margin:24px;color:#222;max-width:1400px}\n"
               "h1{font-size:22px}h2{font-size:18px;margin-top:32px;border-bottom:1px solid "
               "#ccc}\n.q{color:#555;font-style:italic}\n"
               ".pair{display:flex;flex-wrap:wrap;gap:16px}\nfigure{margin:0}\n"
               "figcaption{font-size:12px;color:#555}\n"
               "table{border-collapse:collapse;font-size:12px;margin:8px 0}\n"
               "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}\n"
               "th{background:#f3f3f3}td.l,th.l{text-align:left}\n"
               "tr.change td{background:#fff8dc}\n";
    }

    std::string Heading() const {
        std::string bots;
        for (const std::string& b : facts_.bots) bots += (bots.empty() ? "" : ", ") + b;
        // Seeds are named as a closed range: first seed 100 and 5 profiles read "100 to 104". The
        // max keeps 0 profiles from subtracting 1, which would wrap in the unsigned sum and name a
        // last seed below the first.
        std::string h = "<p>" + std::to_string(facts_.matches) + " matches for each bot (" +
                        Escape(bots) + ") on each content folder, as " +
                        std::to_string(facts_.profiles) + " fresh profiles of up to " +
                        std::to_string(facts_.career) + " matches, seeds " +
                        std::to_string(facts_.firstSeed) + " to " +
                        std::to_string(facts_.firstSeed + static_cast<std::uint64_t>(
                                                              std::max(facts_.profiles, 1) - 1)) +
                        ". Levels count from 1.</p>\n<ul>\n";
        for (std::size_t c = 0; c < facts_.contents.size(); ++c)
            h += "<li>" + Label(c) + "</li>\n";
        return h + "</ul>\n";
    }

    // Returns text that is already escaped, so callers insert it as it is. The index is held at 3
    // to stay within the letters; from the fourth folder on the letter is D.
    std::string Label(std::size_t c) const {
        const char* letter[] = {"A", "B", "C", "D"};
        return std::string("content ") + letter[std::min<std::size_t>(c, 3)] + ": " +
               Escape(facts_.contents[c]);
    }

    // One chart per content folder, side by side on the same scale.
    std::string Draw(const ChartSet& charts, bool line) const {
        double top = 0, bottom = 0;
        std::pair<double, double> range{0, 0};
        // Marks the first chart, whose smallest y and x range are taken as they are. Compared with
        // the initial 0 instead, lows of 40 and 25 would give a bottom of 0, not 25, and squeeze
        // the curves.
        bool first = true;
        for (const Chart& c : charts) {
            top = std::max(top, svg::LargestY(c));
            bottom = first ? svg::SmallestY(c) : std::min(bottom, svg::SmallestY(c));
            const auto r = svg::XRange(c);
            // The union of the ranges: folders whose profiles ran for different lengths still line
            // up match by match.
            range = first ? r : std::make_pair(std::min(range.first, r.first),
                                               std::max(range.second, r.second));
            first = false;
        }
        // Side by side when there are two; a single folder's charts flow in its section.
        std::string s = charts.size() > 1 ? "<div class=\"pair\">\n" : "";
        for (std::size_t c = 0; c < charts.size(); ++c) {
            // Line charts get both ends of the y axis and the x range; bar charts get only the
            // top.
            s += "<figure>" +
                 (line ? svg::LineChart(charts[c], {bottom, top}, range)
                       : svg::BarChart(charts[c], top));
            if (charts.size() > 1) s += "<figcaption>" + Label(c) + "</figcaption>";
            s += "</figure>\n";
        }
        return charts.size() > 1 ? s + "</div>\n" : s;
    }

    // Title and question are escaped here. The charts and the table are finished markup and go in
    // unchanged, so text inside them must have been escaped before.
    std::string Section(const std::string& title, const std::string& question,
                        const std::vector<Drawn>& charts, const std::string& table) const {
        std::string s = "<h2>" + Escape(title) + "</h2>\n<p class=\"q\">" + Escape(question) +
                        "</p>\n";
        // Either Draw or Section writes the pair wrapper, never both. With one folder Draw leaves
        // its figure bare and all charts of the section flow together; with two or more, Draw
        // wraps each set and this adds nothing.
        const bool flow = facts_.contents.size() == 1;
        if (flow) s += "<div class=\"pair\">\n";
        for (const Drawn& d : charts) s += d;
        if (flow) s += "</div>\n";
        return s + table;
    }

    // Calls make at once, with the groups of one folder at a time. The order of the result is the
    // order of facts_.contents, by which Draw finds the caption for a chart.
    template <class Make>
    ChartSet PerContent(Make make) const {
        ChartSet charts;
        for (const auto& groups : byContent_) charts.push_back(make(groups));
        return charts;
    }

    Drawn WinByLevel() const {
        const int width = bucket_;
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = "Win rate by level";
                        c.xLabel = width == 1 ? "level" : "level (groups of " +
                                                              std::to_string(width) + ")";
                        c.yLabel = "matches won";
                        c.percent = true;
                        for (const Group& g : groups) {
                            std::map<int, std::pair<int, int>> at;  // first level: wins, matches
                            for (const MatchRow* r : g.rows) {
                                // Integer division finds the first level of the group. With width
                                // 5, level 7 gives 6 / 5 * 5 + 1 = 6, level 10 gives 6 too, and
                                // level 11 gives 11. This needs levels that count from 1.
                                auto& [wins, n] = at[(r->level - 1) / width * width + 1];
                                wins += r->won;
                                ++n;
                            }
                            Series s{g.bot, BotColour(g.bot), {}};
                            // An entry exists only where a match was played, so the division never
                            // meets 0 and a level group without matches gets no point instead of a
                            // false 0 %.
                            for (const auto& [level, wn] : at)
                                s.points.emplace_back(level, static_cast<double>(wn.first) /
                                                                 wn.second);
                            c.series.push_back(std::move(s));
                        }
                        return c;
                    }),
                    true);
    }

    Drawn WinByBot() const {
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = "Win rate by bot";
                        c.yLabel = "matches won";
                        c.percent = true;
                        // All bots share this one category, so each series has a single point at x
                        // = 0. A bot without rows is drawn as 0, as there is nothing to divide by.
                        c.categories = {"all levels"};
                        for (const Group& g : groups)
                            c.series.push_back(
                                {g.bot, BotColour(g.bot),
                                 {{0, g.rows.empty() ? 0.0
                                                     : static_cast<double>(g.Wins()) /
                                                           static_cast<double>(g.rows.size())}}});
                        return c;
                    }),
                    false);
    }

    std::string WinTable() const {
        std::string t = "<div class=\"pair\">\n";
        for (std::size_t ci = 0; ci < byContent_.size(); ++ci) {
            const auto& groups = byContent_[ci];
            t += "<div>";
            if (byContent_.size() > 1) t += "<p>" + Label(ci) + "</p>\n";
            t += "<table><tr><th class=\"l\">levels</th>";
            for (const Group& g : groups)
                t += "<th>" + Escape(g.bot) + " matches</th><th>" + Escape(g.bot) + " won</th>";
            t += "</tr>\n";
            // Steps through the same groups as WinByLevel: width 5 gives 1, 6, 11 and so on. Table
            // and chart agree only as long as both use bucket_.
            for (int first = 1; first <= maxLevel_; first += bucket_) {
                std::string cells;
                // The cells are built before the row is written, because only after the last bot
                // is it known whether anyone played these levels. Groups nobody played are left
                // out.
                bool any = false;
                for (const Group& g : groups) {
                    int wins = 0, n = 0;
                    for (const MatchRow* r : g.rows)
                        if (r->level >= first && r->level < first + bucket_) {
                            wins += r->won;
                            ++n;
                        }
                    any = any || n > 0;
                    // A bot without matches here shows 0 and an empty percentage, so it is not
                    // mistaken for one that lost them all. 3 wins in 8 matches are 37.5.
                    cells += "<td>" + std::to_string(n) + "</td><td>" +
                             (n ? Readable(100.0 * wins / n) + " %" : std::string("")) + "</td>";
                }
                if (any)
                    t += "<tr><td class=\"l\">" + BucketName(first, bucket_) + "</td>" + cells +
                         "</tr>\n";
            }
            t += "</table></div>\n";
        }
        return t + "</div>\n";
    }

    Drawn PointsChart() const {
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = "Mean points per gate and mark per judge";
                        c.yLabel = "points";
                        // The categories have to follow the x values that Points gives out: gates
                        // at 0 to 3, judges at 4 to 6.
                        for (std::size_t k = 0; k < MatchRow::kGates; ++k)
                            c.categories.push_back("gate " + std::to_string(k + 1));
                        for (std::size_t k = 0; k < MatchRow::kMarks; ++k)
                            c.categories.push_back("judge " + std::to_string(k + 1));
                        // The rival is averaged over the matches of all bots in the folder
                        // together, so it makes one series and a bot with more matches weighs more
                        // in it.
                        std::vector<const MatchRow*> all;
                        for (const Group& g : groups) {
                            c.series.push_back({g.bot, BotColour(g.bot), Points(g.rows, false)});
                            all.insert(all.end(), g.rows.begin(), g.rows.end());
                        }
                        c.series.push_back({"rival", kRivalColour, Points(all, true)});
                        return c;
                    }),
                    false);
    }

    static std::vector<std::pair<double, double>> Points(const std::vector<const MatchRow*>& rows,
                                                         bool rival) {
        std::vector<std::pair<double, double>> points;
        for (std::size_t k = 0; k < MatchRow::kGates; ++k) {
            double sum = 0;
            int n = 0;
            // Only matches that passed gate k count for it. A match with gates = 2 adds to the
            // first two means and leaves the others alone, where its stored zeros would pull them
            // down. The rival's points are counted over the same matches.
            for (const MatchRow* r : rows)
                if (static_cast<std::size_t>(r->gates) > k) {
                    sum += rival ? r->rivalPoints[k] : r->points[k];
                    ++n;
                }
            points.emplace_back(static_cast<double>(k), n ? sum / n : 0);
        }
        // Unlike the gates, the marks are divided by all rows, so a match whose marks stayed 0
        // lowers the mean.
        for (std::size_t k = 0; k < MatchRow::kMarks; ++k) {
            double sum = 0;
            for (const MatchRow* r : rows) sum += rival ? r->rivalMarks[k] : r->marks[k];
            // Shifted by kGates to stand behind the gates: the first judge is at x = 4.
            points.emplace_back(static_cast<double>(MatchRow::kGates + k),
                                rows.empty() ? 0 : sum / static_cast<double>(rows.size()));
        }
        return points;
    }

    Drawn PiecePace() const {
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = "What a completed piece takes";
                        c.yLabel = "per completed piece";
                        c.categories = {"wins", "matches"};
                        for (const Group& g : groups) {
                            const Group::Pace pace = g.PiecePace();
                            // Without a completed piece both bars are 0, which would read as a
                            // piece that costs nothing; the legend says why instead.
                            c.series.push_back({g.bot + (pace.pieces ? "" : " (none completed)"),
                                                BotColour(g.bot),
                                                {{0, pace.wins}, {1, pace.matches}}});
                        }
                        return c;
                    }),
                    false);
    }

    Drawn PiecesOwned() const {
        return Standing("Pieces owned over matches", "pieces owned",
                        [](const MatchRow& r) { return static_cast<double>(r.piecesOwned); });
    }

    // Shared by all curves over matches. Draw and PerContent run the lambda before this returns,
    // so capturing the arguments by reference holds even for temporaries passed by Html.
    Drawn Standing(const std::string& title, const std::string& what,
                   const std::function<double(const MatchRow&)>& f, bool fromZero = true) const {
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = title + " (mean over profiles)";
                        c.xLabel = "match of the profile";
                        c.yLabel = what;
                        c.fromZero = fromZero;
                        for (const Group& g : groups)
                            c.series.push_back({g.bot, BotColour(g.bot), g.OverMatches(f)});
                        return c;
                    }),
                    true);
    }

    Drawn Income() const {
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = "Diamonds per match: earned by source, and spent";
                        c.yLabel = "diamonds per match";
                        c.stacked = true;
                        // The order matters below: indices 0 to 3 match the array in, and index 4
                        // is what was spent.
                        std::vector<Series> s = {{kClaims.name, kClaims.colour, {}},
                                                 {kDoubled.name, kDoubled.colour, {}},
                                                 {kWheel.name, kWheel.colour, {}},
                                                 {kOffer.name, kOffer.colour, {}},
                                                 {kSpent.name, kSpent.colour, {}}};
                        for (const Group& g : groups) {
                            c.categories.push_back(g.bot + " in");
                            c.categories.push_back(g.bot + " out");
                            // The last value is a fixed 0, as a row carries no diamonds from the
                            // offer. The entry keeps the array in step with the four income
                            // series.
                            const double in[] = {g.Mean([](const MatchRow& r) { return r.claim; }),
                                                 g.Mean([](const MatchRow& r) { return r.doubledClaim; }),
                                                 g.Mean([](const MatchRow& r) { return r.wheel; }), 0.0};
                            const double out = g.Mean([](const MatchRow& r) { return r.spent; });
                            // Read after both categories are added: the first bot sees 2 and draws
                            // at 0 and 1, the second sees 4 and draws at 2 and 3.
                            const double x = static_cast<double>(c.categories.size());
                            // Each series gets a point in both columns, 0 where it does not
                            // belong, so income piles up in the "in" column alone and all five
                            // series stay equally long.
                            for (std::size_t k = 0; k < 4; ++k) {
                                s[k].points.emplace_back(x - 2, in[k]);
                                s[k].points.emplace_back(x - 1, 0);
                            }
                            s[4].points.emplace_back(x - 2, 0);
                            s[4].points.emplace_back(x - 1, out);
                        }
                        c.series = std::move(s);
                        return c;
                    }),
                    false);
    }

    Drawn Pieces() const {
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = "Pieces gained per 100 matches, by source";
                        c.yLabel = "pieces per 100 matches";
                        c.stacked = true;
                        std::vector<Series> s = {{kWins.name, kWins.colour, {}},
                                                 {kWheel.name, kWheel.colour, {}},
                                                 {kOffer.name, kOffer.colour, {}}};
                        for (const Group& g : groups) {
                            // Taken before the category is added, so here it is the bot's own
                            // column: 0, 1, 2.
                            const double x = static_cast<double>(c.categories.size());
                            c.categories.push_back(g.bot);
                            // Counts matches whose completed piece was kept, whether bought or
                            // gained by video; a declined one adds nothing. 3 such matches out of
                            // 40 give 100 * 0.075 = 7.5.
                            s[0].points.emplace_back(x, 100 * g.Mean([](const MatchRow& r) {
                                return r.pieceAction == "buy" || r.pieceAction == "video" ? 1.0
                                                                                           : 0.0;
                            }));
                            s[1].points.emplace_back(
                                x, 100 * g.Mean([](const MatchRow& r) { return r.wheelPieces; }));
                            s[2].points.emplace_back(
                                x, 100 * g.Mean([](const MatchRow& r) { return r.offerPieces; }));
                        }
                        c.series = std::move(s);
                        return c;
                    }),
                    false);
    }

    // Shows plain totals over all matches, where Income shows means per match, so its figures grow
    // with the length of the run. The offer's diamonds are a literal 0 in the markup.
    std::string IncomeTable() const {
        std::string t =
            "<p>Diamonds and pieces in all matches. The special offer pays a piece, never "
            "diamonds: its diamonds stay 0.</p>\n"
            "<table><tr><th class=\"l\">content</th><th class=\"l\">bot</th><th>claims</th>"
            "<th>doubled claims</th><th>wheel</th><th>offer</th><th>spent</th>"
            "<th>pieces bought</th><th>pieces by video</th><th>pieces let go</th>"
            "<th>wheel pieces</th><th>offer pieces</th></tr>\n";
        for (const auto& groups : byContent_)
            for (const Group& g : groups) {
                // The comparison turns into 1 or 0, so the sum is the number of matches with that
                // action. An action other than the three asked for below appears in no column.
                auto count = [&g](const char* action) {
                    return std::to_string(static_cast<int>(
                        g.Sum([action](const MatchRow& r) { return r.pieceAction == action; })));
                };
                t += "<tr><td class=\"l\">" + Escape(g.content) + "</td><td class=\"l\">" +
                     Escape(g.bot) + "</td><td>" +
                     Readable(g.Sum([](const MatchRow& r) { return r.claim; }), 0) + "</td><td>" +
                     Readable(g.Sum([](const MatchRow& r) { return r.doubledClaim; }), 0) +
                     "</td><td>" + Readable(g.Sum([](const MatchRow& r) { return r.wheel; }), 0) +
                     "</td><td>0</td><td>" +
                     Readable(g.Sum([](const MatchRow& r) { return r.spent; }), 0) + "</td><td>" +
                     count("buy") + "</td><td>" + count("video") + "</td><td>" + count("decline") +
                     "</td><td>" +
                     Readable(g.Sum([](const MatchRow& r) { return r.wheelPieces; }), 0) +
                     "</td><td>" +
                     Readable(g.Sum([](const MatchRow& r) { return r.offerPieces; }), 0) +
                     "</td></tr>\n";
            }
        return t + "</table>\n";
    }

    // Divides by profiles, not by matches: 30 ads over 5 profiles are 6 per session. Ads counted
    // in otherAds have no column and are not drawn.
    Drawn AdsChart() const {
        return Draw(PerContent([&](const std::vector<Group>& groups) {
                        Chart c;
                        c.title = "Full-screen ads per session (a profile's run), by placement";
                        c.yLabel = "ads per session";
                        // kind is a plain char pointer; comparing it with a std::string compares
                        // the text and not the addresses.
                        for (const AdColumn& column : AdColumns())
                            c.categories.push_back(AdName(column) +
                                                   (column.kind == std::string("rewarded")
                                                        ? "\nvideo"
                                                        : "\ninterstitial"));
                        for (const Group& g : groups) {
                            Series s{g.bot, BotColour(g.bot), {}};
                            for (std::size_t k = 0; k < AdColumns().size(); ++k)
                                s.points.emplace_back(
                                    k, g.profiles ? g.Sum([k](const MatchRow& r) {
                                        return r.ads[k];
                                    }) / g.profiles
                                                  : 0);
                            c.series.push_back(std::move(s));
                        }
                        return c;
                    }),
                    false);
    }

    // The summary's figures of one group; NaN where there is none.
    struct Figures {
        // won is a percentage; earned and spent are means per match; interstitials and videos are
        // per profile; level and rank are means over the profiles' last matches. Summary fills
        // this by position, so a change in the order of the fields has to be made there too.
        double matches = 0, won = 0, winsPerPiece = 0, earned = 0, spent = 0,
               interstitials = 0, videos = 0, level = 0, rank = 0;
    };

    static Figures FiguresOf(const Group& g) {
        Figures f;
        f.matches = static_cast<double>(g.rows.size());
        f.won = g.rows.empty() ? std::nan("") : 100.0 * g.Wins() / f.matches;
        const Group::Pace pace = g.PiecePace();
        // NaN and not the pace's 0, since 0 wins per piece would look like a real and very fast
        // pace. Cells turns it into words or an empty cell.
        f.winsPerPiece = pace.pieces ? pace.wins : std::nan("");
        f.earned = g.Mean([](const MatchRow& r) { return r.claim + r.doubledClaim + r.wheel; });
        f.spent = g.Mean([](const MatchRow& r) { return r.spent; });
        // At least 1, so a group without profiles gives 0 ads and no division by zero.
        const double sessions = std::max(g.profiles, 1);
        // The conditional picks the field that is added to: "rewarded" goes to videos, any other
        // kind to interstitials.
        for (std::size_t k = 0; k < AdColumns().size(); ++k) {
            const double n = g.Sum([k](const MatchRow& r) { return r.ads[k]; }) / sessions;
            (AdColumns()[k].kind == std::string("rewarded") ? f.videos : f.interstitials) += n;
        }
        // The standing after each profile's last match.
        std::map<std::uint64_t, const MatchRow*> last;
        // Takes the highest match number of each seed, whatever the order of the rows. The count
        // has to be tested first: last[] on an unknown seed would insert a null pointer and then
        // read through it.
        for (const MatchRow* r : g.rows)
            if (!last.count(r->seed) || last[r->seed]->match < r->match) last[r->seed] = r;
        for (const auto& [seed, r] : last) {
            // A row's level is the one at the match's start, so a win in the last match adds one:
            // level 7 ends as 8 after a win and stays 7 after a loss.
            f.level += r->level + r->won;
            f.rank += static_cast<double>(r->rank);
        }
        const double profiles = std::max<double>(static_cast<double>(last.size()), 1);
        f.level /= profiles;
        f.rank /= profiles;
        return f;
    }

    // Writes nine cells in the order of Summary's header, so the two have to change together. With
    // change set, a rise gets a plus sign and a NaN leaves the cell empty.
    static std::string Cells(const Figures& f, bool change) {
        auto cell = [change](double v, int decimals, const char* unit = "") {
            if (std::isnan(v)) return std::string(change ? "<td></td>" : "<td>none completed</td>");
            std::string text = Readable(v, decimals);
            if (change && v > 0) text = "+" + text;
            return "<td>" + text + unit + "</td>";
        };
        return cell(f.matches, 0) + cell(f.won, 1, " %") + cell(f.winsPerPiece, 2) +
               cell(f.earned, 1) + cell(f.spent, 1) + cell(f.interstitials, 2) +
               cell(f.videos, 2) + cell(f.level, 1) + cell(f.rank, 0);
    }

    std::string Summary() const {
        std::string t =
            "<table><tr><th class=\"l\">content</th><th class=\"l\">bot</th><th>matches</th>"
            "<th>won</th><th>wins per piece</th><th>diamonds earned per match</th>"
            "<th>spent per match</th><th>interstitials per session</th>"
            "<th>videos per session</th><th>level at the end</th><th>rank at the end</th></tr>\n";
        for (const auto& groups : byContent_)
            for (const Group& g : groups)
                t += "<tr><td class=\"l\">" + Escape(g.content) + "</td><td class=\"l\">" +
                     Escape(g.bot) + "</td>" + Cells(FiguresOf(g), false) + "</tr>\n";
        // What the second folder changed, bot by bot.
        if (byContent_.size() == 2) {
            // Index b means the same bot in both folders, because the constructor built both lists
            // from facts_.bots.
            for (std::size_t b = 0; b < byContent_[0].size(); ++b) {
                const Figures a = FiguresOf(byContent_[0][b]), c = FiguresOf(byContent_[1][b]);
                // Second folder minus first. A win rate going from 40 to 46 shows as +6, in
                // percentage points, and a negative rank is a move towards the top. If either side
                // is NaN the difference is NaN too, so its cell stays empty.
                const Figures d{c.matches - a.matches, c.won - a.won,
                                c.winsPerPiece - a.winsPerPiece, c.earned - a.earned,
                                c.spent - a.spent, c.interstitials - a.interstitials,
                                c.videos - a.videos, c.level - a.level, c.rank - a.rank};
                t += "<tr class=\"change\"><td class=\"l\">B &minus; A</td><td class=\"l\">" +
                     Escape(byContent_[0][b].bot) + "</td>" + Cells(d, true) + "</tr>\n";
            }
        }
        return t + "</table>\n";
    }

    const ReportFacts& facts_;
    // Indexed by folder and then by bot, in the order of the facts.
    std::vector<std::vector<Group>> byContent_;
    // Starts at 1 so that a report without rows still has a valid level range and a width of 1.
    int maxLevel_ = 1;
    int bucket_ = 1;
};

}  // namespace

// rows may be empty: the page then still has all its sections, with zeros and gaps in place of
// figures. The returned string holds no reference to rows or facts.
std::string ReportPage(const std::vector<MatchRow>& rows, const ReportFacts& facts) {
    return Page(rows, facts).Html();
}
