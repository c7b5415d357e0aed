/*
 * Builds the game's state paths from one process-wide root. `g_root` counts only while `g_rootSet`
 * is true: DataRoot works the default out on first use, and SetDataRoot with an empty text makes
 * the next call work it out again.
 */
#include "platform/DataPaths.hpp"

#include <cstdlib>

namespace platform {

namespace {

std::string g_root;
bool g_rootSet = false;

// Keeps a lone "/", so the filesystem root doesn't turn into an empty path.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Join(const std::string& folder, const char* name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

// With no usable XDG value, a home of "/home/me/" gives "/home/me/.local/share/runway-duel"; a
// null or empty home falls back to the current directory.
std::string DefaultDataRoot(const char* xdgDataHome, const char* home) {
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/') {
        base = xdgDataHome;
    } else {
        base = home && home[0] ? std::string(home) : std::string(".");
        base = Join(WithoutTrailingSlashes(base), ".local/share");
    }
    return Join(WithoutTrailingSlashes(base), "runway-duel");
}

void SetDataRoot(const std::string& root) {
    g_rootSet = !root.empty();
    g_root = g_rootSet ? WithoutTrailingSlashes(root) : std::string();
}

const std::string& DataRoot() {
    if (!g_rootSet) {
        g_root = DefaultDataRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        g_rootSet = true;
    }
    return g_root;
}

std::string ApplicationDataPath() {
    return Join(DataRoot(), "data");
}

std::string PrefsPath() {
    return Join(DataRoot(), "prefs.json");
}

std::string AnalyticsDir() {
    return Join(DataRoot(), "analytics");
}

std::string SaveFilePath() {
    return ApplicationDataPath() + "JSONdata.json";
}

}  // namespace platform
