/*
 * Reads the deployment's analytics switch and passes it to both analytics clients. Load turns the
 * settings file of a folder into text for Parse, which starts from the defaults and overrides what
 * the text names. Neither touches the clients: nothing is switched until Apply is called on the
 * result.
 */
#include "game/scene/DeploymentSettings.hpp"

#include <filesystem>
#include <stdexcept>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

DeploymentSettings DeploymentSettings::Parse(std::string_view text, const std::string& file) {
    std::string error;
    std::optional<platform::Json> json = platform::ParseJson(text, &error);
    if (!json) throw std::runtime_error(file + ": not valid JSON: " + error);
    if (!json->is_object()) throw std::runtime_error(file + ": expected one JSON object");
    DeploymentSettings s;
    // An empty object, or an empty "analytics" section, is accepted and leaves the default of
    // true; an unknown name at either depth throws.
    for (const auto& [section, value] : json->items()) {
        if (section != "analytics")
            throw std::runtime_error(file + ": unknown section \"" + section + "\"");
        if (!value.is_object())
            throw std::runtime_error(file + ": section \"analytics\" must be an object");
        for (const auto& [field, v] : value.items()) {
            if (field != "enabled")
                throw std::runtime_error(file + ": section \"analytics\": unknown field \"" +
                                         field + "\"");
            if (!v.is_boolean())
                throw std::runtime_error(file +
                                         ": field \"analytics.enabled\" must be true or false");
            s.analytics = v.get<bool>();
        }
    }
    return s;
}

DeploymentSettings DeploymentSettings::Load(const std::string& folder) {
    const std::filesystem::path path = std::filesystem::path(folder) / "settings.json";
    // Only an absent file yields the defaults. One that exists but cannot be read throws below, so
    // a deployment's "false" is not lost unnoticed.
    if (!platform::FileExists(path)) return {};
    std::string error;
    std::optional<std::string> text = platform::ReadTextFile(path, &error);
    if (!text) throw std::runtime_error("settings.json: cannot read: " + error);
    return Parse(*text);
}

void DeploymentSettings::Apply() const {
    platform::AttributionClient::SetEnabled(analytics);
    platform::EventAnalyticsClient::SetEnabled(analytics);
}
