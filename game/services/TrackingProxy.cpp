/*
 * Sends each event to two services, looked up anew on every call, so a replacement made by
 * SetServices applies from the next event on.
 */
#include "game/services/TrackingProxy.hpp"

#include <map>

#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"

#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

namespace {
platform::AttributionService* g_attribution = nullptr;
platform::EventAnalyticsService* g_eventAnalytics = nullptr;
}  // namespace

void TrackingProxy::TrackCount(const std::string& eventName) {
    // Without a progress store the count is 0; with LevelStart at 7 the value sent is "count : 7".
    const int count = DataManager::instance ? DataManager::instance->LevelStart : 0;
    Track(eventName, FormatText("count : {0}", IntText(count)));
}

void TrackingProxy::Track(const std::string& eventName, const std::string& value) {
    const std::map<std::string, std::string> parameters = {{eventName, value}};
    Attribution().TrackEvent(eventName, parameters);
    // The event's own name doubles as its one parameter's name.
    EventAnalytics().LogEvent(eventName, eventName, value);
}

platform::AttributionService& TrackingProxy::Attribution() {
    return g_attribution ? *g_attribution : platform::AttributionClient::Global();
}

platform::EventAnalyticsService& TrackingProxy::EventAnalytics() {
    return g_eventAnalytics ? *g_eventAnalytics : platform::EventAnalyticsClient::Global();
}

// The pointers are borrowed: a replacement must stay alive until another call takes it out. Each
// one is set on its own, so passing nullptr for one service restores only that one's default.
void TrackingProxy::SetServices(platform::AttributionService* attribution,
                                platform::EventAnalyticsService* eventAnalytics) {
    g_attribution = attribution;
    g_eventAnalytics = eventAnalytics;
}
