#pragma once
#include <functional>
#include <string>

// The device and app facts of a cross-promotion request, each escaped as one URL query
// value. Computed afresh on every read.
class TrafficInfo {
  public:
    static std::string Idfa();  // not escaped, as the ad server expects it
    static std::string OS();
    // The kind of machine, not its host name.
    static std::string DeviceModel();
    // The game's own random per-install identifier, never a hardware id.
    static std::string DeviceId();
    static std::string AppName();
    static std::string AppVersion();
    // VonuManager::AppId when set, else the running app's identifier.
    static std::string Bundle();

    // Escapes one value: RFC 3986 unreserved characters stay, everything else (including
    // "&", "=", "?", "/", ":" and "#") becomes percent-encoded UTF-8, so a value can never
    // add or change query keys.
    static std::string UrlEncode(const std::string& param);

    // The facts before escaping. Tests replace the source to see how odd values travel;
    // an empty function reads the platform's.
    struct Facts {
        std::string os, deviceModel, deviceId, appName, appVersion, appIdentifier;
    };
    static std::function<Facts()> Source;

  private:
    static Facts Read();
};
