// Deployment settings: settings.json of the content folder.
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "game/scene/DeploymentSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    // A bad file is a runtime_error naming it; anything else escaping is a finding.
    try {
        const DeploymentSettings s = DeploymentSettings::Parse(fuzz::Text(data, size));
        // An address is a web address or none: nothing else may reach the network code.
        // Schemes ignore case ("HTTPS://" is https).
        for (std::string address : {s.remoteSettingsAddress, s.crossPromotionAddress}) {
            for (char& c : address)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            fuzz::Require(address.empty() || address.rfind("http://", 0) == 0 ||
                              address.rfind("https://", 0) == 0,
                          "addresses are web addresses");
        }
        // The store's package name goes into an address as it stands.
        for (char c : s.storeApplicationId)
            fuzz::Require(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_',
                          "a package name is letters, digits, '_' and '.'");
    } catch (const std::runtime_error& error) {
        fuzz::Require(std::string_view(error.what()).rfind("settings.json", 0) == 0,
                      "the error names the file");
    }
    return 0;
}
