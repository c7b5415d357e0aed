// The replay file on its own: the digests it names things by, what it writes and reads
// back, and the recordings it refuses.
#include "devtools/ReplayFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "devtools/Digest.hpp"
#include "platform/TempDir.hpp"

namespace fs = std::filesystem;
using Type = engine::InputEvent::Type;

namespace {

// The published SHA-256 test vectors, one and two blocks of padding among them.
TEST(DigestTest, Sha256GivesThePublishedDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes, the 0x80 marker and the 8-byte length come to 65, one more than a 64-byte
    // block, so the padding has to spill into a second block.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million is 15625 times 64, so the message ends exactly on a block boundary and the padding
    // takes a whole block to itself.
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// A content folder's digest follows every name and byte of it, and nothing else.
TEST(DigestTest, AFolderDigestChangesWithAnyFileAndOnlyThen) {
    TempDir dir;
    // Makes the missing parent folders first, since an ofstream does not. Opening truncates, so a
    // second write to a path replaces its contents, and the temporary stream closes at the end of
    // the statement, so the bytes are on disk before a digest is taken. Binary mode keeps line
    // ends as given.
    const auto write = [](const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    };
    // A failed digest is recorded as a test failure here, and the fallback string only lets the
    // rest of the test run on.
    const auto digest = [](const fs::path& folder) {
        std::string error;
        const auto d = FolderDigest(folder.string(), &error);
        EXPECT_TRUE(d) << error;
        return d.value_or("");
    };
    const fs::path a = dir.Path() / "a", b = dir.Path() / "b";
    for (const fs::path& folder : {a, b}) {
        write(folder / "levels.json", "[1,2,3]");
        write(folder / "more" / "names.txt", "Ann\nBea\n");
    }
    const std::string same = digest(a);
    // The two folders differ in their own path alone, so names must enter the digest relative to
    // the folder given.
    EXPECT_EQ(digest(b), same) << "the same files in another place";
    write(b / "levels.json", "[1,2,4]");
    EXPECT_NE(digest(b), same) << "one byte changed";
    // Putting the old byte back must bring the old digest back, although the file has been written
    // again since. It also clears the way for the rename check, which would otherwise differ for
    // two reasons.
    write(b / "levels.json", "[1,2,3]");
    EXPECT_EQ(digest(b), same);
    fs::rename(b / "more" / "names.txt", b / "more" / "other.txt");
    EXPECT_NE(digest(b), same) << "a file renamed";
    // The rename is undone so that the added file is the only difference left for the next check.
    fs::rename(b / "more" / "other.txt", b / "more" / "names.txt");
    write(b / "extra", "");
    EXPECT_NE(digest(b), same) << "an empty file added";
    std::string error;
    EXPECT_FALSE(FolderDigest((dir.Path() / "none").string(), &error));
    EXPECT_NE(error.find("none"), std::string::npos) << error;
}

// Builds the recording the tests below share. The refusal cases search its header for exact pieces
// of text, such as "height":480, "lang":"ar" and "bot":"idle", so a value changed here must be
// changed in those cases too.
Recording Sample() {
    Recording r;
    r.version = "9.8.7";
    // The largest 64-bit value is beyond the 53 bits a double holds exactly, so a reader that took
    // the seed through a double would return another number.
    r.seed = std::numeric_limits<std::uint64_t>::max();
    r.lang = "ar";
    r.width = 270;
    r.height = 480;
    r.ads = false;
    r.autoplay = 2;
    r.bot = platform::Options::Bot::Idle;
    r.botWheel = false;
    // Each digest is 64 hex digits, the length of a SHA-256 in hex, and the two differ so that a
    // swap of the fields would show.
    r.contentDigest = std::string(64, 'a');
    r.settingsDigest = std::string(64, 'b');
    r.clockStart = 1798000000;
    // Bytes that are neither text nor UTF-8 survive.
    r.files = {{"prefs.json", std::string("{\"a\":1}\0\xff\xfe", 10)},
               {"dataJSONdata.json", std::nullopt}};
    long step = 1;
    // Quit is left out because the reader refuses it. The fourteen types listed take steps 1 to 14
    // in rising order, as the reader demands, and all stay below the 40 steps of the run.
    for (Type type : {Type::PointerDown, Type::PointerUp, Type::PointerMove, Type::TextInput,
                      Type::KeyDown, Type::KeyUp, Type::Resized, Type::FocusLost, Type::Wheel,
                      Type::PadButtonDown, Type::PadButtonUp, Type::PadAxis, Type::PadAdded,
                      Type::PadRemoved}) {
        Recording::Event e;
        e.step = step++;
        e.byTool = type == Type::PointerUp;
        e.event.type = type;
        // The step has already moved on here, so the first event, at step 1, has x = 0.1f * 2.
        // Such fractions have no exact binary form and come back equal only if enough digits are
        // written.
        e.event.x = 0.1f * static_cast<float>(step);
        e.event.y = -1234.567f;
        e.event.pressed = type == Type::PointerMove;
        e.event.text = type == Type::TextInput ? "Zoë 名前 \"quoted\"\n" : "";
        e.event.key = type == Type::KeyDown ? -5 : 0x40000050;
        // 0x8001 sets the top bit of 16, so it would come back negative through a signed 16-bit
        // type. It is still below 65536, the first value refused.
        e.event.modifiers = 0x8001;
        e.event.repeat = type == Type::KeyDown;
        e.event.wheel = type == Type::Wheel ? -0.73333335f : 0.0f;
        e.event.pad = type == Type::PadAdded ? 0 : 7;
        e.event.control = type == Type::PadButtonDown ? 14 : 3;
        e.event.axis = type == Type::PadAxis ? -0.9999695f : 0.0f;
        r.events.push_back(e);
    }
    r.reports = {{3, "{\"match\":1}"}, {9, "{\"match\":2}"}};
    r.steps = 40;
    r.requests = 2;
    return r;
}

// Everything a recording holds comes back from its text as it was, field by field.
TEST(ReplayFileTest, WhatIsWrittenReadsBackFieldByField) {
    const Recording r = Sample();
    std::string error;
    // The round trip goes through text in memory, with no file on disk, so a failure lies in the
    // writer or the reader.
    const std::optional<Recording> back = ReadRecording(RecordingText(r), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, r.version);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->lang, r.lang);
    EXPECT_EQ(back->width, r.width);
    EXPECT_EQ(back->height, r.height);
    EXPECT_EQ(back->ads, r.ads);
    EXPECT_EQ(back->autoplay, r.autoplay);
    EXPECT_EQ(back->bot, r.bot);
    EXPECT_EQ(back->botWheel, r.botWheel);
    EXPECT_EQ(back->contentDigest, r.contentDigest);
    EXPECT_EQ(back->settingsDigest, r.settingsDigest);
    EXPECT_EQ(back->clockStart, r.clockStart);
    // The sizes are asserted, not just expected, because the lines that follow index into the
    // vectors.
    ASSERT_EQ(back->files.size(), 2u);
    EXPECT_EQ(back->files[0].name, "prefs.json");
    // The sample's bytes include a NUL. Both sides are compared by their full length, so the two
    // bytes after it count as well.
    EXPECT_EQ(back->files[0].bytes, r.files[0].bytes);
    EXPECT_FALSE(back->files[1].bytes) << "absent stays absent, not empty";
    ASSERT_EQ(back->events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(EventTypeName(r.events[i].event.type));
        const engine::InputEvent &a = back->events[i].event, &b = r.events[i].event;
        EXPECT_EQ(back->events[i].step, r.events[i].step);
        EXPECT_EQ(back->events[i].byTool, r.events[i].byTool);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.x, b.x) << "floats exactly";
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.pressed, b.pressed);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.modifiers, b.modifiers);
        EXPECT_EQ(a.repeat, b.repeat);
        EXPECT_EQ(a.wheel, b.wheel);
        EXPECT_EQ(a.pad, b.pad);
        EXPECT_EQ(a.control, b.control);
        EXPECT_EQ(a.axis, b.axis);
    }
    ASSERT_EQ(back->reports.size(), 2u);
    EXPECT_EQ(back->reports[1].step, 9);
    EXPECT_EQ(back->reports[1].line, "{\"match\":2}");
    EXPECT_EQ(back->steps, 40);
    EXPECT_EQ(back->requests, 2u);
}

// A hand-made or damaged file: each field is checked, and the reason names the line.
TEST(ReplayFileTest, AFileWithAnyFieldWrongIsRefusedNamingTheLine) {
    const std::string good = RecordingText(Sample());
    const std::string header = good.substr(0, good.find('\n') + 1);
    const std::string end = "{\"end\":40,\"events\":1,\"reports\":0,\"requests\":0}\n";
    // Replaces the first match in the header and closes the file with an end line that counts no
    // events. A piece that is not found fails the test by name, and the guard keeps replace from
    // throwing on npos.
    const auto withHeader = [&](const std::string& from, const std::string& to) {
        std::string h = header;
        const std::size_t at = h.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) h.replace(at, from.size(), to);
        return h + "{\"end\":40,\"events\":0,\"reports\":0,\"requests\":0}\n";
    };
    const auto withEvent = [&](const std::string& event) { return header + event + "\n" + end; };
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Many cases sit one past a limit: 65536 for 16 bits, 4294967296 for 32, 1025 characters, and
    // 5184001 steps, a day at 60 a second being 5184000. Turning "ey" into "ez" is still valid
    // base64 but decodes to other bytes, so only the digest catches it, while "*" fails in
    // decoding. The NUL case gives its length, 29, because a string built from the bare literal
    // would stop at the NUL.
    const std::vector<Case> cases = {
        {"another format", withHeader("runway-duel replay", "some replay"), "line 1: not a replay"},
        {"a later format", withHeader("\"formatVersion\":1", "\"formatVersion\":2"), "format"},
        {"a starting file outside the folder", withHeader("\"prefs.json\"", "\"../prefs.json\""),
         "plain file name"},
        {"a starting file twice", withHeader("\"dataJSONdata.json\"", "\"prefs.json\""),
         "listed twice"},
        {"bytes not matching their digest", withHeader("\"base64\":\"ey", "\"base64\":\"ez"),
         "does not match its digest"},
        {"bytes not in base64", withHeader("\"base64\":\"ey", "\"base64\":\"e*"), "not base64"},
        {"a seed below zero", withHeader("\"seed\":18446744073709551615", "\"seed\":-1"), "seed"},
        {"an unknown language", withHeader("\"lang\":\"ar\"", "\"lang\":\"xx\""), "language"},
        {"a window of no height", withHeader("\"height\":480", "\"height\":0"), "do not agree"},
        {"an unknown bot", withHeader("\"bot\":\"idle\"", "\"bot\":\"clever\""), "kind of bot"},
        {"an unknown header field", withHeader("\"seed\"", "\"extra\":1,\"seed\""),
         "unknown field \"extra\""},
        {"an unknown event type", withEvent("{\"step\":2,\"type\":\"Shake\"}"),
         "line 2: unknown event type"},
        {"a quit", withEvent("{\"step\":2,\"type\":\"Quit\"}"), "quit"},
        {"step zero", withEvent("{\"step\":0,\"type\":\"KeyDown\"}"), "step"},
        {"a key past 32 bits", withEvent("{\"step\":2,\"type\":\"KeyDown\",\"key\":4294967296}"),
         "key"},
        {"modifiers past 16 bits",
         withEvent("{\"step\":2,\"type\":\"KeyDown\",\"modifiers\":65536}"), "modifiers"},
        {"a coordinate far off", withEvent("{\"step\":2,\"type\":\"PointerDown\",\"x\":1e30}"),
         "out of range"},
        {"a coordinate in text", withEvent("{\"step\":2,\"type\":\"PointerDown\",\"x\":\"1\"}"),
         "not a number"},
        {"text too long",
         withEvent("{\"step\":2,\"type\":\"TextInput\",\"text\":\"" + std::string(1025, 'a') +
                   "\"}"),
         "longer than 1024"},
        {"a stick past its end", withEvent("{\"step\":2,\"type\":\"PadAxis\",\"axis\":1.5}"),
         "out of range"},
        {"a stick at no number", withEvent("{\"step\":2,\"type\":\"PadAxis\",\"axis\":null}"),
         "\"axis\" is not a number"},
        {"a pad control past the layout",
         withEvent("{\"step\":2,\"type\":\"PadButtonDown\",\"control\":256}"), "control"},
        {"a pad id below none", withEvent("{\"step\":2,\"type\":\"PadAdded\",\"pad\":-2}"), "pad"},
        {"an unknown event field", withEvent("{\"step\":2,\"type\":\"KeyDown\",\"force\":1}"),
         "unknown field \"force\""},
        {"an event that is no object", withEvent("[2,\"KeyDown\"]"), "not a JSON object"},
        {"a report of two lines", withEvent("{\"step\":2,\"report\":\"{}\\n{}\"}"),
         "one JSON object"},
        {"steps out of order",
         header + "{\"step\":5,\"type\":\"KeyDown\"}\n{\"step\":4,\"type\":\"KeyDown\"}\n" +
             "{\"end\":40,\"events\":2,\"reports\":0,\"requests\":0}\n",
         "line 3: steps out of order"},
        {"a run longer than a day",
         header + "{\"end\":5184001,\"events\":0,\"reports\":0,\"requests\":0}\n",
         "\"end\" is not a whole number from 0 to 5184000"},
        {"lines after the end",
         header + "{\"end\":40,\"events\":0,\"reports\":0,\"requests\":0}\n" +
             "{\"step\":5,\"type\":\"KeyDown\"}\n",
         "after the end line"},
        {"a NUL byte", withEvent(std::string("{\"step\":2,\"type\":\"KeyDown\"}\0", 29)), "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ReadRecording(c.text, &error));
        // Matching the reason shows that the intended check refused the text, and not some other
        // check that came first.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // The counterpart to the refusals: the same header and end line around a sound event are
    // accepted. It also shows that an event needs no more than its step and type.
    EXPECT_TRUE(ReadRecording(withEvent("{\"step\":2,\"type\":\"KeyDown\"}"), &error)) << error;
}

// A coordinate that was not a number when recorded has no JSON spelling: it is written as
// null and read back as not a number, so the file stays one the reader takes.
TEST(ReplayFileTest, ACoordinateThatIsNotANumberStaysReadable) {
    Recording r = Sample();
    // Null is taken for a coordinate only: the refusal cases above include a null "axis", which is
    // turned down as not a number.
    r.events[0].event.x = std::numeric_limits<float>::quiet_NaN();
    std::string error;
    const std::optional<Recording> back = ReadRecording(RecordingText(r), &error);
    ASSERT_TRUE(back) << error;
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(back->events[0].event.x));
}

}  // namespace
