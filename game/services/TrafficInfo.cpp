/*
 * Collects the platform's facts through Read and escapes each for use in a query; a set Source
 * replaces all the facts at once.
 */
#include "game/services/TrafficInfo.hpp"

#include "game/services/VonuManager.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/Url.hpp"

std::function<TrafficInfo::Facts()> TrafficInfo::Source;

TrafficInfo::Facts TrafficInfo::Read() {
    if (Source) return Source();
    // The order must match the fields of Facts: all are strings, so a swapped pair would still
    // compile.
    return {platform::OperatingSystemName(),
            platform::MachineKind(),
            platform::DeviceIdentifier(),
            platform::ProductName(),
            platform::Version(),
            platform::ApplicationIdentifier()};
}

// RequestUrl escapes this value itself; escaping here as well would encode its percent signs
// twice.
std::string TrafficInfo::Idfa() {
    return VonuManager::GetGaid();
}

std::string TrafficInfo::OS() {
    return UrlEncode(Read().os);
}

std::string TrafficInfo::DeviceModel() {
    return UrlEncode(Read().deviceModel);
}

std::string TrafficInfo::DeviceId() {
    return UrlEncode(Read().deviceId);
}

std::string TrafficInfo::AppName() {
    return UrlEncode(Read().appName);
}

std::string TrafficInfo::AppVersion() {
    return UrlEncode(Read().appVersion);
}

std::string TrafficInfo::Bundle() {
    return UrlEncode(VonuManager::AppId.empty() ? Read().appIdentifier : VonuManager::AppId);
}

// For example, "a&b" becomes "a%26b".
std::string TrafficInfo::UrlEncode(const std::string& param) {
    return platform::EscapeUriComponent(param);
}
