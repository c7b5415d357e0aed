#pragma once
#include <string>

namespace platform {
class AttributionService;
class EventAnalyticsService;
}  // namespace platform

// The one way out for every analytics event: hands each event, unchanged, to both the
// attribution service and the event-analytics service. No queue, no readiness check.
class TrackingProxy {
  public:
    TrackingProxy() = delete;

    static void Track(const std::string& eventName, const std::string& value);
    // The common value "count : {0}", filled with the matches started so far.
    static void TrackCount(const std::string& eventName);

    // The services events go to; our own clients unless a test put others in.
    static platform::AttributionService& Attribution();
    static platform::EventAnalyticsService& EventAnalytics();
    // nullptr puts our own client back.
    static void SetServices(platform::AttributionService* attribution,
                            platform::EventAnalyticsService* eventAnalytics);
};
