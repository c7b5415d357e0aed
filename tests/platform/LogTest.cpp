/*
 * Checks what a message becomes on its way out: on stderr control characters are spelled as \x and
 * two hex digits, while a sink receives the raw text. OnTerminal points descriptor 2 at a
 * temporary file, logs one warning and reads the bytes back. Sink and descriptor outlive a test,
 * so both are put back.
 */
#include "platform/Log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace {

// What Log writes on stderr for `message`, read back from a file put in its place.
std::string OnTerminal(const std::string& message) {
    platform::LogSink previous = platform::SetLogSink({});
    // Earlier buffered output must leave before the swap, and the warning must be flushed before
    // descriptor 2 is restored, or bytes land in the wrong place.
    std::fflush(stderr);
    const int saved = ::dup(2);
    std::FILE* file = std::tmpfile();
    ::dup2(::fileno(file), 2);
    platform::LogWarning(message);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    platform::SetLogSink(std::move(previous));
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

}  // namespace

TEST(Log, ControlCharactersReachTheTerminalOnlyAsText) {
    struct Case {
        std::string message, line;
        const char* why;
    };
    // The csi literal is split because \x9B would take the following 2 as another hex digit. The
    // NUL case passes its length, 5, to keep the x.
    const Case cases[] = {
        {"plain text, 100%", "[warning] plain text, 100%\n", "printable text as it is"},
        {"f\xC3\xAAte \xE5\xBC\x80", "[warning] f\xC3\xAAte \xE5\xBC\x80\n",
         "UTF-8 letters as they are"},
        {"x\x1b[2Jy", "[warning] x\\x1B[2Jy\n", "an escape sequence"},
        {"a\n[error] forged", "[warning] a\\x0A[error] forged\n",
         "a line break cannot forge a line"},
        {"bell\x07\x7f", "[warning] bell\\x07\\x7F\n", "a bell and DEL"},
        {"csi\xC2\x9B"
         "2J",
         "[warning] csi\\xC2\\x9B2J\n", "the 8-bit escape, in UTF-8"},
        {std::string("nul\0x", 5), "[warning] nul\\x00x\n", "a NUL does not end the line early"},
    };
    for (const Case& c : cases) EXPECT_EQ(OnTerminal(c.message), c.line) << c.why;
}

TEST(Log, ASinkGetsTheMessageAsItIs) {
    std::string got;
    platform::LogSink previous = platform::SetLogSink(
        [&](platform::LogLevel, std::string_view message) { got = std::string(message); });
    platform::LogError("x\x1b[2Jy");
    platform::SetLogSink(std::move(previous));
    EXPECT_EQ(got, "x\x1b[2Jy");
}
