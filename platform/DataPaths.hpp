#pragma once
#include <string>

namespace platform {

// Where the game keeps its state. The root is `--data-dir DIR` when given, otherwise
// $XDG_DATA_HOME/runway-duel (default ~/.local/share/runway-duel):
//   root/prefs.json         preferences
//   root/data               the application data directory
//   root/dataJSONdata.json  the save file (see SaveFilePath)
//   root/analytics/         event logs

// Replaces the root for the whole process; an empty text restores the default rule.
// Trailing slashes are dropped.
void SetDataRoot(const std::string& root);

const std::string& DataRoot();

// The default root from the two environment values (either may be null). A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string DefaultDataRoot(const char* xdgDataHome, const char* home);

// The application data directory, without a trailing slash.
std::string ApplicationDataPath();

std::string PrefsPath();
std::string AnalyticsDir();

// The data directory's path with "JSONdata.json" appended directly, no separator: the
// save file sits beside the folder, named after it. Kept so that existing saves load.
std::string SaveFilePath();

}  // namespace platform
