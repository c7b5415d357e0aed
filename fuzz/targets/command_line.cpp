// The command line: one argument per line of the input (argv can hold neither a newline
// nor a NUL, so both end an argument).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.hpp"
#include "platform/CommandLine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    // Starting with one empty argument means that back() is always valid. Empty input gives one
    // empty argument, "a\nb" gives "a" and "b", and "a\n" gives "a" and an empty one.
    std::vector<std::string> args(1);
    for (const char c : fuzz::Text(data, size)) {
        if (c == '\n' || c == '\0') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }

    const platform::ParseResult result = platform::ParseCommandLine(args);
    fuzz::Require(result.Ok() == result.error.empty(), "an error text exactly when refused");

    // The game's own entry hands in argv with the program name first.
    std::vector<char*> argv{const_cast<char*>("runway-duel")};
    // The split above leaves no NUL inside an argument, so each C string carries its whole text.
    // The pointers lead into args, which must not change while argv is in use.
    for (std::string& arg : args) argv.push_back(arg.data());
    const platform::ParseResult fromArgv =
        platform::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    fuzz::Require(fromArgv.options == result.options && fromArgv.error == result.error,
                  "argv and the list of arguments read alike");

    // A refused command line ends here, before options is dereferenced.
    if (!result.Ok()) return 0;
    const platform::Options& o = *result.options;
    fuzz::Require(o.frames >= -1, "--frames is never negative");
    fuzz::Require(o.autoplay >= 0, "--autoplay is never negative");
    // Zero passes only when both sides are zero: 0 by 0 is let through, while 0 by 600 fails both
    // halves.
    fuzz::Require((o.width == 0 && o.height == 0) ||
                      (o.width >= 1 && o.width <= 16384 && o.height >= 1 && o.height <= 16384),
                  "--size within 1 to 16384 pixels a side");
    fuzz::Require(!o.after || (std::isfinite(*o.after) && *o.after >= 0 && *o.after <= 1e6f),
                  "--after finite and within range");
    // An empty code passes without being in the list; any other needs one exact match.
    bool knownLanguage = o.lang.empty();
    for (const std::string& code : platform::SupportedLanguages())
        knownLanguage = knownLanguage || code == o.lang;
    fuzz::Require(knownLanguage, "--lang is one of the supported codes");
    return 0;
}
