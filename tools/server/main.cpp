// runway-duel-server: the operator's side of remote settings and cross-promotion, for
// trying the game's network features on one machine.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/server/OperatorServer.hpp"

namespace {

// Written by the signal handler and read by the loop in main. volatile makes each pass read it
// afresh, and sig_atomic_t is a type a handler may portably write.
volatile std::sig_atomic_t quit = 0;

// Only sets the flag, since printing or locking is not allowed in a handler; main's loop sees it
// within about 100 ms.
void OnSignal(int) {
    quit = 1;
}

// The result doubles as the exit status: 0 for requested help, 2 for a bad command line. Status 1
// is left for a failed start.
int Usage(const char* error) {
    if (error) std::fprintf(stderr, "runway-duel-server: %s\n", error);
    std::fprintf(error ? stderr : stdout,
                 "usage: runway-duel-server --dir DIR [--port P] [--mode MODE] [--delay S]\n"
                 "  --dir DIR     folder with settings/, campaigns/ and images/\n"
                 "  --port P      port on 127.0.0.1 (default 8765; 0 picks a free one)\n"
                 "  --mode MODE   normal, not-match, error or slow (default normal)\n"
                 "  --delay S     seconds a slow answer waits (default 10)\n"
                 "Every call is printed; GET /calls lists the newest thousand and counts the\n"
                 "rest, GET /control?mode=M&delay=S switches the answers while running.\n");
    return error ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    long port = 8765;
    OperatorServer::Mode mode = OperatorServer::Mode::Normal;
    double delay = 10;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help") return Usage(nullptr);
        // Runs before the name is checked, so an unknown flag in last place is reported as missing
        // its value.
        if (i + 1 >= argc) return Usage(("missing value for " + flag).c_str());
        std::string value = argv[++i];
        char* end = nullptr;
        if (flag == "--dir") {
            dir = value;
        } else if (flag == "--port") {
            port = std::strtol(value.c_str(), &end, 10);
            // "80x" stops at the x, so *end is not zero and it is refused. The range is checked
            // while still a long, before the cast to int.
            if (*end || port < 0 || port > 65535) return Usage("--port expects 0 to 65535");
        } else if (flag == "--mode") {
            if (!OperatorServer::ParseMode(value, mode))
                return Usage("--mode expects normal, not-match, error or slow");
        } else if (flag == "--delay") {
            delay = std::strtod(value.c_str(), &end);
            // The negated test also refuses "nan", which strtod accepts and which fails both
            // comparisons.
            if (*end || !(delay >= 0 && delay <= 600))
                return Usage("--delay expects seconds from 0 to 600");
        } else {
            return Usage(("unknown flag " + flag).c_str());
        }
    }
    if (dir.empty()) return Usage("--dir is required");

    OperatorServer server(dir);
    server.SetEcho(stdout);
    server.SetMode(mode);
    // Fractions survive down to a millisecond: 0.25 becomes 250.
    server.SetDelay(std::chrono::milliseconds(static_cast<long long>(delay * 1000)));
    if (!server.Start(static_cast<int>(port))) {
        std::fprintf(stderr, "runway-duel-server: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("listening on %s (serving %s)\n", server.BaseUrl().c_str(), dir.c_str());
    // Piped output is usually block-buffered, so without this a waiting script might not see the
    // line.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!quit) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
