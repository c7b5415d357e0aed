/*
 * Keeps the events sent to the two analytics services in lists that tests can compare.
 * Constructing the object routes TrackingProxy to it, and destroying it removes the route. The
 * dependency check answers from a second thread, so a test sets status first, starts the check and
 * calls WaitForCheck before it reads the results.
 */
#pragma once
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/services/TrackingProxy.hpp"
#include "platform/analytics/AttributionService.hpp"
#include "platform/analytics/EventAnalyticsService.hpp"

// Both analytics services, recording what reaches them, and installed into TrackingProxy
// for the life of the object. The prerequisite check answers `status` on its own thread.
class RecordingAnalytics : public platform::AttributionService,
                           public platform::EventAnalyticsService {
  public:
    struct AttributionEvent {
        std::string name;
        std::map<std::string, std::string> parameters;
        bool operator==(const AttributionEvent&) const = default;
    };
    struct AnalyticsEvent {
        std::string name, parameterName, parameterValue;
        bool operator==(const AnalyticsEvent&) const = default;
    };

    RecordingAnalytics() { TrackingProxy::SetServices(this, this); }
    ~RecordingAnalytics() override {
        // The worker uses this object, and destroying a thread that is still joinable ends the
        // program, so it is joined first.
        WaitForCheck();
        TrackingProxy::SetServices(nullptr, nullptr);
    }
    // TrackingProxy is given this object's address, which a copy would not take over.
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override {
        attribution.push_back({name, parameters});
    }
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override {
        analytics.push_back({name, parameterName, parameterValue});
    }
    void CheckAndFixDependenciesAsync(
        std::function<void(platform::DependencyStatus)> then) override {
        ++checks;
        // then is captured by value because it may run after this call has returned. Assigning
        // over a thread not yet joined ends the program, so wait before asking for a second check.
        worker = std::thread([this, then] { then(status); });
    }
    const App& DefaultApp() override {
        ++defaultAppRequests;
        return app;
    }

    void WaitForCheck() {
        // The condition lets this be called with no check started, or twice.
        if (worker.joinable()) worker.join();
    }
    // The event names in the order they reached the attribution service.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : attribution) names.push_back(e.name);
        return names;
    }

    std::vector<AttributionEvent> attribution;
    std::vector<AnalyticsEvent> analytics;
    platform::DependencyStatus status = platform::DependencyStatus::Available;
    int checks = 0;
    int defaultAppRequests = 0;

  private:
    App app;
    std::thread worker;
};
