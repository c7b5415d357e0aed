#pragma once
#include <string>
#include <string_view>

#include "game/services/AdSettings.hpp"

// Settings of a deployment rather than of the design, from assets/settings.json (or the
// file of --settings). A missing settings.json means the defaults; a malformed file is an
// error naming the file and the field. Every network feature is off by default: an empty
// address sends nothing.
struct DeploymentSettings {
    // Both analytics clients write their event logs in the data folder.
    bool analytics = true;
    // The remote pacing values: server address (http or https) and environment id.
    std::string remoteSettingsAddress;
    std::string remoteSettingsEnvironment = "production";
    // The cross-promotion panel's ad server, publisher id and app id to advertise under
    // (empty: the game's own identifier).
    std::string crossPromotionAddress;
    std::string crossPromotionPublisherId;
    std::string crossPromotionAppId;
    // The package name the store knows the game by, for the rating prompt's store page
    // (empty: the game's own identifier).
    std::string storeApplicationId;
    // The ad network's account and units, and how the game's own network behaves.
    using Ads = AdSettings;
    Ads ads;

    static DeploymentSettings Parse(std::string_view text,
                                    const std::string& file = "settings.json");
    // Throws std::runtime_error for a file that exists but is not valid.
    static DeploymentSettings Load(const std::string& folder);
    // The same for a file named by the player, which must exist.
    static DeploymentSettings LoadFile(const std::string& path);
    // Switches the clients accordingly.
    void Apply() const;
};
