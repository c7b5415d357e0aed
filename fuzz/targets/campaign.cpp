// The cross-promotion server's answer: one campaign as JSON.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "game/services/UIAds.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    UIAds::Campaign campaign;
    campaign.LandingPage = "kept";
    std::string error;
    const bool ok =
        UIAds::Campaign::FromJson(std::string(fuzz::Text(data, size)), campaign, &error);
    // A refused answer says why and leaves the campaign shown as it was.
    if (!ok)
        fuzz::Require(!error.empty() && campaign.LandingPage == "kept",
                      "a refused answer has a reason and changes nothing");
    return 0;
}
