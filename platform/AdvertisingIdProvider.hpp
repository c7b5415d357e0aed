#pragma once
#include <string>

namespace platform {

// Stands in for the phone-side provider of the advertising identifier: getGaid starts
// the lookup with the running activity and GAID holds the answer once there is one. A
// desktop has no advertising identifier, so GAID stays empty.
class AdvertisingIdProvider {
  public:
    static std::string GAID;
    // `activity` is the host's running activity; the desktop has none (nullptr).
    static void getGaid(void* activity);
};

}  // namespace platform
