#pragma once
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/EventAnalyticsService.hpp"

namespace platform {

// Our event-analytics client: one JSON line per event in <data root>/analytics/events.jsonl,
//   {"time":"2024-05-01T12:00:00.250Z","event":"Level Start",
//    "param":{"name":"Level Start","value":"count : 1"}}
// Its prerequisite is a writable analytics folder.
class EventAnalyticsClient : public EventAnalyticsService {
  public:
    EventAnalyticsClient() = default;
    // Waits for checks still running, so no worker outlives the client.
    ~EventAnalyticsClient() override;
    EventAnalyticsClient(const EventAnalyticsClient&) = delete;
    EventAnalyticsClient& operator=(const EventAnalyticsClient&) = delete;

    static EventAnalyticsClient& Global();

    // The settings switch; while off, events are dropped and the check reports it.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static std::string FilePath();

    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) override;
    const App& DefaultApp() override;

    // The check itself, on the calling thread: the folder must exist or be creatable, and
    // take a file.
    static DependencyStatus CheckDependencies(const std::string& analyticsDir);
    // Blocks until every check started so far has run its continuation.
    void WaitForChecks();

  private:
    std::mutex mutex_;
    std::vector<std::future<void>> checks_;
    std::unique_ptr<App> app_;
};

}  // namespace platform
