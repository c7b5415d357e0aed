/*
 * Checks the two analytics clients, which append events as JSON lines below the data root, and the
 * dependency check that runs on a worker thread. The fixture points the data root at a temporary
 * folder, so each test reads back just its own files. The event tests log, split the file into
 * lines, and strip the varying time before comparing. The thread tests cover where the callback
 * runs, that it is waited for, and that finished checks release their threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/TempDir.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

using namespace platform;

namespace {

class AnalyticsClients : public ::testing::Test {
  protected:
    void SetUp() override { SetDataRoot(dir.Path().string()); }
    void TearDown() override {
        // The switches belong to the classes, not to a client, so a test that turns them off would
        // silence the tests after it.
        AttributionClient::SetEnabled(true);
        EventAnalyticsClient::SetEnabled(true);
        SetDataRoot("");
    }
    std::vector<std::string> Lines(const std::string& path) {
        std::vector<std::string> out;
        // A file that does not exist gives no lines, so a client that wrote nothing shows up as a
        // wrong count.
        const std::string text = ReadTextFile(path).value_or("");
        for (std::size_t at = 0; at < text.size();) {
            const auto end = text.find('\n', at);
            EXPECT_NE(end, std::string::npos) << "every line ends with a newline";
            out.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return out;
    }
    TempDir dir;
};

// Checks the leading time member (ISO 8601 in UTC with milliseconds) and drops it.
std::string WithoutTime(const std::string& line) {
    const std::string head = "{\"time\":\"";
    // In this pattern d stands for any digit, and every other character must match itself.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    // The length is compared before the text after the time is looked at, because compare throws
    // when its start lies past the end of the string.
    bool ok = line.compare(0, head.size(), head) == 0 &&
              line.size() > head.size() + shape.size() + 2 &&
              line.compare(head.size() + shape.size(), 2, "\",") == 0;
    for (std::size_t i = 0; ok && i < shape.size(); ++i) {
        const char c = line[head.size() + i];
        ok = shape[i] == 'd' ? (c >= '0' && c <= '9') : c == shape[i];
    }
    EXPECT_TRUE(ok) << line;
    // The time member goes together with its closing quote and comma, and the opening brace is put
    // back, so what remains is an object again. A line of the wrong shape is returned whole, so
    // the caller's comparison shows it.
    return ok ? "{" + line.substr(head.size() + shape.size() + 2) : line;
}

}  // namespace

TEST_F(AnalyticsClients, EachEventIsOneLineWithTimeEventAndParameters) {
    // The clients write to separate files and in different shapes: one has a params object keyed
    // by name, the other a param object with name and value.
    AttributionClient attribution;
    attribution.TrackEvent("Level Start", {{"Level Start", "count : 1"}});
    attribution.TrackEvent("Level_Play_1", {{"Level_Play_1", ""}});
    EventAnalyticsClient events;
    events.LogEvent("Mini Enter", "Mini Enter", "count : 2");

    const auto a = Lines(dir / "analytics/attribution.jsonl");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(WithoutTime(a[0]), R"({"event":"Level Start","params":{"Level Start":"count : 1"}})");
    EXPECT_EQ(WithoutTime(a[1]), R"({"event":"Level_Play_1","params":{"Level_Play_1":""}})");
    const auto e = Lines(dir / "analytics/events.jsonl");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(WithoutTime(e[0]),
              R"({"event":"Mini Enter","param":{"name":"Mini Enter","value":"count : 2"}})");
}

TEST_F(AnalyticsClients, SwitchedOffTheyWriteNothingAndTheCheckSaysSo) {
    AttributionClient::SetEnabled(false);
    EventAnalyticsClient::SetEnabled(false);
    AttributionClient().TrackEvent("Fight Win", {{"Fight Win", "count : 1"}});
    EventAnalyticsClient().LogEvent("Fight Win", "Fight Win", "count : 1");
    EXPECT_FALSE(FileExists(dir / "analytics/attribution.jsonl"));
    EXPECT_FALSE(FileExists(dir / "analytics/events.jsonl"));
    EXPECT_EQ(EventAnalyticsClient::CheckDependencies(AnalyticsDir()),
              DependencyStatus::UnavailableDisabled);
}

TEST_F(AnalyticsClients, CheckRunsOffTheCallingThreadAndNamesTheProblem) {
    // A regular file takes the place of a parent folder, so the analytics folder under file/below
    // cannot be created.
    ASSERT_TRUE(WriteTextFileAtomic(dir / "file", "not a folder"));
    struct Case {
        std::string root;
        DependencyStatus status;
    };
    const Case cases[] = {
        {dir.Path().string(), DependencyStatus::Available},
        {dir / "file/below", DependencyStatus::UnavailableCannotCreateFolder},
    };
    for (const auto& c : cases) {
        // The root is set before the client is made, so the check looks at the folder of this
        // case.
        SetDataRoot(c.root);
        EventAnalyticsClient client;
        std::atomic<int> calls{0};
        // Starts with a status that neither case expects, so a callback that never ran cannot pass
        // as a result.
        std::atomic<DependencyStatus> got{DependencyStatus::UnavailableDisabled};
        std::thread::id worker;
        client.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            got = s;
            worker = std::this_thread::get_id();
            ++calls;
        });
        // The callback writes to locals of this loop, and worker is not atomic, so they are read
        // only after the wait.
        client.WaitForChecks();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.status) << DependencyStatusName(got);
        EXPECT_NE(worker, std::this_thread::get_id());
    }
    EXPECT_EQ(std::string(DependencyStatusName(DependencyStatus::Available)), "Available");
}

TEST_F(AnalyticsClients, ClientWaitsForAPendingCheckWhenItGoes) {
    // Declared outside the block so that it outlives the client. The callback sleeps for 20 ms,
    // which makes it likely that the destructor starts first and really has to wait.
    std::atomic<bool> ran{false};
    {
        EventAnalyticsClient client;
        client.CheckAndFixDependenciesAsync([&](DependencyStatus) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ran = true;
        });
    }
    EXPECT_TRUE(ran);
}

// The start-up check asks for the default app from its worker thread while the game
// may ask on the main thread: both get the one instance, made once.
TEST_F(AnalyticsClients, TheDefaultAppIsOneInstanceForEveryThread) {
    EventAnalyticsClient client;
    // Sized in advance and never resized, because each callback keeps a reference to its own slot.
    std::vector<const EventAnalyticsService::App*> fromChecks(8, nullptr);
    for (auto& slot : fromChecks)
        client.CheckAndFixDependenciesAsync([&](DependencyStatus) { slot = &client.DefaultApp(); });
    // Asked before the wait, so the main thread may compete with the workers for the first
    // creation.
    const EventAnalyticsService::App* fromMain = &client.DefaultApp();
    client.WaitForChecks();
    for (const auto* app : fromChecks) EXPECT_EQ(app, fromMain);
    EXPECT_EQ(fromMain->name, "[DEFAULT]");
}

// One client for the whole run and a check for each scene, as in the game: a check that
// has ended keeps no thread's stack mapped behind it, so a run of many scenes maps no
// more than one of a few.
TEST_F(AnalyticsClients, EndedChecksKeepNoThreadStacks) {
    // Each line of this Linux file is one mapped region, and a thread stack takes at least one of
    // its own.
    auto mappings = [] {
        std::ifstream maps("/proc/self/maps");
        long lines = 0;
        for (std::string line; std::getline(maps, line);) ++lines;
        return lines;
    };
    EventAnalyticsClient client;
    auto checkOnce = [&client] {
        // The callback refers to this local, so the function may not return before the flag is
        // set; the loop below ensures that.
        std::atomic<bool> ran{false};
        client.CheckAndFixDependenciesAsync([&ran](DependencyStatus) { ran = true; });
        while (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (int i = 0; i < 4; ++i) checkOnce();  // the thread library's caches fill first
    const long before = mappings();
    for (int i = 0; i < 60; ++i) checkOnce();
    // The margin of 8 allows for unrelated mappings. A stack kept for each of the 60 checks would
    // go far beyond it.
    EXPECT_LE(mappings(), before + 8) << "60 checks ran one after the other";
}
