/*
 * Drives a running OperatorServer over real HTTP with the game's own HttpClient. The fixture fills
 * a temporary folder with settings, campaigns and an image, starts the server on a free port, and
 * turns the client's callback style into a blocking Get(). The tests then compare the answers with
 * the calls the server recorded, switch its mode both directly and over the wire, and stop it
 * while an answer is held.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/HttpClient.hpp"
#include "platform/TempDir.hpp"
#include "support/LocalServer.hpp"
#include "tools/server/OperatorServer.hpp"

using platform::HttpClient;
using platform::HttpResponse;

namespace {

class OperatorServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Write("settings/production.json", R"({"rating-level": 7})");
        Write("campaigns/a.json", R"({"ImgMain": "{server}/images/a.png", "CtaText": "A"})");
        Write("campaigns/b.json", R"({"ImgMain": "{server}/images/b.png", "CtaText": "B"})");
        Write("images/a.png", "not really a picture");
        // Lies beside the served folders, so the request for /images/..%2Fsecret.txt aims at a
        // file that exists.
        Write("secret.txt", "keep out");
        server = std::make_unique<OperatorServer>(dir.Path());
        ASSERT_TRUE(server->Start());
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / name).parent_path());
        std::ofstream(dir.Path() / name, std::ios::binary) << text;
    }
    // The callback writes into locals by reference, so this pumps Deliver() until it has run. The
    // default timeout of 5 s is shorter than DeliverUntil's 10 s, which lets the client report its
    // own timeout first.
    HttpResponse Get(const std::string& path, long timeoutMs = 5000) {
        HttpResponse out;
        bool done = false;
        platform::HttpRequest r{server->BaseUrl() + path};
        r.timeoutMs = timeoutMs;
        http.Get(r, [&](const HttpResponse& got) {
            out = got;
            done = true;
        });
        EXPECT_TRUE(testing_support::DeliverUntil(http, [&] { return done; })) << path;
        return out;
    }

    // Members are destroyed in reverse order: the client, then the server, which joins its thread,
    // and the folder last.
    TempDir dir;
    std::unique_ptr<OperatorServer> server;
    HttpClient http;
};

}  // namespace

TEST_F(OperatorServerTest, ServesSettingsPerEnvironmentAndNothingOutsideItsFolders) {
    HttpResponse r = Get("/settings?environment=production");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, R"({"rating-level": 7})");
    const char* refused[] = {
        "/settings?environment=staging",
        "/settings?environment=..%2Fsecret",
        "/settings",
        "/images/..%2Fsecret.txt",
        "/images/.hidden",
        "/images/missing.png",
    };
    for (const char* path : refused) EXPECT_EQ(Get(path).status, 404) << path;
    EXPECT_EQ(Get("/images/a.png").body, "not really a picture");
}

TEST_F(OperatorServerTest, HandsOutCampaignsInTurnWithItsOwnAddressAndRecordsCalls) {
    std::string first = Get("/get_ads?os=x%20y").body;
    std::string second = Get("/get_ads").body;
    std::string third = Get("/get_ads").body;
    EXPECT_NE(first.find(server->BaseUrl() + "/images/a.png"), std::string::npos) << first;
    EXPECT_NE(second.find("\"B\""), std::string::npos) << second;
    // With two campaigns the turns are 0 % 2, 1 % 2 and 2 % 2, so the third answer is a.json
    // again.
    EXPECT_EQ(third, first);
    EXPECT_EQ(Get("/track/click?c=1").body, "ok");

    auto ads = server->CallsTo("/get_ads");
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0].query, "os=x%20y") << "the query as the client sent it";
    auto clicks = server->CallsTo("/track/");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].path, "/track/click");
    EXPECT_EQ(clicks[0].query, "c=1");
    EXPECT_NE(Get("/calls").body.find("/track/click"), std::string::npos);
}

TEST_F(OperatorServerTest, AnswersNotMatchErrorsAndSlowlyOnRequest) {
    server->SetMode(OperatorServer::Mode::NotMatch);
    EXPECT_EQ(Get("/get_ads").body, "not match");
    server->SetMode(OperatorServer::Mode::Error);
    EXPECT_EQ(Get("/get_ads").status, 500);
    EXPECT_EQ(Get("/settings?environment=production").status, 500);

    // Switched over the wire, as a person trying the game would.
    EXPECT_EQ(Get("/control?mode=slow&delay=30").body, "ok\n");
    // Both bad values are refused before anything is stored, so the mode stays slow and the delay
    // stays 30 s for the next request.
    EXPECT_EQ(Get("/control?mode=fast").status, 400);
    EXPECT_EQ(Get("/control?delay=-1").status, 400);
    HttpResponse slow = Get("/get_ads", 300);
    EXPECT_FALSE(slow.ok) << "held for 30 s, so the client gave up first";
    EXPECT_EQ(Get("/control?mode=normal").body, "ok\n");
    EXPECT_TRUE(Get("/get_ads").ok);
}

TEST_F(OperatorServerTest, StoppingEndsAnAnswerHeldBack) {
    server->SetMode(OperatorServer::Mode::Slow);
    server->SetDelay(std::chrono::seconds(60));
    bool done = false;
    http.Get({server->BaseUrl() + "/get_ads"}, [&](const HttpResponse&) { done = true; });
    // The handler records a call before holding it, so once the call is listed the request has
    // reached the server and Stop() has an answer to end.
    ASSERT_TRUE(
        testing_support::DeliverUntil(http, [&] { return !server->CallsTo("/get_ads").empty(); }));
    server->Stop();  // would take a minute if the held answer did not notice
    // Checks just that the client's callback runs, whatever result it is given.
    EXPECT_TRUE(testing_support::DeliverUntil(http, [&] { return done; }));
}
