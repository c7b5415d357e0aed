#pragma once
#include <functional>
#include <string>

namespace platform {

// Outcome of the event-analytics client's check of its own prerequisites. Only the
// first value means the client can work.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableCannotCreateFolder,
    UnavailableNotWritable,
};

inline const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableCannotCreateFolder:
            return "UnavailableCannotCreateFolder";
        case DependencyStatus::UnavailableNotWritable:
            return "UnavailableNotWritable";
    }
    return "Unknown";
}

// The event-analytics service as the game sees it.
class EventAnalyticsService {
  public:
    struct App {
        std::string name = "[DEFAULT]";
    };

    virtual ~EventAnalyticsService() = default;
    // One event with one named string parameter.
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    // Checks and, where it can, fixes what the client needs, off the main thread; `then`
    // receives the status on that thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) = 0;
    // The client's default application instance, created on first use.
    virtual const App& DefaultApp() = 0;
};

}  // namespace platform
