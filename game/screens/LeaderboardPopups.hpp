#pragma once
#include <string>

// "Rank": header with the player's trophies, the rival just above, the player's row with
// the rename control, fifteen rival rows in a list that slides, drags and wheels, and
// the continue control. "Rename": the name field (20 characters at most), OK and
// cancel. `names` is the rival names text, one per line. In canvas units (1080 x 1920,
// y down), each on a dimmed backdrop that catches taps.
void RegisterRankPopups(const std::string& names);
