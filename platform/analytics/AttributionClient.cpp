/*
 * Writes each event as one JSON line appended to a file, unless the switch is off.
 */
#include "platform/analytics/AttributionClient.hpp"

#include <atomic>

#include "platform/DataPaths.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/analytics/JsonLines.hpp"

namespace platform {

namespace {
// One switch for the whole process, on at the start; being atomic, it can be read and set from
// different threads.
std::atomic<bool> g_enabled{true};
}

AttributionClient& AttributionClient::Global() {
    static AttributionClient client;
    return client;
}

void AttributionClient::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool AttributionClient::Enabled() {
    return g_enabled;
}

std::string AttributionClient::FilePath() {
    return AnalyticsDir() + "/attribution.jsonl";
}

void AttributionClient::TrackEvent(const std::string& name,
                                   const std::map<std::string, std::string>& parameters) {
    // Tested first, so a dropped event touches no file.
    if (!g_enabled) return;
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    Json line = Json::object();
    line["time"] = JsonLines::UtcNow();
    line["event"] = name;
    line["params"] = std::move(params);
    std::string error;
    // A failed append loses the event: it is logged but not retried, and the caller is not told.
    if (!JsonLines::Append(FilePath(), DumpJson(line), &error))
        LogWarning("attribution event \"" + name + "\" dropped: " + error);
}

}  // namespace platform
