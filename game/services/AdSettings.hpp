#pragma once
#include <string>

#include "platform/ads/AdNetworkClient.hpp"
#include "platform/ads/LocalAdNetwork.hpp"

// The ad network's account and units as a deployment sets them (the "ads" section of
// the settings file, read by DeploymentSettings), and how the game's own network
// behaves. The one place they are declared: the adapter (MaxAd) loads and shows its
// units from it, the ads' screens name each unit's placement from it. No section means
// no ads.
struct AdSettings {
    bool enabled = false;  // what --ads defaults to
    std::string sdkKey;
    bool enableBanner = false;
    std::string androidBannerAdUnitId;
    std::string iosBannerAdUnitId;
    platform::AdViewPosition bannerPosition = platform::AdViewPosition::BottomCenter;
    bool enableMediumBanner = false;
    std::string androidMediumBannerAdUnitId;
    std::string iosMediumBannerAdUnitId;
    platform::AdViewPosition mediumBannerPosition = platform::AdViewPosition::Centered;
    bool enableInterstitial = false;
    std::string androidInterstitialAdUnitId;
    std::string iosInterstitialAdUnitId;
    bool enableRv = false;
    std::string androidRvAdUnitId;
    std::string iosRvAdUnitId;
    bool enableInterstitial2 = false;
    std::string androidInterstitialAdUnitId2;
    std::string iosInterstitialAdUnitId2;
    platform::LocalAdNetwork::Settings network;
};
