// The game's window destroyed by another X client while the game runs, as a window
// manager's kill or `xdotool windowclose` does: the game must end as a close does, after
// its frame, with the progress saved and status 0, never through Xlib's exit().
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool OnPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the game in a virtual display, waits for its first frame, destroys its window from
// outside and waits for the end; each step bounded. Leaves the game's exit status in
// "status" (137: killed at the limit, 124: never came up).
const char* const kScript = R"(
game="$1" dir="$2" extra="$3"
# Under the sanitizers: the desktop bus and GL driver libraries of a real X display keep
# allocations to the end that the leak checker blames on the game; memory errors still stop it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
timeout -s KILL 60 "$game" --size 270x480 --data-dir "$dir/profile" \
    --dump-state "$dir/state.json" $extra 2>"$dir/err.txt" &
pid=$!
for i in $(seq 600); do
    grep -q "first frame shown" "$dir/err.txt" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
# The display is this run's own: the game's is its only window of that name.
window=$(timeout 20 xdotool search --sync --name '^Runway Duel$' | head -n 1)
[ -n "$window" ] || { kill -KILL $pid; echo 124 >"$dir/status"; exit; }
xdotool windowclose "$window"
wait $pid
echo $? >"$dir/status"
)";

}  // namespace

TEST(OutsideClose, AWindowDestroyedByAnotherClientEndsCleanlyAndSaves) {
    if (!OnPath("xvfb-run") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup installs them)";
    for (const char* renderer : {"", "--software"}) {
        SCOPED_TRACE(*renderer ? renderer : "accelerated");
        TempDir dir;
        const fs::path script = dir.Path() / "close.sh";
        std::ofstream(script) << kScript;
        // The suite's dummy video driver has no X window to destroy.
        const std::string command = "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 640x1024x24' "
                                    "bash '" + script.string() + "' '" RD_GAME_BINARY "' '" +
                                    dir.Path().string() + "' '" + renderer + "'";
        // A virtual display started at the same moment elsewhere on the machine may take
        // the number this one picked: then the script never ran, and it is tried again.
        std::string status;
        for (int attempt = 0; attempt < 3 && status.empty(); ++attempt) {
            std::system(command.c_str());
            status = Slurp(dir.Path() / "status");
        }
        ASSERT_FALSE(status.empty()) << "no virtual display could be started";
        const std::string err = Slurp(dir.Path() / "err.txt");
        EXPECT_EQ(status, "0\n") << err;
        EXPECT_EQ(err.find("double free"), std::string::npos) << err;
        EXPECT_NE(err.find("first frame shown"), std::string::npos) << err;
        EXPECT_NE(err.find("destroyed from outside"), std::string::npos) << err;
        EXPECT_TRUE(nlohmann::json::accept(Slurp(dir.Path() / "profile" / "prefs.json")))
            << "the progress is saved";
        EXPECT_TRUE(nlohmann::json::parse(Slurp(dir.Path() / "state.json"), nullptr, false)
                        .is_object())
            << "the exit's state dump is written";
    }
}
