#pragma once
#include <string>

#include "engine/core/Component.hpp"

// Records the app id the cross-promotion panel advertises under and asks the phone side
// for the advertising identifier, which may arrive later; every request reads it afresh.
class VonuManager : public engine::Component {
  public:
    // Sent as the bundle of ad requests; empty means the running app's own identifier.
    static std::string AppId;
    std::string appId;

    static void InitVonuSdk();
    static void RequestGaid();
    // Empty until the provider has an identifier (always, on a desktop).
    static std::string GetGaid();

  protected:
    void Awake() override;
};
