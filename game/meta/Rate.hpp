#pragma once
#include <string>

#include "engine/core/Component.hpp"

// The rating prompt of the rating level's win. Yes opens the game's store page and goes
// on to the victory popup; no goes on to the skip popup, after a game-over interstitial
// when one is ready. Each button also reports itself.
class Rate : public engine::Component {
  public:
    // The package name the store knows the game by; empty means the running app's own.
    std::string applicationId;

    static constexpr const char* kStorePage = "market://details?id=";

    void yes();
    void No();
    void rateYes();
    void rateNo();
    void rateClose();

    // The store page of `applicationId` (or of the running app).
    std::string StoreUrl() const;
};
