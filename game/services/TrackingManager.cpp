/*
 * Starts the dependency check on waking and doesn't wait for it; the answer either brings up the
 * default app or logs the status by name.
 */
#include "game/services/TrackingManager.hpp"

#include <string>

#include "game/services/TrackingProxy.hpp"
#include "platform/Log.hpp"
#include "platform/analytics/EventAnalyticsService.hpp"

void TrackingManager::Awake() {
    // The callback keeps a reference to this service, so one put in through SetServices must live
    // until the check has answered.
    platform::EventAnalyticsService& service = TrackingProxy::EventAnalytics();
    // Runs on the check's worker thread: it touches no game state.
    service.CheckAndFixDependenciesAsync([&service](platform::DependencyStatus status) {
        if (status == platform::DependencyStatus::Available) {
            service.DefaultApp();
        } else {
            platform::LogError(std::string("Could not resolve all event-analytics dependencies: ") +
                               platform::DependencyStatusName(status));
        }
    });
}
