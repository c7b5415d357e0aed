#pragma once
#include <string>

namespace platform {
class PreferenceStore;
}

// Counters, levels and pacing values come from files a player can edit and from the
// remote settings, so any int may arrive: adding to one stops at the ends of the int
// range instead of overflowing.
int SaturatingAdd(int a, int b);

// A counter or level as stored under `key`. Below zero it can only come from an edited
// file: it reads as 0, with a warning naming the key.
int StoredCount(platform::PreferenceStore& prefs, const std::string& key);
