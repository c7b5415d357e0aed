/*
 * Turns match rows into CSV text and back. One table of columns, built on first use, drives the
 * header, the writer and the parser, so its order is the file's format. An entry holds a name, a
 * write function, a read function and an index that lets the columns of one array share the same
 * pair of functions. Parsing splits the line, requires exactly as many fields as there are
 * columns, then hands each field to its column's reader; one refused field rejects the whole row.
 * The ad and event tables supply both their columns' names and the lengths of the row's vectors.
 */
#include "devtools/report/MatchRow.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/FloatChars.hpp"

namespace {

// Text is quoted when it holds a comma, a quote or a line break, and inner quotes are doubled: a"b
// becomes "a""b". Fields undoes exactly this, so the two must change together.
std::string Quoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The fields of one CSV line; nullopt for an unterminated quote.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
    // Begins with one empty field and adds another at each comma, so an empty line gives one field
    // and "a,," gives three.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Within quotes a comma or a line break is ordinary text. A record whose text holds a
            // line break must therefore arrive whole; cut at the break, it ends inside the quote
            // and is refused.
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                // Steps over the second quote of a doubled pair, which would otherwise be taken
                // for the closing one.
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            // A quote opens quoting wherever it stands in a field, so ab"c,d" reads as the single
            // field abc,d.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return fields;
}

// The whole text must be one number that fits the type of the member: "12" passes, while "",
// "12x", " 12" and an out-of-range value fail. For "12x" the member has already been set to 12
// when this returns false, so a caller must drop the row, as ParseCsvLine does.
template <class T>
bool Read(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The browser build's C++ library has no floating-point from_chars; a page's C locale is
// always "C", so strtod reads the same text there.
bool Read(const std::string& text, double& out) {
#if defined(__cpp_lib_to_chars)
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
#else
    // On empty text strtod stops where it began, which is also the end, so the test below would
    // accept it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
#endif
}

// std::from_chars has no form for bool. Flags are written through Int as 1 or 0, and other texts,
// such as "true" or "01", are refused.
bool ReadFlag(const std::string& text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

// Every column in order, each written and read by one entry, so the two cannot drift.
struct Column {
    std::string name;
    // Plain function pointers, so the lambdas given here cannot capture anything; an array column
    // gets its position through the index argument instead.
    std::string (*write)(const MatchRow&, std::size_t);
    bool (*read)(MatchRow&, std::size_t, const std::string&);
    std::size_t index = 0;  // for the columns of an array
};

// Flags pass through here too and come out as 1 or 0.
std::string Int(long long n) {
    return std::to_string(n);
}

// The order of the add calls is the order in the file. ParseCsvLine goes by position and never
// looks at names, so adding or removing a column makes it refuse older files, while swapping two
// of the same kind would load their values into the wrong members.
const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = [] {
        std::vector<Column> c;
        using R = MatchRow;
        auto add = [&c](std::string name, auto write, auto read, std::size_t index = 0) {
            c.push_back({std::move(name), write, read, index});
        };
        // The comma operator stores the text and then yields true, so a text column accepts
        // whatever it is given, including an empty field.
        add("content", [](const R& r, std::size_t) { return Quoted(r.content); },
            [](R& r, std::size_t, const std::string& v) { return r.content = v, true; });
        add("bot", [](const R& r, std::size_t) { return Quoted(r.bot); },
            [](R& r, std::size_t, const std::string& v) { return r.bot = v, true; });
        // Written from its own type, without the conversion to long long that Int would make.
        add("seed", [](const R& r, std::size_t) { return std::to_string(r.seed); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.seed); });
        add("match", [](const R& r, std::size_t) { return Int(r.match); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.match); });
        add("level", [](const R& r, std::size_t) { return Int(r.level); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.level); });
        add("theme", [](const R& r, std::size_t) { return Quoted(r.theme); },
            [](R& r, std::size_t, const std::string& v) { return r.theme = v, true; });
        add("won", [](const R& r, std::size_t) { return Int(r.won); },
            [](R& r, std::size_t, const std::string& v) { return ReadFlag(v, r.won); });
        add("showdown", [](const R& r, std::size_t) { return Quoted(r.showdown); },
            [](R& r, std::size_t, const std::string& v) { return r.showdown = v, true; });
        add("gates", [](const R& r, std::size_t) { return Int(r.gates); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.gates); });
        // Names count from 1 and the index from 0: gate1 is points[0]. All of the player's gates
        // come before the first rival gate.
        for (std::size_t k = 0; k < MatchRow::kGates; ++k)
            add("gate" + std::to_string(k + 1), [](const R& r, std::size_t i) { return Int(r.points[i]); },
                [](R& r, std::size_t i, const std::string& v) { return Read(v, r.points[i]); }, k);
        for (std::size_t k = 0; k < MatchRow::kGates; ++k)
            add("rival_gate" + std::to_string(k + 1),
                [](const R& r, std::size_t i) { return Int(r.rivalPoints[i]); },
                [](R& r, std::size_t i, const std::string& v) { return Read(v, r.rivalPoints[i]); }, k);
        for (std::size_t k = 0; k < MatchRow::kMarks; ++k)
            add("mark" + std::to_string(k + 1), [](const R& r, std::size_t i) { return Int(r.marks[i]); },
                [](R& r, std::size_t i, const std::string& v) { return Read(v, r.marks[i]); }, k);
        for (std::size_t k = 0; k < MatchRow::kMarks; ++k)
            add("rival_mark" + std::to_string(k + 1),
                [](const R& r, std::size_t i) { return Int(r.rivalMarks[i]); },
                [](R& r, std::size_t i, const std::string& v) { return Read(v, r.rivalMarks[i]); }, k);
        add("total", [](const R& r, std::size_t) { return Int(r.total); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.total); });
        add("rival_total", [](const R& r, std::size_t) { return Int(r.rivalTotal); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.rivalTotal); });
        add("diamonds_claim", [](const R& r, std::size_t) { return NumberText(r.claim); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.claim); });
        add("diamonds_doubled_claim", [](const R& r, std::size_t) { return NumberText(r.doubledClaim); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.doubledClaim); });
        add("diamonds_wheel", [](const R& r, std::size_t) { return NumberText(r.wheel); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.wheel); });
        add("diamonds_spent", [](const R& r, std::size_t) { return NumberText(r.spent); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.spent); });
        add("diamonds", [](const R& r, std::size_t) { return NumberText(r.diamonds); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.diamonds); });
        add("trophies", [](const R& r, std::size_t) { return NumberText(r.trophies); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.trophies); });
        add("rank", [](const R& r, std::size_t) { return Int(r.rank); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.rank); });
        add("pieces_owned", [](const R& r, std::size_t) { return Int(r.piecesOwned); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.piecesOwned); });
        add("piece_progress", [](const R& r, std::size_t) { return Int(r.pieceProgress); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.pieceProgress); });
        add("piece_completed", [](const R& r, std::size_t) { return Int(r.pieceCompleted); },
            [](R& r, std::size_t, const std::string& v) { return ReadFlag(v, r.pieceCompleted); });
        add("piece_action", [](const R& r, std::size_t) { return Quoted(r.pieceAction); },
            [](R& r, std::size_t, const std::string& v) { return r.pieceAction = v, true; });
        add("pieces_wheel", [](const R& r, std::size_t) { return Int(r.wheelPieces); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.wheelPieces); });
        add("pieces_offer", [](const R& r, std::size_t) { return Int(r.offerPieces); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.offerPieces); });
        // The name joins both parts of the entry, as in ads_rewarded_wheel, and k is the entry's
        // place in AdColumns. The functions index r.ads without a bounds check, so the vector must
        // keep the length its constructor gave it.
        for (std::size_t k = 0; k < AdColumns().size(); ++k)
            add(std::string("ads_") + AdColumns()[k].kind + "_" + AdColumns()[k].placement,
                [](const R& r, std::size_t i) { return Int(r.ads[i]); },
                [](R& r, std::size_t i, const std::string& v) { return Read(v, r.ads[i]); }, k);
        add("ads_other", [](const R& r, std::size_t) { return Int(r.otherAds); },
            [](R& r, std::size_t, const std::string& v) { return Read(v, r.otherAds); });
        // The heading is the entry's column text; its other text plays no part in the CSV. The
        // index works as it does for the ads.
        for (std::size_t k = 0; k < EventColumns().size(); ++k)
            add(EventColumns()[k].column, [](const R& r, std::size_t i) { return Int(r.events[i]); },
                [](R& r, std::size_t i, const std::string& v) { return Read(v, r.events[i]); }, k);
        return c;
    }();
    return columns;
}

}  // namespace

// Sizes both vectors from the tables and fills them with zeros, so a fresh row can be written or
// read into at once.
MatchRow::MatchRow() : ads(AdColumns().size(), 0), events(EventColumns().size(), 0) {}

// An entry's place here is its index in MatchRow::ads. Inserting one moves the later entries and
// the columns after them; code that fills ads has to find its index from this same table.
const std::vector<AdColumn>& AdColumns() {
    // The bot names a video by the control that asked for it, an interstitial by its unit.
    static const std::vector<AdColumn> columns = {
        {"interstitial", "regular"}, {"interstitial", "gameOver"}, {"rewarded", "wheel"},
        {"rewarded", "punch"},       {"rewarded", "kick"},         {"rewarded", "doubledClaim"},
        {"rewarded", "newPiece"},    {"rewarded", "specialOffer"},
    };
    return columns;
}

// Places here are the indexes of MatchRow::events, under the same rule as the ads.
const std::vector<EventColumn>& EventColumns() {
    static const std::vector<EventColumn> columns = {
        {"Level Start", "event_level_start"},   {"Fight Win", "event_fight_win"},
        {"Fight Lose", "event_fight_lose"},     {"Show Ad Int", "event_show_ad_int"},
        {"Show Ad Rv", "event_show_ad_rv"},     {"ShowSpecialOffer", "event_show_special_offer"},
    };
    return columns;
}

std::string NumberText(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";  // no "-0"
#if defined(__cpp_lib_to_chars)
    // Enough room: the shortest form of a double takes at most 24 characters.
    char text[32];
    // to_chars adds no terminating zero, so the string is built from the range up to end.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
#else
    // Where the C++ library has no floating-point to_chars: the figures are the game's
    // floats, or whole sums of them.
    return platform::ShortestFloatChars(static_cast<float>(value));
#endif
}

// The first name is not empty, so an empty line reliably means that no comma is due yet. No
// newline is added here or in CsvLine.
std::string CsvHeader() {
    std::string line;
    for (const Column& c : Columns()) line += (line.empty() ? "" : ",") + c.name;
    return line;
}

std::string CsvLine(const MatchRow& row) {
    std::string line;
    // A flag is needed because the first value may be empty: with an empty content the line is
    // still empty at the second column, and testing the line as CsvHeader does would lose a comma.
    bool first = true;
    for (const Column& c : Columns()) {
        if (!first) line += ',';
        first = false;
        line += c.write(row, c.index);
    }
    return line;
}

std::optional<MatchRow> ParseCsvLine(std::string_view line) {
    // Lines cut at the newline of a CRLF file keep their \r, which would join the last field and
    // make its number fail to read.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto fields = Fields(line);
    const std::vector<Column>& columns = Columns();
    // The exact count also makes the field lookup in the loop below stay in range.
    if (!fields || fields->size() != columns.size()) return std::nullopt;
    // Built before the reading starts, so ads and events already have the length their readers
    // write into. A header line has the right count but still gives nullopt, as "seed" is not a
    // number.
    MatchRow row;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!columns[i].read(row, columns[i].index, (*fields)[i])) return std::nullopt;
    return row;
}
