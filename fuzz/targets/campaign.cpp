// The cross-promotion server's answer: one campaign as JSON.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/text/Utf8.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/services/ServerText.hpp"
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
    else
        fuzz::RequireAcceptedJson(fuzz::Text(data, size));
    // The button's text is bounded however long the server's is.
    if (ok)
        fuzz::Require(engine::DecodeUtf8(campaign.CtaText).size() <= kServerTextChars &&
                          std::count(campaign.CtaText.begin(), campaign.CtaText.end(), '\n') <
                              static_cast<long>(kServerTextLines),
                      "an accepted button text is within its bounds");
    return 0;
}
