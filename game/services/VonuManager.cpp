/*
 * Copies the component's app id into the shared static on waking, before starting the identifier
 * lookup. GetGaid keeps no copy, so a caller sees whatever the provider holds at that moment.
 */
#include "game/services/VonuManager.hpp"

#include "platform/AdvertisingIdProvider.hpp"

std::string VonuManager::AppId;

namespace {
// The host's running activity; a desktop build runs in none.
void* CurrentActivity() {
    return nullptr;
}
}  // namespace

void VonuManager::Awake() {
    AppId = appId;
    InitVonuSdk();
}

void VonuManager::InitVonuSdk() {
    RequestGaid();
}

void VonuManager::RequestGaid() {
    platform::AdvertisingIdProvider::getGaid(CurrentActivity());
}

std::string VonuManager::GetGaid() {
    [[maybe_unused]] void* activity = CurrentActivity();
    return platform::AdvertisingIdProvider::GAID;
}
