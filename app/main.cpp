#include <cstdio>
#include <string>

#include "GameApp.hpp"
#include "StopSignal.hpp"
#include "devtools/report/ReportRun.hpp"
#include "platform/CommandLine.hpp"
#include "platform/DeviceInfo.hpp"

int main(int argc, char** argv) {
    platform::ParseResult parsed = platform::ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "runway-duel: %s\nTry 'runway-duel --help'.\n", parsed.error.c_str());
        return platform::kUsageExitStatus;
    }
    const platform::Options& options = *parsed.options;
    if (options.help) {
        std::printf("Runway Duel: a dress-up duel on the catwalk.\n\n%s\n",
                    platform::HelpText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", platform::ProductName().c_str(), platform::Version().c_str());
        return 0;
    }
    for (const std::string& warning : parsed.warnings)
        std::fprintf(stderr, "runway-duel: warning: %s\n", warning.c_str());
    StopSignal::Install();
    if (!options.report.empty()) return RunReport(options, [] { return StopSignal::Requested(); });
#ifdef __EMSCRIPTEN__
    // In a browser the window's frames run after main has returned: the app outlives
    // this stack frame and is never freed (closing the tab ends it).
    GameApp* app = new GameApp(options);
    return app->Run();
#else
    GameApp app(options);
    return app.Run();
#endif
}
