// Deployment settings: settings.json of the content folder.
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "game/services/DeploymentSettings.hpp"

namespace {

bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPackageName(const std::string& name) {
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = name.find('.', start);
        const std::string part = name.substr(start, dot == std::string::npos ? dot : dot - start);
        if (part.empty() || !Letter(part[0])) return false;
        for (const char c : part)
            if (!Letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    // A bad file is a runtime_error naming it; anything else escaping is a finding.
    try {
        const std::string_view text = fuzz::Text(data, size);
        const DeploymentSettings s = DeploymentSettings::Parse(text);
        // An address is a web address or none: nothing else may reach the network code.
        // Schemes ignore case ("HTTPS://" is https).
        for (std::string address : {s.remoteSettingsAddress, s.crossPromotionAddress}) {
            for (char& c : address)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            fuzz::Require(address.empty() || address.rfind("http://", 0) == 0 ||
                              address.rfind("https://", 0) == 0,
                          "addresses are web addresses");
        }
        // The store's package name goes into an address as it stands: empty (the game's
        // own), or parts of letters, digits and '_', each starting with a letter, joined by
        // dots.
        fuzz::Require(s.storeApplicationId.empty() || IsPackageName(s.storeApplicationId),
                      "the store's applicationId is a package name such as org.example.game");
        // The environment goes into the remote-settings request.
        const std::string& environment = s.remoteSettingsEnvironment;
        bool identifier = !environment.empty() && environment.size() <= 64;
        for (const char c : environment)
            identifier = identifier && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' ||
                                        c == '_' || c == '.');
        fuzz::Require(identifier, "the environment is 1 to 64 letters, digits, '-', '_' or '.'");
        // The house network's behaviour stays within its ranges.
        const auto& network = s.ads.network;
        fuzz::Require(network.fillRate >= 0 && network.fillRate <= 1 &&
                          network.displayFailureRate >= 0 && network.displayFailureRate <= 1,
                      "rates are fractions from 0 to 1");
        fuzz::Require(network.latencySeconds >= 0 && network.latencySeconds <= 600,
                      "the latency is 0 to 600 seconds");
        fuzz::Require(network.interstitialCapSeconds >= 0 && network.interstitialCapSeconds <= 600,
                      "the interstitials' cap is 0 to 600 seconds");
        fuzz::Require(network.failFirstLoads >= 0 && network.failFirstLoads <= 1000000,
                      "failFirstLoads is 0 to 1,000,000");
        fuzz::RequireAcceptedJson(text);
    } catch (const std::runtime_error& error) {
        fuzz::Require(std::string_view(error.what()).rfind("settings.json", 0) == 0,
                      "the error names the file");
    }
    return 0;
}
