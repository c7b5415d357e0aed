#include "platform/analytics/EventAnalyticsClient.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryProfile.hpp"
#include "platform/analytics/JsonLines.hpp"

namespace platform {

namespace {
std::atomic<bool> g_enabled{true};
}

EventAnalyticsClient::~EventAnalyticsClient() {
    WaitForChecks();
}

EventAnalyticsClient& EventAnalyticsClient::Global() {
    static EventAnalyticsClient client;
    return client;
}

void EventAnalyticsClient::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool EventAnalyticsClient::Enabled() {
    return g_enabled;
}

std::string EventAnalyticsClient::FilePath() {
    return AnalyticsDir() + "/events.jsonl";
}

void EventAnalyticsClient::LogEvent(const std::string& name, const std::string& parameterName,
                                    const std::string& parameterValue) {
    if (!g_enabled) return;
    Json param = Json::object();
    param["name"] = parameterName;
    param["value"] = parameterValue;
    Json line = Json::object();
    line["time"] = JsonLines::UtcNow();
    line["event"] = name;
    line["param"] = std::move(param);
    std::string error;
    if (!JsonLines::Append(FilePath(), DumpJson(line), &error))
        LogWarning("analytics event \"" + name + "\" dropped: " + error);
}

DependencyStatus EventAnalyticsClient::CheckDependencies(const std::string& analyticsDir) {
    if (!g_enabled) return DependencyStatus::UnavailableDisabled;
    const std::filesystem::path folder = analyticsDir;
    if (memory_profile::Holds(folder)) return DependencyStatus::Available;
    if (!EnsureDirectory(folder)) return DependencyStatus::UnavailableCannotCreateFolder;
    // Writing is the only proof of writability that holds for every file system.
    const auto probe = folder / ".write-check";
    bool writable = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        out.flush();
        writable = static_cast<bool>(out);
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return writable ? DependencyStatus::Available : DependencyStatus::UnavailableNotWritable;
}

void EventAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> then) {
#ifdef __EMSCRIPTEN__
    // A page has no threads (a std::async task would never run) and its files are in
    // memory: the check is a few calls, made at once.
    try {
        const DependencyStatus status = CheckDependencies(AnalyticsDir());
        if (then) then(status);
    } catch (const std::exception& e) {
        LogError(std::string("analytics dependency check failed: ") + e.what());
    }
    return;
#endif
    // The folder is read here: the data root belongs to the main thread.
    auto task = std::async(std::launch::async, [folder = AnalyticsDir(), then = std::move(then)] {
        try {
            const DependencyStatus status = CheckDependencies(folder);
            if (then) then(status);
        } catch (const std::exception& e) {
            LogError(std::string("analytics dependency check failed: ") + e.what());
        }
    });
    std::vector<std::future<void>> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The client lives for the whole run and each scene starts a check: an ended
        // check's thread is joined only when its future goes, and until then keeps its
        // stack. Let the ended ones go here.
        const auto ended = std::stable_partition(checks_.begin(), checks_.end(), [](auto& f) {
            return f.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        });
        std::move(ended, checks_.end(), std::back_inserter(finished));
        checks_.erase(ended, checks_.end());
        checks_.push_back(std::move(task));
    }
    // Their threads are joined here, outside the lock.
}

const EventAnalyticsService::App& EventAnalyticsClient::DefaultApp() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!app_) app_ = std::make_unique<App>();
    return *app_;
}

void EventAnalyticsClient::WaitForChecks() {
    std::vector<std::future<void>> pending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending.swap(checks_);
    }
    for (auto& check : pending)
        if (check.valid()) check.get();
}

}  // namespace platform
