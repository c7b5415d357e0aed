// A replay file (--replay FILE): a recorded run's settings, starting files and events.
// Whatever the bytes, the reader answers with a recording or a reason; what it accepts
// keeps its promises and reads back the same from the text it writes.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "devtools/ReplayFile.hpp"
#include "fuzz/FuzzSupport.hpp"

// The bytes are read once by ReadRecording, and a refusal ends the run as soon as it is known to
// carry a reason. An accepted recording has its sizes, events, reports and starting files held
// against the reader's limits, and is then written by RecordingText and read a second time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    const std::optional<Recording> read = ReadRecording(text, &error);
    // The error starts out empty, so this catches a refusal without a reason as well as an
    // accepted recording that still left a message.
    fuzz::Require(read.has_value() == error.empty(), "a reason exactly when refused");
    if (!read) return 0;
    const Recording& r = *read;
    fuzz::Require(text.size() <= kMaxReplayBytes, "at most 64 MiB");
    fuzz::Require(!text.empty() && text.back() == '\n', "whole lines only");
    fuzz::Require(r.events.size() + r.reports.size() <= kMaxReplayEvents,
                  "at most two million events");
    fuzz::Require(r.steps >= 0 && r.steps <= kMaxReplaySteps, "at most a day of steps");
    long last = 0;
    for (const Recording::Event& e : r.events) {
        // Several events may share a step: steps 3, 3, 5 pass, while 3, 2 fails because last is
        // already 3.
        fuzz::Require(e.step >= 1 && e.step >= last && e.step <= r.steps,
                      "events in step order, within the run");
        last = e.step;
        fuzz::Require(!e.byTool || r.autoplay > 0, "a tool's events only where a bot played");
        fuzz::Require(e.event.type != engine::InputEvent::Type::Quit, "no quit event");
        fuzz::Require(e.event.text.size() <= kMaxReplayTextBytes, "bounded text");
        // NaN is let through on its own, since any comparison with it is false and the bound alone
        // would reject it.
        for (float v : {e.event.x, e.event.y, e.event.wheel})
            fuzz::Require(std::isnan(v) || std::fabs(v) <= kMaxReplayCoordinate,
                          "coordinates within bounds");
    }
    for (const Recording::Report& report : r.reports)
        fuzz::Require(report.step >= 1 && report.step <= r.steps &&
                          report.line.size() <= kMaxReplayReportBytes &&
                          report.line.find('\n') == std::string::npos,
                      "reports are single bounded lines within the run");
    for (const Recording::StartingFile& file : r.files) {
        fuzz::Require(!file.name.empty() && file.name.find('/') == std::string::npos &&
                          file.name != "." && file.name != "..",
                      "starting files are plain names in the data folder");
        fuzz::Require(!file.bytes || file.bytes->size() <= kMaxStartingFileBytes,
                      "starting files of at most 1 MiB");
    }
    // What the reader took, written again, reads back as the same recording.
    const std::string written = RecordingText(r);
    std::string again;
    const std::optional<Recording> reread = ReadRecording(written, &again);
    fuzz::Require(reread.has_value(), "a recording accepted is accepted once written again");
    // Texts are compared, not fields: a NaN coordinate never equals itself. The input itself may
    // be spelled differently from what is written.
    fuzz::Require(RecordingText(*reread) == written, "and reads back the same");
    return 0;
}
