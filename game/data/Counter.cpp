/*
 * Adds in a wider type before clamping to int, and corrects negative counts as they leave the
 * preference store.
 */
#include "game/data/Counter.hpp"

#include <limits>

#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

int SaturatingAdd(int a, int b) {
    // Widening one operand makes the whole sum 64-bit: 2147483647 + 1 gives 2147483648, which is
    // then cut to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int StoredCount(platform::PreferenceStore& prefs, const std::string& key) {
    const int value = prefs.GetInt(key);
    if (value >= 0) return value;
    platform::LogWarning("preference \"" + key + "\" holds " + std::to_string(value) +
                         ", which no count can be; read as 0");
    return 0;
}
