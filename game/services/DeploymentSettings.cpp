/*
 * Turns a deployment's JSON settings into a DeploymentSettings and refuses whatever it does not
 * know. Parse, Load and LoadFile share From, which looks each field up in the kFields table, tests
 * its value with Check and only then lets the row's setter store it. The first problem throws
 * std::runtime_error, so a caller gets complete settings or none. Loading changes nothing outside
 * the returned value; Apply is a separate step that hands the analytics and remote settings to
 * their clients.
 */
#include "game/services/DeploymentSettings.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/RemoteConfigClient.hpp"
#include "platform/Url.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

namespace {

using platform::Json;

// What a field's value may be. Check turns a kind into a test and a message, and the setters in
// kFields rely on that test, so a row's kind has to match the type its setter reads.
enum class Kind {
    Switch,
    Address,
    Identifier,
    PackageName,
    Text,
    Position,
    Fraction,
    Seconds,
    Count
};

// One row of the table: `section` and `name` together are the key, and `set` may assume that Check
// has passed the value for `kind`.
struct Field {
    const char* section;
    const char* name;
    Kind kind;
    std::function<void(DeploymentSettings&, const Json&)> set;
};

using Ads = DeploymentSettings::Ads;
using Network = platform::LocalAdNetwork::Settings;

// Makes a row of the "ads" section from a pointer to the member it fills. The member pointer is
// captured by value, so the setter works on whichever DeploymentSettings it is handed.
template <class T>
Field AdsField(const char* name, Kind kind, T Ads::*member) {
    return {"ads", name, kind, [member](DeploymentSettings& s, const Json& v) {
                // The file gives a position as a name, so it is parsed rather than read as T. The
                // parser's answer is ignored because Check has already accepted the same name.
                if constexpr (std::is_same_v<T, platform::AdViewPosition>)
                    platform::ParseAdViewPosition(v.get<std::string>(), &(s.ads.*member));
                else
                    s.ads.*member = v.get<T>();
            }};
}

template <class T>
Field NetworkField(const char* name, Kind kind, T Network::*member) {
    return {"ads", name, kind,
            [member](DeploymentSettings& s, const Json& v) { s.ads.network.*member = v.get<T>(); }};
}

// A section exists only through its rows here, and From rejects any section or field without one.
// A new setting therefore needs a row as well as a member.
const Field kFields[] = {
    {"analytics", "enabled", Kind::Switch,
     [](DeploymentSettings& s, const Json& v) { s.analytics = v.get<bool>(); }},
    {"remoteSettings", "address", Kind::Address,
     [](DeploymentSettings& s, const Json& v) { s.remoteSettingsAddress = v.get<std::string>(); }},
    {"remoteSettings", "environment", Kind::Identifier,
     [](DeploymentSettings& s, const Json& v) {
         s.remoteSettingsEnvironment = v.get<std::string>();
     }},
    {"crossPromotion", "address", Kind::Address,
     [](DeploymentSettings& s, const Json& v) { s.crossPromotionAddress = v.get<std::string>(); }},
    {"crossPromotion", "publisherId", Kind::Text,
     [](DeploymentSettings& s, const Json& v) {
         s.crossPromotionPublisherId = v.get<std::string>();
     }},
    {"crossPromotion", "appId", Kind::Text,
     [](DeploymentSettings& s, const Json& v) { s.crossPromotionAppId = v.get<std::string>(); }},
    {"store", "applicationId", Kind::PackageName,
     [](DeploymentSettings& s, const Json& v) { s.storeApplicationId = v.get<std::string>(); }},
    AdsField("enabled", Kind::Switch, &Ads::enabled),
    AdsField("sdkKey", Kind::Text, &Ads::sdkKey),
    AdsField("enableBanner", Kind::Switch, &Ads::enableBanner),
    AdsField("androidBannerAdUnitId", Kind::Text, &Ads::androidBannerAdUnitId),
    AdsField("iosBannerAdUnitId", Kind::Text, &Ads::iosBannerAdUnitId),
    AdsField("bannerPosition", Kind::Position, &Ads::bannerPosition),
    AdsField("enableMediumBanner", Kind::Switch, &Ads::enableMediumBanner),
    AdsField("androidMediumBannerAdUnitId", Kind::Text, &Ads::androidMediumBannerAdUnitId),
    AdsField("iosMediumBannerAdUnitId", Kind::Text, &Ads::iosMediumBannerAdUnitId),
    AdsField("mediumBannerPosition", Kind::Position, &Ads::mediumBannerPosition),
    AdsField("enableInterstitial", Kind::Switch, &Ads::enableInterstitial),
    AdsField("androidInterstitialAdUnitId", Kind::Text, &Ads::androidInterstitialAdUnitId),
    AdsField("iosInterstitialAdUnitId", Kind::Text, &Ads::iosInterstitialAdUnitId),
    AdsField("enableRv", Kind::Switch, &Ads::enableRv),
    AdsField("androidRvAdUnitId", Kind::Text, &Ads::androidRvAdUnitId),
    AdsField("iosRvAdUnitId", Kind::Text, &Ads::iosRvAdUnitId),
    AdsField("enableInterstitial2", Kind::Switch, &Ads::enableInterstitial2),
    AdsField("androidInterstitialAdUnitId2", Kind::Text, &Ads::androidInterstitialAdUnitId2),
    AdsField("iosInterstitialAdUnitId2", Kind::Text, &Ads::iosInterstitialAdUnitId2),
    NetworkField("latencySeconds", Kind::Seconds, &Network::latencySeconds),
    NetworkField("fillRate", Kind::Fraction, &Network::fillRate),
    NetworkField("failFirstLoads", Kind::Count, &Network::failFirstLoads),
    NetworkField("displayFailureRate", Kind::Fraction, &Network::displayFailureRate),
    NetworkField("interstitialCapSeconds", Kind::Seconds, &Network::interstitialCapSeconds),
};

bool IsIdentifier(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    // The unsigned char matters: std::isalnum is undefined for the negative values a plain char
    // can hold.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// A store's package name: dot-separated parts of letters, digits and '_', each part
// starting with a letter, such as "org.example.game". It becomes part of an address.
bool IsPackageName(const std::string& s) {
    if (s.size() > 255) return false;
    // True while the next character has to open a part. This rejects ".a" at its first character,
    // "a..b" at the second dot and "a." after the loop. The empty text fails too, which is why
    // Check accepts that one before asking.
    bool partStart = true;
    for (unsigned char c : s) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (partStart ? !letter : !(letter || digit || c == '_')) return false;
        partStart = false;
    }
    return !partStart;
}

// The reason a value does not fit its field, or "" when it does.
std::string Check(Kind kind, const Json& v) {
    // Each case tests the type before it reads the value, since reading a value as the wrong type
    // would throw an error that names neither the file nor the field.
    switch (kind) {
        case Kind::Switch:
            return v.is_boolean() ? "" : "must be true or false";
        case Kind::Address:
            if (!v.is_string()) return "must be a text";
            return v.get<std::string>().empty() || platform::IsWebUrl(v.get<std::string>())
                       ? ""
                       : "must be empty or an http:// or https:// address";
        case Kind::Identifier:
            return v.is_string() && IsIdentifier(v.get<std::string>())
                       ? ""
                       : "must be 1 to 64 letters, digits, '-', '_' or '.'";
        case Kind::PackageName:
            return v.is_string() &&
                           (v.get<std::string>().empty() || IsPackageName(v.get<std::string>()))
                       ? ""
                       : "must be empty or a package name such as org.example.game (parts of "
                         "letters, digits and '_' joined by '.', each starting with a letter)";
        case Kind::Text:
            return v.is_string() ? "" : "must be a text";
        case Kind::Position:
            // The null target makes this a pure test of the name; the setter parses it again to
            // store it.
            return v.is_string() && platform::ParseAdViewPosition(v.get<std::string>(), nullptr)
                       ? ""
                       : "must be one of TopLeft, TopCenter, TopRight, Centered, CenterLeft, "
                         "CenterRight, BottomLeft, BottomCenter, BottomRight";
        case Kind::Fraction:
            // Whole numbers are numbers too, so 0 and 1 pass as well as 0.5.
            return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1
                       ? ""
                       : "must be a number from 0 to 1";
        case Kind::Seconds:
            return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 600
                       ? ""
                       : "must be a number of seconds from 0 to 600";
        case Kind::Count:
            // Only a number written as an integer passes: 3 does, 3.0 does not.
            return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 1000000
                       ? ""
                       : "must be a whole number from 0 to 1000000";
    }
    // Every kind above returns, so this is reached only by a kind added without a case, whose
    // values would then pass untested.
    return "";
}

// The file is a few lines; anything much bigger is not a settings file.
constexpr std::size_t kMaxBytes = std::size_t{64} << 10;

DeploymentSettings From(const Json& json, const std::string& file) {
    if (!json.is_object()) throw std::runtime_error(file + ": expected one JSON object");
    // Starts from the defaults, so a field the file leaves out keeps its default and "{}" gives
    // the defaults throughout.
    DeploymentSettings s;
    for (const auto& [section, value] : json.items()) {
        bool known = false;
        for (const Field& f : kFields) known = known || section == f.section;
        if (!known) throw std::runtime_error(file + ": unknown section \"" + section + "\"");
        // An empty section is fine, but a null one is an error rather than a way to leave it out.
        if (!value.is_object())
            throw std::runtime_error(file + ": section \"" + section + "\" must be an object");
        for (const auto& [name, v] : value.items()) {
            const Field* field = nullptr;
            for (const Field& f : kFields)
                if (section == f.section && name == f.name) field = &f;
            if (!field)
                throw std::runtime_error(file + ": section \"" + section + "\": unknown field \"" +
                                         name + "\"");
            // Must come before the setter, which does no checking of its own. A fillRate of 1.5
            // ends here as: settings.json: field "ads.fillRate" must be a number from 0 to 1.
            std::string why = Check(field->kind, v);
            if (!why.empty())
                throw std::runtime_error(file + ": field \"" + section + "." + name + "\" " + why);
            field->set(s, v);
        }
    }
    return s;
}

// Reads the settings at `path`, named `file` in messages; nullopt when it is missing.
std::optional<DeploymentSettings> Read(const std::filesystem::path& path, const std::string& file) {
    platform::JsonFile read = platform::ReadJsonFile(path, kMaxBytes);
    switch (read.status) {
        case platform::JsonFileStatus::Ok:
            return From(read.value, file);
        // A missing file is no error at this level: Load turns it into the defaults, LoadFile into
        // an exception.
        case platform::JsonFileStatus::Missing:
            return std::nullopt;
        case platform::JsonFileStatus::Unreadable:
            throw std::runtime_error(file + ": cannot read the settings file: " + read.error);
        case platform::JsonFileStatus::Invalid:
            // Leaves the switch for the throw below, where the reader's own message says what is
            // wrong.
            break;
    }
    throw std::runtime_error(file + ": " + read.error);
}

}  // namespace

// `file` only names the source in messages; nothing is opened. The size limit of Read does not
// apply to `text`.
DeploymentSettings DeploymentSettings::Parse(std::string_view text, const std::string& file) {
    std::string error;
    std::optional<Json> json = platform::ParseJson(text, &error);
    if (!json) throw std::runtime_error(file + ": not valid JSON: " + error);
    return From(*json, file);
}

// Messages name just "settings.json", without the folder. Only a missing file gives the defaults;
// one that is unreadable or malformed still throws.
DeploymentSettings DeploymentSettings::Load(const std::string& folder) {
    return Read(std::filesystem::path(folder) / "settings.json", "settings.json")
        .value_or(DeploymentSettings{});
}

DeploymentSettings DeploymentSettings::LoadFile(const std::string& path) {
    std::optional<DeploymentSettings> s = Read(path, path);
    if (!s) throw std::runtime_error(path + ": cannot read the settings file: no such file");
    return *s;
}

// One switch drives both analytics clients. The ads, cross-promotion and store settings are not
// passed on here, so their users have to read them from this object.
void DeploymentSettings::Apply() const {
    platform::AttributionClient::SetEnabled(analytics);
    platform::EventAnalyticsClient::SetEnabled(analytics);
    platform::RemoteConfigClient& remote = platform::RemoteConfigClient::Global();
    remote.SetAddress(remoteSettingsAddress);
    remote.SetEnvironmentId(remoteSettingsEnvironment);
}
