/*
 * Turns a position name into its enum value by exact, case-sensitive comparison.
 */
#include "platform/ads/AdNetworkClient.hpp"

#include <array>

namespace platform {

bool ParseAdViewPosition(const std::string& name, AdViewPosition* out) {
    static const std::array<const char*, 9> kNames = {"TopLeft",    "TopCenter",    "TopRight",
                                                      "Centered",   "CenterLeft",   "CenterRight",
                                                      "BottomLeft", "BottomCenter", "BottomRight"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            // The index is the value, so the table must keep the enum's order: "Centered" is 3.
            // With a null out the name is just tested.
            if (out) *out = static_cast<AdViewPosition>(i);
            return true;
        }
    return false;
}

}  // namespace platform
