/*
 * Turns a Recording into JSON lines and back. RecordingText writes the header, then events and
 * reports merged by step, then an end line with their counts; ReadRecording walks the lines in
 * that same order and checks each field as it stores it. The small field readers throw Bad at the
 * first thing wrong, and ReadRecording catches it and puts the line number in front, so a caller
 * gets a whole Recording or none. Writer and reader share the field keys and event names by hand,
 * so a change on one side has to be made on the other too.
 */
#include "devtools/ReplayFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "devtools/Digest.hpp"
#include "platform/Json.hpp"

using platform::Json;
using Type = engine::InputEvent::Type;

namespace {

constexpr const char* kFormat = "runway-duel replay";
// ReadHeader takes exactly this number and no other, so raising it makes the files written before
// unreadable.
constexpr int kFormatVersion = 1;
// Also keeps the search for duplicate names in ReadHeader short: 8 files need at most 28
// comparisons.
constexpr std::size_t kMaxStartingFiles = 8;
constexpr std::size_t kMaxNameBytes = 256;

// A character's place in this string is its 6-bit value: Base64 indexes it, FromBase64 takes the
// distance from its start.
const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and takes them out as four groups of 6. A short last group is
// filled with zero bits and marked with '='. "M" is 0x4D, so n is 0x4D0000, the groups are 19 and
// 16, and the result is "TQ==".
std::string Base64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would widen to a negative
        // number and set the bits of its neighbours.
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// The strict inverse of Base64. Empty text gives an empty string, not nullopt, so an empty
// starting file survives the round trip. The comparison at the end refuses a second spelling of
// the same bytes: "TR==" also decodes to "M", but "M" is written "TQ==".
std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also finds the string's closing zero, so a zero byte in the text would count
            // as value 64 if it were looked up.
            const char* at = c ? std::strchr(kBase64, c) : nullptr;
            // Padding only at the very end, and at most two.
            if (c == '=' && i + 4 == text.size() && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                // A padding place still shifts n, so that the real bits land where the byte
                // extraction below expects them. With "TQ==" n ends as 0x4D0000, pad is 2 and one
                // byte comes out.
                ++pad;
                n <<= 6;
                continue;
            }
            // A '=' in a place where padding may not stand is refused here as well, since kBase64
            // does not contain it.
            if (!at || pad > 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(at - kBase64);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    // One spelling per bytes: the bits that padding leaves over must be zero.
    if (Base64(out) != text) return std::nullopt;
    return out;
}

// A field check that failed: what the reader reports, with the line it was on.
struct Bad {
    // The reason alone; the line number is added by fail in ReadRecording, which keeps the count.
    std::string why;
};

// The reference points into `object`, so it is good only as long as the parsed line is.
const Json& Need(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw Bad{std::string("no \"") + key + "\""};
    return *it;
}

// The limit counts bytes, not characters, and is checked on a reference, before the text is
// copied.
std::string String(const Json& v, const char* key, std::size_t maxBytes) {
    if (!v.is_string()) throw Bad{std::string("\"") + key + "\" is not text"};
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > maxBytes)
        throw Bad{std::string("\"") + key + "\" is longer than " + std::to_string(maxBytes) +
                  " bytes"};
    return s;
}

// Both ends are allowed values. A number written with a fraction is refused, even 3.0. A value
// such as 2^63 is held as unsigned and would turn negative when read as long long, so it is
// compared with `highest` as unsigned first; that needs a `highest` of 0 or more, which each
// caller here passes.
long long Integer(const Json& v, const char* key, long long lowest, long long highest) {
    // The library keeps a number that fits no signed 64 bits as unsigned.
    const bool fits = v.is_number_integer() &&
                      (!v.is_number_unsigned() ||
                       v.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest));
    if (!fits || v.get<long long>() < lowest || v.get<long long>() > highest)
        throw Bad{std::string("\"") + key + "\" is not a whole number from " +
                  std::to_string(lowest) + " to " + std::to_string(highest)};
    return v.get<long long>();
}

// Strict: 0, 1 and null do not pass for a truth value.
bool Boolean(const Json& v, const char* key) {
    if (!v.is_boolean()) throw Bad{std::string("\"") + key + "\" is not true or false"};
    return v.get<bool>();
}

// `bound` holds on both sides of zero and is itself allowed. The check is made on the double,
// before narrowing, so a number too large for a float is refused instead of converted. A caller
// that cannot take a NaN has to refuse null itself, as ReadEvent does for the axis.
float Float(const Json& v, const char* key, float bound) {
    // A coordinate that was not a number when recorded (JSON has no spelling for one).
    if (v.is_null()) return std::numeric_limits<float>::quiet_NaN();
    if (!v.is_number()) throw Bad{std::string("\"") + key + "\" is not a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > bound)
        throw Bad{std::string("\"") + key + "\" is out of range"};
    return static_cast<float>(d);
}

// Only lowercase digits pass, because digests are compared as plain text, where the case would
// count as a difference.
std::string Hex64(const Json& v, const char* key) {
    std::string s = String(v, key, 128);
    if (s.size() != 64 || s.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw Bad{std::string("\"") + key + "\" is not a digest"};
    return s;
}

// Every key of `object` is one of `known`: a field this reader does not know means a file
// it cannot play as it was meant.
void OnlyKeys(const Json& object, std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::none_of(known.begin(), known.end(),
                         [&](const char* k) { return it.key() == k; }))
            throw Bad{"unknown field \"" + it.key() + "\""};
}

// A field left out here reads back as the default, since ReadEvent starts from a default event
// too. Changing a default in InputEvent therefore changes what files already written mean. A NaN
// coordinate differs from everything, so it is written, not dropped.
Json EventJson(const Recording::Event& recorded) {
    const engine::InputEvent& e = recorded.event;
    const engine::InputEvent none;
    Json j;
    j["step"] = recorded.step;
    if (recorded.byTool) j["byTool"] = true;
    j["type"] = EventTypeName(e.type);
    // Only what differs from an event's defaults.
    if (e.x != none.x) j["x"] = platform::FloatToJson(e.x);
    if (e.y != none.y) j["y"] = platform::FloatToJson(e.y);
    if (e.pressed != none.pressed) j["pressed"] = e.pressed;
    if (e.text != none.text) j["text"] = e.text;
    if (e.key != none.key) j["key"] = e.key;
    if (e.modifiers != none.modifiers) j["modifiers"] = e.modifiers;
    if (e.repeat != none.repeat) j["repeat"] = e.repeat;
    if (e.wheel != none.wheel) j["wheel"] = platform::FloatToJson(e.wheel);
    if (e.pad != none.pad) j["pad"] = e.pad;
    if (e.control != none.control) j["control"] = e.control;
    if (e.axis != none.axis) j["axis"] = platform::FloatToJson(e.axis);
    return j;
}

// Each field of an event is written and read here: a field added to the event must be
// added to both (the size check keeps anyone from forgetting).
static_assert(sizeof(engine::InputEvent) == 72 || sizeof(void*) != 8,
              "InputEvent changed: write and read its new fields in the replay file");

// Starts from a default event and overwrites just the fields that are present, which undoes the
// omissions of EventJson. "step" and "type" are always written, so they are required.
Recording::Event ReadEvent(const Json& j) {
    OnlyKeys(j, {"step", "byTool", "type", "x", "y", "pressed", "text", "key", "modifiers",
                 "repeat", "wheel", "pad", "control", "axis"});
    Recording::Event out;
    // The upper bound is 60 * 60 * 60 * 24 = 5184000, which fits a long of 32 bits as well.
    out.step = static_cast<long>(Integer(Need(j, "step"), "step", 1, kMaxReplaySteps));
    if (j.contains("byTool")) out.byTool = Boolean(j.at("byTool"), "byTool");
    engine::InputEvent& e = out.event;
    const std::string type = String(Need(j, "type"), "type", 32);
    if (!EventTypeFromName(type, e.type)) throw Bad{"unknown event type \"" + type + "\""};
    // The window's own close is never recorded: it ends the run that records.
    if (e.type == Type::Quit) throw Bad{"a quit event"};
    if (j.contains("x")) e.x = Float(j.at("x"), "x", kMaxReplayCoordinate);
    if (j.contains("y")) e.y = Float(j.at("y"), "y", kMaxReplayCoordinate);
    if (j.contains("pressed")) e.pressed = Boolean(j.at("pressed"), "pressed");
    if (j.contains("text")) e.text = String(j.at("text"), "text", kMaxReplayTextBytes);
    if (j.contains("key"))
        e.key = static_cast<std::int32_t>(Integer(j.at("key"), "key",
                                                  std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
    if (j.contains("modifiers"))
        e.modifiers = static_cast<std::uint16_t>(Integer(j.at("modifiers"), "modifiers", 0, 0xffff));
    if (j.contains("repeat")) e.repeat = Boolean(j.at("repeat"), "repeat");
    if (j.contains("wheel")) e.wheel = Float(j.at("wheel"), "wheel", kMaxReplayCoordinate);
    if (j.contains("pad"))
        e.pad = static_cast<std::int32_t>(
            Integer(j.at("pad"), "pad", -1, std::numeric_limits<std::int32_t>::max()));
    if (j.contains("control"))
        e.control = static_cast<std::int32_t>(Integer(j.at("control"), "control", 0, 255));
    // A stick is somewhere between its ends, never "not a number".
    if (j.contains("axis")) {
        // Float would let null through as a NaN, so it has to be caught before that call; the
        // bound of 1 then allows -1 to 1.
        if (j.at("axis").is_null()) throw Bad{"\"axis\" is not a number"};
        e.axis = Float(j.at("axis"), "axis", 1);
    }
    return out;
}

// ReadHeader demands each of these keys and refuses others, so a key added here must be added
// there twice: to its OnlyKeys list and to the fields it reads.
Json HeaderJson(const Recording& r) {
    Json h;
    h["format"] = kFormat;
    h["formatVersion"] = kFormatVersion;
    h["version"] = r.version;
    h["seed"] = r.seed;
    h["lang"] = r.lang;
    h["width"] = r.width;
    h["height"] = r.height;
    // Three states: true, false, or null when the switch was not given. The key is written in each
    // case, because the reader requires it.
    h["ads"] = r.ads ? Json(*r.ads) : Json();
    h["demoUi"] = r.demoUi;
    h["autoplay"] = r.autoplay;
    h["bot"] = platform::BotName(r.bot);
    h["botWheel"] = r.botWheel;
    h["content"] = r.contentDigest;
    h["settings"] = r.settingsDigest;
    h["clockStart"] = r.clockStart;
    Json files = Json::array();
    for (const Recording::StartingFile& f : r.files) {
        Json j;
        j["name"] = f.name;
        if (f.bytes) {
            // The digest is of the raw bytes, not of their base64 text; ReadHeader computes it
            // again after decoding.
            j["sha256"] = Sha256Hex(*f.bytes);
            j["base64"] = Base64(*f.bytes);
        } else {
            // Only for a file that was not there. An empty file has bytes, of length zero, and is
            // written with an empty "base64".
            j["absent"] = true;
        }
        files.push_back(j);
    }
    h["files"] = files;
    return h;
}

// Fills `r` as it goes and throws at the first bad field, leaving it half filled; ReadRecording
// then drops it. The format and its version are checked before the keys, so a file of another kind
// or version is reported as that and not as having an unknown field.
void ReadHeader(const Json& h, Recording& r) {
    // The order of the tests counts: on a const object, [] may be used only for a key that exists.
    if (!h.is_object() || !h.contains("format") || h["format"] != kFormat)
        throw Bad{"not a replay of this game"};
    if (Need(h, "formatVersion") != kFormatVersion)
        throw Bad{"a replay format this game does not read"};
    OnlyKeys(h, {"format", "formatVersion", "version", "seed", "lang", "width", "height", "ads",
                 "demoUi", "autoplay", "bot", "botWheel", "content", "settings", "clockStart",
                 "files"});
    r.version = String(Need(h, "version"), "version", 64);
    const Json& seed = Need(h, "seed");
    // The seed uses all 64 bits, so it cannot go through Integer, which ends at the largest signed
    // value.
    if (!seed.is_number_unsigned()) throw Bad{"\"seed\" is not a whole number from 0"};
    r.seed = seed.get<std::uint64_t>();
    r.lang = String(Need(h, "lang"), "lang", 16);
    const auto& langs = platform::SupportedLanguages();
    if (!r.lang.empty() && std::find(langs.begin(), langs.end(), r.lang) == langs.end())
        throw Bad{"\"lang\" is not a language of the game"};
    r.width = static_cast<int>(Integer(Need(h, "width"), "width", 0, 16384));
    r.height = static_cast<int>(Integer(Need(h, "height"), "height", 0, 16384));
    // ApplyTo copies the two as a pair, with 0 by 0 for no size asked for; 1280 by 0 would be half
    // a size and is refused.
    if ((r.width == 0) != (r.height == 0)) throw Bad{"\"width\" and \"height\" do not agree"};
    const Json& ads = Need(h, "ads");
    if (!ads.is_null()) r.ads = Boolean(ads, "ads");
    r.demoUi = Boolean(Need(h, "demoUi"), "demoUi");
    r.autoplay = static_cast<int>(
        Integer(Need(h, "autoplay"), "autoplay", 0, std::numeric_limits<int>::max()));
    const std::string bot = String(Need(h, "bot"), "bot", 16);
    // Compares with the names BotName gives, the same ones HeaderJson writes. A new kind of bot
    // has to join this list, or its recordings are refused.
    bool known = false;
    for (auto kind : {platform::Options::Bot::Theme, platform::Options::Bot::Random,
                      platform::Options::Bot::Idle})
        if (bot == platform::BotName(kind)) {
            r.bot = kind;
            known = true;
        }
    if (!known) throw Bad{"\"bot\" is not a kind of bot"};
    r.botWheel = Boolean(Need(h, "botWheel"), "botWheel");
    r.contentDigest = Hex64(Need(h, "content"), "content");
    r.settingsDigest = Hex64(Need(h, "settings"), "settings");
    r.clockStart = Integer(Need(h, "clockStart"), "clockStart", 0, std::int64_t{1} << 40);
    const Json& files = Need(h, "files");
    if (!files.is_array() || files.size() > kMaxStartingFiles)
        throw Bad{"\"files\" is not a list of at most " + std::to_string(kMaxStartingFiles)};
    for (const Json& f : files) {
        if (!f.is_object()) throw Bad{"a starting file is not an object"};
        OnlyKeys(f, {"name", "sha256", "base64", "absent"});
        Recording::StartingFile file;
        file.name = String(Need(f, "name"), "name", kMaxNameBytes);
        // A bare name: it is written into the data folder of the replay.
        if (file.name.empty() || file.name.find('/') != std::string::npos ||
            file.name.find('\\') != std::string::npos || file.name == "." || file.name == "..")
            throw Bad{"a starting file's name is not a plain file name"};
        // With two entries for one name it would be unclear which bytes the replay starts from.
        for (const Recording::StartingFile& other : r.files)
            if (other.name == file.name) throw Bad{"\"" + file.name + "\" is listed twice"};
        if (f.contains("absent")) {
            // "absent" is written only as true, so a false is refused as well, and an absent file
            // may carry neither bytes nor digest.
            if (!Boolean(f.at("absent"), "absent") || f.contains("base64") || f.contains("sha256"))
                throw Bad{"\"" + file.name + "\" is both absent and there"};
        } else {
            // The cap is the encoded length of the largest file kept: 1048576 bytes make 349526
            // groups, or 1398104 characters. Longer text is refused before it is decoded.
            const std::string text =
                String(Need(f, "base64"), "base64", (kMaxStartingFileBytes + 2) / 3 * 4);
            std::optional<std::string> bytes = FromBase64(text);
            if (!bytes) throw Bad{"\"" + file.name + "\" is not base64"};
            if (Sha256Hex(*bytes) != Hex64(Need(f, "sha256"), "sha256"))
                throw Bad{"\"" + file.name + "\" does not match its digest"};
            file.bytes = std::move(*bytes);
        }
        r.files.push_back(std::move(file));
    }
}

}  // namespace

// These names are part of the file format: renaming one makes the recordings that hold it
// unreadable. The switch has no default, so a compiler can warn about a type without a case. The
// "?" is not a name EventTypeFromName knows.
const char* EventTypeName(Type type) {
    switch (type) {
        case Type::Quit:
            return "Quit";
        case Type::PointerDown:
            return "PointerDown";
        case Type::PointerUp:
            return "PointerUp";
        case Type::PointerMove:
            return "PointerMove";
        case Type::TextInput:
            return "TextInput";
        case Type::KeyDown:
            return "KeyDown";
        case Type::KeyUp:
            return "KeyUp";
        case Type::Resized:
            return "Resized";
        case Type::FocusLost:
            return "FocusLost";
        case Type::Wheel:
            return "Wheel";
        case Type::PadButtonDown:
            return "PadButtonDown";
        case Type::PadButtonUp:
            return "PadButtonUp";
        case Type::PadAxis:
            return "PadAxis";
        case Type::PadAdded:
            return "PadAdded";
        case Type::PadRemoved:
            return "PadRemoved";
    }
    return "?";
}

// Looks the name up through EventTypeName, so the two cannot differ in spelling. The list has to
// hold every type: one left out would be written but not read back. `type` is untouched when the
// result is false.
bool EventTypeFromName(std::string_view name, Type& type) {
    for (Type t : {Type::Quit, Type::PointerDown, Type::PointerUp, Type::PointerMove,
                   Type::TextInput, Type::KeyDown, Type::KeyUp, Type::Resized, Type::FocusLost,
                   Type::Wheel, Type::PadButtonDown, Type::PadButtonUp, Type::PadAxis,
                   Type::PadAdded, Type::PadRemoved}) {
        if (name == EventTypeName(t)) {
            type = t;
            return true;
        }
    }
    return false;
}

// Merges two lists in one pass and does not sort them: events and reports must each be in step
// order already, as they are when appended during a run. ReadRecording refuses a file whose steps
// go back.
std::string RecordingText(const Recording& r) {
    std::string out = platform::DumpJson(HeaderJson(r)) + "\n";
    // Events and reports in step order; at one step, the reports (which the bot prints
    // at the end of its update) after the events.
    std::size_t report = 0;
    // Writes the reports of the steps before `step` and remembers where it stopped. The strict <
    // puts a report after the events of its own step: with events at 5, 5 and 7 and a report at 5,
    // the call for 7 writes it.
    const auto reportsBefore = [&](long step) {
        for (; report < r.reports.size() && r.reports[report].step < step; ++report)
            out += platform::DumpJson(Json{{"step", r.reports[report].step},
                                           {"report", r.reports[report].line}}) +
                   "\n";
    };
    for (const Recording::Event& e : r.events) {
        reportsBefore(e.step);
        out += platform::DumpJson(EventJson(e)) + "\n";
    }
    // Larger than any step a file may hold, so this writes all reports that are left, also in a
    // run without events.
    reportsBefore(std::numeric_limits<long>::max());
    Json end;
    // The counts let the reader notice a line that was lost or added in the middle, where the
    // remaining lines would still parse.
    end["end"] = r.steps;
    end["events"] = r.events.size();
    end["reports"] = r.reports.size();
    end["requests"] = r.requests;
    out += platform::DumpJson(end) + "\n";
    return out;
}

std::optional<Recording> ReadRecording(std::string_view text, std::string* error) {
    Recording r;
    std::size_t lineNumber = 0;
    // A lineNumber of 0 means there is no line to blame, so the reason stands alone. `error` may
    // be null.
    const auto fail = [&](const std::string& why) -> std::optional<Recording> {
        if (error)
            *error = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + why : why;
        return std::nullopt;
    };
    if (text.size() > kMaxReplayBytes)
        return fail("larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB");
    if (text.empty()) return fail("empty");
    bool ended = false;
    long lastStep = 0;
    std::size_t at = 0;
    try {
        while (at < text.size()) {
            ++lineNumber;
            const std::size_t newline = text.find('\n', at);
            if (newline == std::string_view::npos) return fail("cut short in the middle of a line");
            const std::string_view line = text.substr(at, newline - at);
            // Moved on before the line is looked at, so that each `continue` below goes on to the
            // next line.
            at = newline + 1;
            if (ended) return fail("more after the end line");
            std::string why;
            std::optional<Json> parsed = platform::ParseJson(line, &why);
            if (!parsed || !parsed->is_object())
                return fail(lineNumber == 1 ? "not a replay of this game"
                                            : "not a JSON object" + (why.empty() ? "" : ": " + why));
            const Json& j = *parsed;
            if (lineNumber == 1) {
                ReadHeader(j, r);
                continue;
            }
            // The key decides the kind of line: "end", then "report", otherwise an event. A line
            // that mixes kinds fails in OnlyKeys.
            if (j.contains("end")) {
                OnlyKeys(j, {"end", "events", "reports", "requests"});
                r.steps = static_cast<long>(Integer(j.at("end"), "end", 0, kMaxReplaySteps));
                // An end on the same step as the last event is fine; only an earlier one is
                // refused.
                if (r.steps < lastStep) throw Bad{"the end comes before the last event"};
                if (static_cast<std::size_t>(Integer(Need(j, "events"), "events", 0,
                                                     kMaxReplayEvents)) != r.events.size())
                    throw Bad{"the count of events is not the number of event lines"};
                if (static_cast<std::size_t>(Integer(Need(j, "reports"), "reports", 0,
                                                     kMaxReplayEvents)) != r.reports.size())
                    throw Bad{"the count of reports is not the number of report lines"};
                r.requests = static_cast<std::size_t>(
                    Integer(Need(j, "requests"), "requests", 0, std::int64_t{1} << 40));
                ended = true;
                continue;
            }
            // Events and reports share this limit, tested before the line is added, so together
            // they never exceed it.
            if (r.events.size() + r.reports.size() >= kMaxReplayEvents)
                throw Bad{"more than " + std::to_string(kMaxReplayEvents) + " events"};
            long step = 0;
            if (j.contains("report")) {
                OnlyKeys(j, {"step", "report"});
                Recording::Report report;
                report.step = static_cast<long>(Integer(Need(j, "step"), "step", 1, kMaxReplaySteps));
                report.line = String(j.at("report"), "report", kMaxReplayReportBytes);
                // A report is one JSON object on one line, as the bot prints it.
                std::optional<Json> object = platform::ParseJson(report.line);
                if (!object || !object->is_object() ||
                    report.line.find('\n') != std::string::npos)
                    throw Bad{"a report that is not one JSON object"};
                step = report.step;
                r.reports.push_back(std::move(report));
            } else {
                Recording::Event e = ReadEvent(j);
                // Without autoplay BuildScene adds no ReplayFeeder, so nothing would hand this
                // event in.
                if (e.byTool && r.autoplay == 0)
                    throw Bad{"a tool's event in a run that had no bot"};
                step = e.step;
                r.events.push_back(std::move(e));
            }
            // Equal steps are allowed, smaller ones are not: the player moves through its events
            // with an index that only goes forward, so an event out of order would be handed in on
            // the wrong step.
            if (step < lastStep) throw Bad{"steps out of order"};
            lastStep = step;
        }
    } catch (const Bad& bad) {
        return fail(bad.why);
    } catch (const std::exception& e) {
        // An exception from the JSON library or the standard one becomes an error text too,
        // instead of leaving the reader.
        return fail(e.what());
    }
    if (!ended) {
        // The fault is what the file lacks, not its last line, so no line is named.
        lineNumber = 0;
        return fail("cut short: no end line");
    }
    return r;
}
