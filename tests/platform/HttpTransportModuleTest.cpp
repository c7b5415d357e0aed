/*
 * Checks that the network code comes from a separate library loaded at run time, and what happens
 * when that library is absent or wrong. The first tests call HttpTransportModule directly, the
 * later ones go through HttpClient, once with a maker that always fails and once in a fresh
 * process that watches for libcurl.
 */
#include "platform/HttpTransportModule.hpp"

#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TempDir.hpp"
#include "support/LocalServer.hpp"

using platform::HttpClient;
using platform::HttpResponse;
using platform::HttpTransport;
using platform::HttpTransportModule;
using testing_support::DeliverUntil;
using testing_support::LocalServer;

namespace {

bool LibcurlLoaded() {
    bool found = false;
    // Walks through all libraries loaded in this process. The callback is a plain C function
    // pointer, so it cannot capture anything and gets the result variable through the last
    // argument.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name &&
                std::string(info->dlpi_name).find("libcurl") != std::string::npos)
                *static_cast<bool*>(out) = true;
            // Zero continues the walk, any other value would stop it.
            return 0;
        },
        &found);
    return found;
}

}  // namespace

TEST(HttpTransportModule, FoundBesideTheBinaryOrWhereTheBuildPutIt) {
    std::vector<std::string> places = HttpTransportModule::Places();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(places.empty());
    for (const std::string& p : places)
        EXPECT_EQ(std::filesystem::path(p).filename(), HttpTransportModule::kFileName);
    std::string error;
    std::unique_ptr<HttpTransport> transport = HttpTransportModule::Make(error);
    EXPECT_TRUE(transport) << error;
}

TEST(HttpTransportModule, AFileThatIsNotTheModuleIsRefusedWithItsReason) {
    TempDir dir;
    // Has the right name but the wrong content, so only loading it can show that it is no library.
    const std::string text = dir / HttpTransportModule::kFileName;
    std::ofstream(text) << "not a library\n";
    struct Case {
        std::string path;
        const char* says;
    };
    // The first two fail while loading. The third name has no slash, so the loader looks for it
    // among the system libraries and loads it, and the refusal has to come from a later check.
    const Case cases[] = {
        {dir / ("missing/" + std::string(HttpTransportModule::kFileName)),
         "cannot load the network module"},
        {text, "cannot load the network module"},
        // A real library, but not ours.
        {"libm.so.6", "is not this game's network module"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HttpTransportModule::MakeFrom(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
}

// A missing module leaves the game offline: every request fails with the reason, the
// ones made before the worker found out and the ones after, and nothing hangs.
TEST(HttpClientOffline, WithoutTheModuleEveryRequestFailsWithTheReason) {
    HttpClient client([](std::string& error) {
        return HttpTransportModule::MakeFrom(
            "/nonexistent/" + std::string(HttpTransportModule::kFileName), error);
    });
    std::vector<HttpResponse> answers;
    auto keep = [&](const HttpResponse& r) { answers.push_back(r); };
    client.Get({"http://127.0.0.1:9/first?key=secret"}, keep);
    client.Get({"http://127.0.0.1:9/second"}, keep);
    ASSERT_TRUE(DeliverUntil(client, [&] { return answers.size() == 2; }));
    client.Get({"http://127.0.0.1:9/third"}, keep);
    // A single delivery without waiting: the failure is already known, so the third request must
    // not need the worker again.
    client.Deliver();
    ASSERT_EQ(answers.size(), 3u) << "once offline, a request fails at the next delivery";
    const char* paths[] = {"/first", "/second", "/third"};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_FALSE(answers[i].ok);
        EXPECT_TRUE(answers[i].body.empty());
        // Compared by position, so this also checks that the failures arrive in the order of the
        // requests.
        EXPECT_NE(answers[i].error.find(paths[i]), std::string::npos) << answers[i].error;
        EXPECT_NE(answers[i].error.find("/nonexistent/"), std::string::npos) << answers[i].error;
        EXPECT_EQ(answers[i].error.find("secret"), std::string::npos) << "no query in messages";
    }
    EXPECT_EQ(client.Pending(), 0u);
}

// libcurl comes with the first request, not with the program. Run in a fresh process, as
// other tests of this binary may have loaded the module already.
TEST(HttpClientLoading, LibcurlLoadsWithTheFirstRequestOnly) {
    // This style starts the test program anew for the child. A mere fork would inherit every
    // library loaded so far.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells what went wrong: 1 means libcurl was there before any request, 2 that it
    // was missing after one, 3 that the server did not start and 4 that the answer was missing or
    // wrong. _Exit leaves without running destructors.
    EXPECT_EXIT(
        {
            LocalServer local;
            local.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("hi", "text/plain");
            });
            if (!local.Start()) std::_Exit(3);
            HttpClient client;
            client.Deliver();
            if (LibcurlLoaded()) std::_Exit(1);
            HttpResponse got;
            bool done = false;
            client.Get({local.Url("/hello")}, [&](const HttpResponse& r) {
                got = r;
                done = true;
            });
            if (!DeliverUntil(client, [&] { return done; }) || got.body != "hi") std::_Exit(4);
            std::_Exit(LibcurlLoaded() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}
