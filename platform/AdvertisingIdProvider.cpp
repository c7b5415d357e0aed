#include "platform/AdvertisingIdProvider.hpp"

namespace platform {

std::string AdvertisingIdProvider::GAID;

void AdvertisingIdProvider::getGaid(void* /*activity*/) {
    // Nothing to look up on a desktop: the identifier stays empty.
}

}  // namespace platform
