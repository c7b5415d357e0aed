// Deployment settings: settings.json of the content folder.
#include <cstdint>
#include <stdexcept>

#include "fuzz/FuzzSupport.hpp"
#include "game/scene/DeploymentSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    // A bad file is a runtime_error naming it; anything else escaping is a finding.
    try {
        DeploymentSettings::Parse(fuzz::Text(data, size));
    } catch (const std::runtime_error& error) {
        fuzz::Require(std::string_view(error.what()).rfind("settings.json", 0) == 0,
                      "the error names the file");
    }
    return 0;
}
