// The balance report (--report), run as a designer runs it: its rows held against the
// game's rules, its page self-contained, the same bytes for the same seeds whatever the
// processes, two content folders side by side, and bad input refused before any match.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The columns as the README lists them.
const char* kHeader =
    "content,bot,seed,match,level,theme,won,showdown,gates,gate1,gate2,gate3,gate4,"
    "rival_gate1,rival_gate2,rival_gate3,rival_gate4,mark1,mark2,mark3,rival_mark1,"
    "rival_mark2,rival_mark3,total,rival_total,diamonds_claim,diamonds_doubled_claim,"
    "diamonds_wheel,diamonds_spent,diamonds,trophies,rank,pieces_owned,piece_progress,"
    "piece_completed,piece_action,pieces_wheel,pieces_offer,ads_interstitial_regular,"
    "ads_interstitial_gameOver,ads_rewarded_wheel,ads_rewarded_punch,ads_rewarded_kick,"
    "ads_rewarded_doubledClaim,ads_rewarded_newPiece,ads_rewarded_specialOffer,ads_other,"
    "event_level_start,event_fight_win,event_fight_lose,event_show_ad_int,event_show_ad_rv,"
    "event_show_special_offer";

// A CSV line's fields, quotes undone.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

using Row = std::map<std::string, std::string>;

struct Csv {
    std::string header;
    std::vector<Row> rows;
    std::string problem;  // empty when every line has the header's fields
};

Csv ReadCsv(const fs::path& path) {
    Csv csv;
    std::istringstream lines(ReadFile(path));
    std::getline(lines, csv.header);
    const std::vector<std::string> names = Fields(csv.header);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != names.size()) csv.problem = "fields: " + line;
        Row row;
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
        csv.rows.push_back(row);
    }
    return csv;
}

double Num(const Row& row, const std::string& column) {
    return std::stod(row.at(column));
}

class Report : public testing::Test {
  protected:
    GameProcess::Outcome Run(std::vector<std::string> args) {
        return GameProcess::Run(args, logs.Path());
    }
    // A report into `name` of the output folder; the test fails unless it succeeds.
    fs::path Made(const std::string& name, std::vector<std::string> args) {
        const fs::path page = out.Path() / name;
        args.insert(args.begin(), {"--report", page.string()});
        const auto r = Run(args);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 0) << r.err;
        return page;
    }
    static fs::path CsvOf(fs::path page) { return page.replace_extension(".csv"); }

    TempDir logs, out;
};

// Every bot on the shipped content, without ads or the wheel, so that each diamond comes
// from a claim: two profiles of three matches each.
TEST_F(Report, RowsFollowTheRulesOfTheGame) {
    const fs::path page = Made("rules.html", {"--autoplay", "6", "--career", "3", "--bot", "all",
                                              "--ads", "off", "--bot-wheel", "off", "--seed", "3",
                                              "--jobs", "2"});
    const Csv csv = ReadCsv(CsvOf(page));
    EXPECT_EQ(csv.header, kHeader);
    EXPECT_EQ(csv.problem, "");
    ASSERT_EQ(csv.rows.size(), 18u) << "six matches of each of the three bots";

    std::map<std::string, int> wins, matches;
    std::map<std::string, Row> before;  // by bot and seed: the row of the match before
    for (const Row& r : csv.rows) {
        const std::string bot = r.at("bot"), profile = bot + r.at("seed");
        SCOPED_TRACE(profile + " match " + r.at("match"));
        const bool won = r.at("won") == "1";
        wins[bot] += won;
        ++matches[bot];
        // The total is the gates' points and the judges' marks.
        double total = 0, marks = 0;
        for (const char* gate : {"gate1", "gate2", "gate3", "gate4"}) total += Num(r, gate);
        for (const char* mark : {"mark1", "mark2", "mark3"}) marks += Num(r, mark);
        EXPECT_EQ(Num(r, "total"), total + marks);
        // A win pays ten times the total in diamonds, and the marks twice in trophies (the
        // claim and the leaderboard); a loss pays nothing. No video, no doubled claim.
        EXPECT_EQ(Num(r, "diamonds_claim"), won ? 10 * (total + marks) : 0);
        EXPECT_EQ(Num(r, "diamonds_doubled_claim"), 0);
        EXPECT_EQ(Num(r, "diamonds_wheel"), 0);
        const bool first = !before.count(profile);
        const Row& last = first ? r : before[profile];
        const double diamondsBefore = first ? 0 : Num(last, "diamonds");
        const double trophiesBefore = first ? 0 : Num(last, "trophies");
        EXPECT_EQ(Num(r, "diamonds"),
                  diamondsBefore + Num(r, "diamonds_claim") - Num(r, "diamonds_spent"));
        EXPECT_EQ(Num(r, "trophies"), trophiesBefore + (won ? 2 * marks : 0));
        // A new profile starts at level 1; a win moves it on, a loss keeps it.
        EXPECT_EQ(Num(r, "level"), first ? 1 : Num(last, "level") + (last.at("won") == "1"));
        if (!first) {
            EXPECT_LE(Num(r, "rank"), Num(last, "rank")) << "the rank never falls back";
            if (!won) {
                EXPECT_EQ(Num(r, "rank"), Num(last, "rank"));
            }
        }
        // The game's own analytics saw the same match.
        EXPECT_EQ(r.at("event_level_start"), "1");
        EXPECT_EQ(r.at("event_fight_win"), won ? "1" : "0");
        EXPECT_EQ(r.at("event_fight_lose"), won ? "0" : "1");
        for (const char* ad : {"ads_interstitial_regular", "ads_interstitial_gameOver",
                               "ads_rewarded_wheel", "ads_rewarded_punch", "ads_rewarded_kick",
                               "ads_rewarded_doubledClaim", "ads_rewarded_newPiece",
                               "ads_rewarded_specialOffer", "ads_other"})
            EXPECT_EQ(r.at(ad), "0") << ad << ": --ads off shows none";
        if (bot == "idle") {
            EXPECT_EQ(total, 0) << "the idle bot picks nothing";
        }
        if (bot == "theme" && Num(r, "level") == 1) {
            EXPECT_TRUE(won) << "the level's theme wins";
        }
        before[profile] = r;
    }
    EXPECT_EQ(wins["idle"], 0) << "the idle bot loses every match";
    EXPECT_EQ(matches["idle"], 6);
    EXPECT_EQ(wins["theme"], 6);
    // The page says so, in its summary and on its chart of the bots.
    const std::string html = ReadFile(page);
    for (const char* shown :
         {"<td class=\"l\">idle</td><td>6</td><td>0 %</td>",
          "<td class=\"l\">theme</td><td>6</td><td>100 %</td>", "<title>idle, all levels: 0 %",
          "<title>theme, all levels: 100 %"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
}

// Every win adds 34 points to the piece in progress: three wins complete one. The tenth
// win starts a fourth piece, which the pace leaves out.
TEST_F(Report, EveryThirdWinCompletesAPiece) {
    const fs::path page = Made("pace.html", {"--autoplay", "10", "--career", "10", "--bot",
                                             "theme", "--ads", "off", "--bot-wheel", "off",
                                             "--seed", "3"});
    const Csv csv = ReadCsv(CsvOf(page));
    ASSERT_EQ(csv.rows.size(), 10u);
    int wins = 0;
    for (const Row& r : csv.rows) {
        wins += r.at("won") == "1";
        SCOPED_TRACE("win " + std::to_string(wins));
        const bool third = r.at("won") == "1" && wins % 3 == 0;
        EXPECT_EQ(r.at("piece_completed"), third ? "1" : "0");
        EXPECT_EQ(Num(r, "piece_progress"), third ? 0 : (wins % 3) * 34);
        EXPECT_EQ(r.at("piece_action").empty(), !third);
    }
    ASSERT_EQ(wins, 10);
    const std::string html = ReadFile(page);
    EXPECT_NE(html.find("<td>3</td>"), std::string::npos) << "three wins per piece, in the summary";
}

// With the ads on, each diamond is put down to its source: the doubled claim pays twenty
// times the total after its video, a plain one ten; the wheel pays only after its video;
// only a piece bought costs diamonds.
TEST_F(Report, WithAdsEveryDiamondIsPutDownToItsSource) {
    const fs::path page = Made("ads.html", {"--autoplay", "12", "--career", "6", "--bot", "all",
                                            "--seed", "4", "--jobs", "3"});
    const Csv csv = ReadCsv(CsvOf(page));
    ASSERT_EQ(csv.rows.size(), 36u);
    std::map<std::string, double> diamonds;
    double doubled = 0, wheel = 0, spent = 0;
    for (const Row& r : csv.rows) {
        const std::string profile = r.at("bot") + r.at("seed");
        SCOPED_TRACE(profile + " match " + r.at("match"));
        const double total = Num(r, "total");
        const bool won = r.at("won") == "1", video = r.at("ads_rewarded_doubledClaim") == "1";
        EXPECT_EQ(Num(r, "diamonds_doubled_claim"), won && video ? 20 * total : 0);
        EXPECT_EQ(Num(r, "diamonds_claim"), won && !video ? 10 * total : 0);
        if (r.at("ads_rewarded_wheel") == "0") {
            EXPECT_EQ(Num(r, "diamonds_wheel"), 0);
        }
        EXPECT_EQ(Num(r, "diamonds_spent") > 0, r.at("piece_action") == "buy");
        const double before = r.at("match") == "1" ? 0 : diamonds[profile];
        EXPECT_EQ(Num(r, "diamonds"), before + Num(r, "diamonds_claim") +
                                          Num(r, "diamonds_doubled_claim") +
                                          Num(r, "diamonds_wheel") - Num(r, "diamonds_spent"));
        diamonds[profile] = Num(r, "diamonds");
        doubled += Num(r, "diamonds_doubled_claim");
        wheel += Num(r, "diamonds_wheel");
        spent += Num(r, "diamonds_spent");
    }
    EXPECT_GT(doubled, 0);
    EXPECT_GT(wheel, 0);
    EXPECT_GT(spent, 0);
}

TEST_F(Report, ThePageIsSelfContainedAndAsksItsQuestions) {
    const std::string html =
        ReadFile(Made("page.html", {"--autoplay", "4", "--career", "2", "--bot", "all", "--seed", "5"}));
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* outside : {"http:", "https:", "<script", "<link", "url(", "@import", "src=",
                                "href="})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    for (const char* question : {"How often does each bot win at each level?",
                                 "How many wins does a piece take?",
                                 "Where do diamonds come from, and where do they go?",
                                 "Rank over matches", "Full-screen ads per session",
                                 "Mean points per gate and mark per judge"})
        EXPECT_NE(html.find(question), std::string::npos) << question;
    std::size_t charts = 0;
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 11u);
}

// The same seeds give the same bytes: twice in a row, and whether one process plays the
// profiles in turn or three play them at once.
TEST_F(Report, SameSeedsGiveTheSameBytesWhateverTheProcesses) {
    const std::vector<std::string> args = {"--autoplay", "6", "--career", "2", "--bot", "random",
                                           "--seed", "11"};
    auto with = [&args](std::vector<std::string> more) {
        more.insert(more.begin(), args.begin(), args.end());
        return more;
    };
    const fs::path one = Made("one.html", with({"--jobs", "1"}));
    const fs::path three = Made("three.html", with({"--jobs", "3"}));
    const fs::path again = Made("again.html", with({"--jobs", "3"}));
    EXPECT_EQ(ReadFile(one), ReadFile(three));
    EXPECT_EQ(ReadFile(CsvOf(one)), ReadFile(CsvOf(three)));
    EXPECT_EQ(ReadFile(three), ReadFile(again));
    EXPECT_EQ(ReadFile(CsvOf(three)), ReadFile(CsvOf(again)));
    // Three profiles, seeds 11, 12 and 13, in that order.
    const Csv csv = ReadCsv(CsvOf(one));
    ASSERT_EQ(csv.rows.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(csv.rows[i].at("seed"), std::to_string(11 + i / 2));
        EXPECT_EQ(csv.rows[i].at("match"), std::to_string(1 + i % 2));
    }
    // Not the same bytes for any seeds: other seeds play other matches.
    const fs::path other = Made("other.html", {"--autoplay", "6", "--career", "2", "--bot",
                                               "random", "--seed", "12"});
    EXPECT_NE(ReadFile(CsvOf(other)), ReadFile(CsvOf(one)));
}

// Two content folders side by side: a copy of the game's content plays the very same
// matches; one whose pieces cost more than a player can earn never sells one.
TEST_F(Report, CompareModeDrawsBothFolders) {
    const fs::path same = out.Path() / "same", dear = out.Path() / "dear";
    fs::copy(RD_SOURCE_ASSETS, same, fs::copy_options::recursive);
    fs::copy(RD_SOURCE_ASSETS, dear, fs::copy_options::recursive);
    nlohmann::json wardrobe = nlohmann::json::parse(ReadFile(dear / "wardrobe.json"));
    bool priced = false;
    std::function<void(nlohmann::json&)> raise = [&](nlohmann::json& j) {
        if (j.is_object()) {
            for (auto& [key, value] : j.items()) {
                if (key == "price" || key == "Price") {
                    value = 1000000000;
                    priced = true;
                } else {
                    raise(value);
                }
            }
        } else if (j.is_array()) {
            for (auto& v : j) raise(v);
        }
    };
    raise(wardrobe);
    ASSERT_TRUE(priced) << "the wardrobe names a price per piece";
    std::ofstream(dear / "wardrobe.json") << wardrobe.dump();

    const std::vector<std::string> args = {"--autoplay", "6", "--career", "6", "--bot", "theme",
                                           "--ads", "off", "--bot-wheel", "off", "--seed", "2",
                                           "--jobs", "2", "--assets", RD_SOURCE_ASSETS};
    auto with = [&args](const fs::path& other) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--compare-assets", other.string()});
        return a;
    };
    const fs::path pair = Made("same.html", with(same));
    const Csv rows = ReadCsv(CsvOf(pair));
    ASSERT_EQ(rows.rows.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(rows.rows[i].at("content"), RD_SOURCE_ASSETS);
        EXPECT_EQ(rows.rows[i + 6].at("content"), same.string());
        Row a = rows.rows[i], b = rows.rows[i + 6];
        a.erase("content");
        b.erase("content");
        EXPECT_EQ(a, b) << "the same content plays the same matches";
    }
    const std::string html = ReadFile(pair);
    EXPECT_NE(html.find(std::string("content A: ") + RD_SOURCE_ASSETS), std::string::npos);
    EXPECT_NE(html.find("content B: " + same.string()), std::string::npos);
    std::size_t charts = 0;
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 22u) << "every chart once for each folder";
    EXPECT_NE(html.find("<td class=\"l\">B &minus; A</td><td class=\"l\">theme</td><td>0</td>"),
              std::string::npos)
        << "the summary's row of what the second folder changed";

    const Csv dearRows = ReadCsv(CsvOf(Made("dear.html", with(dear))));
    ASSERT_EQ(dearRows.rows.size(), 12u);
    int boughtA = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        boughtA += rows.rows[i].at("piece_action") == "buy";
        EXPECT_EQ(dearRows.rows[i + 6].at("diamonds_spent"), "0");
        EXPECT_NE(dearRows.rows[i + 6].at("piece_action"), "buy");
    }
    EXPECT_GT(boughtA, 0) << "the shipped prices let six wins buy a piece";
}

TEST_F(Report, BadInputIsRefusedBeforeAnyMatch) {
    const fs::path folder = out.Path() / "a-folder";
    fs::create_directory(folder);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::string page = (out.Path() / "r.html").string();
    const Case cases[] = {
        {{"--report", (out.Path() / "missing" / "r.html").string(), "--autoplay", "1"}, 1,
         "cannot write the report"},
        {{"--report", folder.string(), "--autoplay", "1"}, 1, "it is a folder"},
        {{"--report", (out.Path() / "r.csv").string(), "--autoplay", "1"}, 1, "name the page"},
        {{"--report", page, "--autoplay", "1", "--jobs", "0"}, 2, "--jobs"},
        {{"--report", page, "--autoplay", "1", "--jobs", "257"}, 2, "from 1 to 256"},
        {{"--report", page, "--autoplay", "1", "--bot", "clever"}, 2, "--bot"},
        {{"--report", page}, 2, "needs --autoplay"},
        {{"--report", page, "--autoplay", "1", "--screenshot", "x.png"}, 2, "headless"},
        {{"--autoplay", "1", "--bot", "all", "--headless"}, 2, "--bot all needs --report"},
        {{"--report", page, "--autoplay", "1", "--compare-assets", RD_SOURCE_ASSETS, "--assets",
          RD_SOURCE_ASSETS},
         1, "same folder"},
        {{"--report", page, "--autoplay", "1", "--assets", (out.Path() / "no-content").string()},
         1, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto r = Run(c.args);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(page)) << "no page for a refused report";
    }
    // Hidden probes of the folder are gone.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out.Path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"a-folder"});
}

// A report's process plays its profile in memory: nothing appears in the data folder it
// would otherwise use, and its rows are the report's.
TEST_F(Report, ItsProfilesTouchNoDataFolder) {
    TempDir home;
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string kept = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    const auto rows = Run({"--report-rows", "--autoplay", "2", "--bot", "theme", "--seed", "9",
                           "--quiet"});
    const fs::path page = Made("rows.html", {"--autoplay", "2", "--bot", "theme", "--seed", "9"});
    if (saved) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(rows.status, 0) << rows.err;
    EXPECT_TRUE(fs::is_empty(home.Path())) << "nothing written under the data folder";
    // The report's rows are its process's, with the content's label in front.
    std::istringstream report(ReadFile(CsvOf(page)));
    std::string header, line, fromReport;
    std::getline(report, header);
    while (std::getline(report, line)) fromReport += line.substr(line.find(',')) + "\n";
    std::string fromProcess;
    std::istringstream process(rows.out);
    while (std::getline(process, line)) fromProcess += line.substr(line.find(',')) + "\n";
    EXPECT_EQ(fromProcess, fromReport);
}

// Off a terminal the progress is plain lines, each naming the matches done.
TEST_F(Report, ProgressOffATerminalIsPlainLines) {
    const fs::path page = out.Path() / "p.html";
    const auto r = Run({"--report", page.string(), "--autoplay", "4", "--career", "1", "--bot",
                        "idle", "--jobs", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos);
    EXPECT_NE(r.err.find("report: 4/4 matches"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("report: 4 matches in"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wrote " + page.string()), std::string::npos) << r.err;
}


// On a terminal the progress is one bar redrawn in place, with the rate and the time left.
TEST_F(Report, ProgressOnATerminalIsABarRedrawnInPlace) {
    int terminal = -1, side = -1;
    ASSERT_EQ(openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
    const fs::path page = out.Path() / "tty.html";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(side, STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(RD_GAME_BINARY, RD_GAME_BINARY, "--report", page.c_str(), "--autoplay", "40",
              "--career", "5", "--bot", "idle", "--jobs", "2", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(side);
    std::string shown;
    char buffer[4096];
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(got));  // ends with EIO once it has gone
    close(terminal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
    EXPECT_NE(shown.find("\rreport: ["), std::string::npos) << shown;
    EXPECT_NE(shown.find("] 40/40 matches"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" a second, "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" s left"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("report: 4/40 matches"), std::string::npos)
        << "no plain lines on a terminal: " << shown;
}

}  // namespace
