#pragma once
#include <string>
#include <string_view>

// Settings of a deployment rather than of the design, from assets/settings.json. A
// missing file means the defaults; a malformed one is an error naming the file and the
// field. The later network services (ads, remote settings, cross-promotion) add their
// keys and addresses here, all off by default.
struct DeploymentSettings {
    // Both analytics clients write their event logs in the data folder.
    bool analytics = true;

    static DeploymentSettings Parse(std::string_view text,
                                    const std::string& file = "settings.json");
    // Throws std::runtime_error for a file that exists but is not valid.
    static DeploymentSettings Load(const std::string& folder);
    // Switches the clients accordingly.
    void Apply() const;
};
