#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/HttpClient.hpp"
#include "platform/TempDir.hpp"
#include "support/LocalServer.hpp"
#include "tools/server/OperatorServer.hpp"

using platform::HttpClient;
using platform::HttpResponse;

namespace {

using Steady = std::chrono::steady_clock;

// A client that speaks raw bytes to the server, as slowly or as oddly as a test likes.
class RawClient {
  public:
    // Failure to connect is not thrown but kept, so a test must check Connected() before it relies
    // on the socket.
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        // True when one send took all the bytes. MSG_NOSIGNAL turns writing to a connection the
        // server has closed into an error; otherwise SIGPIPE could end the whole test program.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // True once the server has closed the connection; what it sent is kept.
    bool Closed() {
        char buffer[4096];
        for (;;) {
            // Never waits: it takes what has arrived until nothing is left or the connection has
            // ended.
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // Zero is an orderly close, and EAGAIN means open but quiet. Another error, such as a
            // reset, also counts as closed.
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    // Waits up to `limit` for the server to answer and close.
    bool WaitClosed(std::chrono::milliseconds limit) {
        const auto until = Steady::now() + limit;
        while (!Closed()) {
            if (Steady::now() > until) return false;
            // Sleeps until bytes or a close arrive, but at most 20 ms, so the deadline is checked
            // regularly.
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return true;
    }

    // Grows across calls, and is filled by Closed() alone: it stays empty until that or
    // WaitClosed() has run.
    std::string received;

  private:
    int fd_ = -1;
    bool connected_ = false;
};

class OperatorServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Write("settings/production.json", R"({"rating-level": 7})");
        Write("campaigns/a.json", R"({"ImgMain": "{server}/images/a.png", "CtaText": "A"})");
        Write("campaigns/b.json", R"({"ImgMain": "{server}/images/b.png", "CtaText": "B"})");
        Write("images/a.png", "not really a picture");
        Write("secret.txt", "keep out");
        Restart({});
    }
    // The old server is gone before the new one is built, so an address or port read before this
    // call no longer applies. A failed ASSERT here leaves this function, not the test that called
    // it.
    void Restart(OperatorServer::Limits limits) {
        server.reset();
        server = std::make_unique<OperatorServer>(dir.Path(), limits);
        ASSERT_TRUE(server->Start());
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / name).parent_path());
        std::ofstream(dir.Path() / name, std::ios::binary) << text;
    }
    // The default timeout is shorter than the 10 s DeliverUntil allows, so a request that times
    // out still comes back, as a response that is not ok.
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

    // The order matters: members are destroyed from the last to the first, so the client goes
    // before the server, and the server before the folder it serves.
    TempDir dir;
    std::unique_ptr<OperatorServer> server;
    HttpClient http;
};

}  // namespace

TEST_F(OperatorServerTest, ServesSettingsPerEnvironmentAndNothingOutsideItsFolders) {
    HttpResponse r = Get("/settings?environment=production");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, R"({"rating-level": 7})");
    // %2F decodes to a slash, so these paths try to climb out with "../". secret.txt does exist in
    // the served folder, so its 404 is a refusal and not a missing file.
    const char* refused[] = {
        "/settings?environment=staging",
        "/settings?environment=..%2Fsecret",
        "/settings",
        "/images/..%2Fsecret.txt",
        "/images/.hidden",
        "/images/missing.png",
    };
    for (const char* path : refused) EXPECT_EQ(Get(path).status, 404) << path;
    // Shows that the images route works, so the 404s above are not its answer to everything.
    EXPECT_EQ(Get("/images/a.png").body, "not really a picture");
}

TEST_F(OperatorServerTest, HandsOutCampaignsInTurnWithItsOwnAddressAndRecordsCalls) {
    // Two campaigns are handed out in turn: a, b, then a again. In the first, "{server}" must have
    // become the server's own address.
    std::string first = Get("/get_ads?os=x%20y").body;
    std::string second = Get("/get_ads").body;
    std::string third = Get("/get_ads").body;
    EXPECT_NE(first.find(server->BaseUrl() + "/images/a.png"), std::string::npos) << first;
    EXPECT_NE(second.find("\"B\""), std::string::npos) << second;
    EXPECT_EQ(third, first);
    EXPECT_EQ(Get("/track/click?c=1").body, "ok");

    auto ads = server->CallsTo("/get_ads");
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0].query, "os=x%20y") << "the query as the client sent it";
    // Matches by prefix: "/track/" finds "/track/click".
    auto clicks = server->CallsTo("/track/");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].path, "/track/click");
    EXPECT_EQ(clicks[0].query, "c=1");
    nlohmann::json record = nlohmann::json::parse(Get("/calls").body);
    EXPECT_EQ(record["dropped"], 0);
    // Three ad requests and one click. The request for /calls that fetches this record is not in
    // it.
    ASSERT_EQ(record["calls"].size(), 4u);
    EXPECT_EQ(record["calls"][3], (nlohmann::json{{"path", "/track/click"}, {"query", "c=1"}}));
}

TEST_F(OperatorServerTest, AnswersNotMatchErrorsAndSlowlyOnRequest) {
    server->SetMode(OperatorServer::Mode::NotMatch);
    EXPECT_EQ(Get("/get_ads").body, "not match");
    server->SetMode(OperatorServer::Mode::Error);
    EXPECT_EQ(Get("/get_ads").status, 500);
    // The error mode reaches the settings too, while /control below still answers, or there would
    // be no way back.
    EXPECT_EQ(Get("/settings?environment=production").status, 500);

    // Switched over the wire, as a person trying the game would.
    EXPECT_EQ(Get("/control?mode=slow&delay=30").body, "ok\n");
    // Both requests are refused and must leave the slow mode and its 30 s in place, which the next
    // request depends on.
    EXPECT_EQ(Get("/control?mode=fast").status, 400);
    EXPECT_EQ(Get("/control?delay=-1").status, 400);
    HttpResponse slow = Get("/get_ads", 300);
    EXPECT_FALSE(slow.ok) << "held for 30 s, so the client gave up first";
    // Answered within the usual timeout although ads are still being held for 30 s.
    EXPECT_EQ(Get("/control?mode=normal").body, "ok\n");
    EXPECT_TRUE(Get("/get_ads").ok);
}

TEST_F(OperatorServerTest, StoppingEndsAnAnswerHeldBack) {
    server->SetMode(OperatorServer::Mode::Slow);
    server->SetDelay(std::chrono::seconds(60));
    bool done = false;
    http.Get({server->BaseUrl() + "/get_ads"}, [&](const HttpResponse&) { done = true; });
    // Waits until the server has recorded the request, so that Stop() meets an answer already
    // being held and not a request still on its way.
    ASSERT_TRUE(
        testing_support::DeliverUntil(http, [&] { return !server->CallsTo("/get_ads").empty(); }));
    server->Stop();  // would take a minute if the held answer did not notice
    // Whether the client gets an answer or an error is left open; what counts is that its request
    // ends.
    EXPECT_TRUE(testing_support::DeliverUntil(http, [&] { return done; }));
}

TEST_F(OperatorServerTest, TheCallRecordKeepsTheNewestAndCountsTheRest) {
    OperatorServer::Limits limits;
    // Eight calls against room for five: n=0 to n=2 are dropped, n=3 to n=7 stay, oldest first.
    limits.calls = 5;
    Restart(limits);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Get("/track/imp?n=" + std::to_string(i)).ok);
    std::vector<std::string> kept;
    for (const auto& c : server->Calls()) kept.push_back(c.query);
    EXPECT_EQ(kept, (std::vector<std::string>{"n=3", "n=4", "n=5", "n=6", "n=7"}));
    EXPECT_EQ(server->DroppedCalls(), 3u);

    // Reading the record over HTTP pushes nothing out: the count of dropped calls is still 3.
    nlohmann::json record = nlohmann::json::parse(Get("/calls").body);
    EXPECT_EQ(record["dropped"], 3);
    ASSERT_EQ(record["calls"].size(), 5u);
    EXPECT_EQ(record["calls"][0]["query"], "n=3");
    EXPECT_EQ(record["calls"][4]["query"], "n=7");
}

TEST_F(OperatorServerTest, ARefusedControlRequestChangesNothing) {
    // The good and the bad value come in both orders, to catch a server that applies the first
    // parameter before it has checked the second.
    const char* refused[] = {
        "/control?mode=slow&delay=abc", "/control?delay=abc&mode=slow",
        "/control?mode=slow&delay=",    "/control?mode=slow&delay=601",
        "/control?mode=slow&delay=-1",  "/control?mode=slow&delay=nan",
        "/control?mode=slow&delay=5s",  "/control?mode=fast&delay=30",
        "/control?delay=30&mode=fast",
    };
    for (const char* query : refused) {
        // Errors, with slow answers held for no time at all: both must survive the request.
        server->SetMode(OperatorServer::Mode::Error);
        server->SetDelay(std::chrono::milliseconds(0));
        EXPECT_EQ(Get(query).status, 400) << query;
        EXPECT_EQ(Get("/get_ads", 2000).status, 500) << query << ": the mode stayed";
        // Sets the mode alone, so the delay is still the zero set above unless the refused request
        // changed it. Had a delay of 30 s been taken, this request would run into its 2 s timeout.
        server->SetMode(OperatorServer::Mode::Slow);
        EXPECT_TRUE(Get("/get_ads", 2000).ok) << query << ": the delay stayed";
    }
    // The same values, each valid, are taken together.
    EXPECT_EQ(Get("/control?mode=error&delay=0.5").body, "ok\n");
    EXPECT_EQ(Get("/get_ads").status, 500);
}

TEST_F(OperatorServerTest, EchoedCallsShowOnlyPrintableCharacters) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    server->SetEcho(out);
    // The query holds raw control bytes, so the request is written by hand.
    RawClient raw(server->Port());
    ASSERT_TRUE(raw.Connected());
    // An escape sequence that would clear the screen, a bell, a backslash and UTF-8 in
    // the path (sent encoded, as a URL must be), raw bytes in the query.
    ASSERT_TRUE(
        raw.Send("GET /track/%1B%5B2J%07%5Cx%C3%A9?q=\x1b]0;owned\x07 HTTP/1.1\r\n"
                 "Host: 127.0.0.1\r\n\r\n"));
    ASSERT_TRUE(raw.WaitClosed(std::chrono::seconds(5)));
    EXPECT_NE(raw.received.find(" 200 "), std::string::npos) << raw.received;
    // Takes the file away from the server before it is read and closed here, so no later call is
    // echoed into a closed file.
    server->SetEcho(nullptr);
    std::rewind(out);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    std::fclose(out);
    // %5B is a printable "[" and appears as such. The backslash is escaped as well, so text that
    // merely looks like an escape cannot pass for one. UTF-8 is shown byte by byte: C3 A9 gives
    // two escapes.
    EXPECT_STREQ(line, "/track/\\x1B[2J\\x07\\x5Cx\\xC3\\xA9?q=\\x1B]0;owned\\x07\n");

    // The record keeps the bytes, and its JSON is still JSON.
    EXPECT_TRUE(Get("/track/%FF").ok);
    HttpResponse calls = Get("/calls");
    ASSERT_TRUE(calls.ok) << calls.error;
    nlohmann::json record = nlohmann::json::parse(calls.body);
    EXPECT_EQ(record["calls"].back()["path"], "/track/\xEF\xBF\xBD") << "U+FFFD for the bad byte";
}

TEST_F(OperatorServerTest, NoSymlinkLeadsOutOfItsFolder) {
    TempDir outside;
    // The marker "stolen" in the outside files, like "keep out" in secret.txt, lets the loop below
    // recognise leaked content whatever the status.
    std::ofstream(outside.Path() / "private.json") << R"({"stolen": true})";
    std::filesystem::create_directories(outside.Path() / "campaigns");
    std::ofstream(outside.Path() / "campaigns" / "x.json") << R"({"CtaText": "stolen"})";
    namespace fs = std::filesystem;
    fs::create_symlink(outside.Path() / "private.json", dir.Path() / "images" / "out.png");
    fs::create_symlink(outside.Path() / "private.json", dir.Path() / "settings" / "staging.json");
    // A relative link starts from its own folder, so this leads to secret.txt in the served
    // folder. Its 404 shows that the limit is the images folder, not just the served one.
    fs::create_symlink("../secret.txt", dir.Path() / "images" / "up.png");
    fs::create_symlink("a.png", dir.Path() / "images" / "same.png");
    // Opening a FIFO to read normally waits for a writer. If the server did that, the 3 s timeout
    // below would fail the case instead of hanging the test.
    ASSERT_EQ(::mkfifo((dir.Path() / "images" / "pipe.png").c_str(), 0600), 0);

    struct Case {
        const char* path;
        int status;
        const char* why;
    };
    const Case cases[] = {
        {"/images/out.png", 404, "a link to a file outside"},
        {"/settings?environment=staging", 404, "a settings file linked from outside"},
        {"/images/up.png", 404, "a relative link up and out of the images"},
        {"/images/pipe.png", 404, "no regular file (and no wait for a writer)"},
        {"/images/same.png", 200, "a link that stays inside is fine"},
    };
    for (const Case& c : cases) {
        HttpResponse r = Get(c.path, 3000);
        EXPECT_EQ(r.status, c.status) << c.why;
        EXPECT_EQ(r.body.find("stolen"), std::string::npos) << c.why;
        EXPECT_EQ(r.body.find("keep out"), std::string::npos) << c.why;
    }

    // A whole folder linked from outside serves nothing either.
    fs::remove_all(dir.Path() / "campaigns");
    // The link takes the name of the real folder, which therefore had to be removed first. The
    // campaign behind it is well formed, so "not match" means that it was not used.
    fs::create_symlink(outside.Path() / "campaigns", dir.Path() / "campaigns");
    EXPECT_EQ(Get("/get_ads").body, "not match");

    // The folder itself may be reached through a link: the operator chose it.
    TempDir links;
    fs::create_symlink(dir.Path(), links.Path() / "served");
    OperatorServer linked(links.Path() / "served");
    ASSERT_TRUE(linked.Start());
    HttpResponse settings;
    bool done = false;
    // Get() talks to the fixture's server, so this second one is asked through the client
    // directly.
    http.Get({linked.BaseUrl() + "/settings?environment=production"}, [&](const HttpResponse& r) {
        settings = r;
        done = true;
    });
    ASSERT_TRUE(testing_support::DeliverUntil(http, [&] { return done; }));
    EXPECT_TRUE(settings.ok) << settings.error;
}

// Forty clients that send their requests a byte at a time, or send nothing, hold no one
// else up, and each is let go once its time to send a request is over.
TEST_F(OperatorServerTest, SlowClientsNeitherBlockOthersNorStayForever) {
    OperatorServer::Limits limits;
    limits.read = std::chrono::milliseconds(3000);
    Restart(limits);
    // Has no blank line at the end, so the request is never complete, even when all of it has been
    // sent.
    const std::string request = "GET /settings?environment=production HTTP/1.1\r\nHost: x\r\n";
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->Port()));
        ASSERT_TRUE(slow.back()->Connected());
    }
    // Each trickler sends a byte every 50 ms, on a thread of the test's own.
    std::atomic<bool> trickling{true};
    // Nothing between here and the join may leave the test early: destroying a thread that is
    // still joinable ends the program. That is why the checks in between are EXPECT and not
    // ASSERT.
    std::thread trickle([&] {
        for (std::size_t at = 0; trickling && at < 10000; ++at) {
            // Clients with an even index trickle, the odd ones stay silent. The request's 56 bytes
            // take about 2.8 s, then "x" follows. Because bytes keep coming, a limit on idle time
            // alone would not close these.
            for (std::size_t i = 0; i < slow.size(); i += 2)
                slow[i]->Send(std::string(1, at < request.size() ? request[at] : 'x'));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const auto start = Steady::now();
    // The timeout is half the server's 3 s limit for reading, so an answer in time cannot be owed
    // to the slow clients having been dropped already.
    HttpResponse served = Get("/settings?environment=production", 1500);
    EXPECT_TRUE(served.ok) << "a prompt client is answered while forty are slow: " << served.error;

    // All of them are closed once the time to send a request is over, well before they
    // would have finished.
    std::size_t closed = 0;
    while (Steady::now() - start < std::chrono::seconds(10)) {
        closed = 0;
        // Also collects what each client received, for the check at the end. Just this thread
        // touches `received`; the other one only sends.
        for (auto& c : slow) closed += c->Closed();
        if (closed == slow.size()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    trickling = false;
    trickle.join();
    EXPECT_EQ(closed, slow.size());
    // Being closed must not come with a successful answer, as no request was completed.
    for (auto& c : slow) EXPECT_EQ(c->received.find(" 200 "), std::string::npos);
}

TEST_F(OperatorServerTest, StoppingEndsRequestsStillArriving) {
    OperatorServer::Limits limits;
    // Much longer than the 5 s allowed for the stop, so the stop cannot pass just because the
    // client's time ran out.
    limits.read = std::chrono::seconds(15);
    Restart(limits);
    RawClient slow(server->Port());
    ASSERT_TRUE(slow.Connected());
    ASSERT_TRUE(slow.Send("GET /calls HTTP/1.1\r\n"));
    // Gives the server time to start reading the unfinished request before it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Runs on another thread so that a stop that hangs is reported. The future's destructor still
    // waits for it to end.
    auto stopped = std::async(std::launch::async, [&] { server->Stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the stop waited for the client";
    EXPECT_TRUE(slow.WaitClosed(std::chrono::seconds(5)));
}

TEST_F(OperatorServerTest, AnyWebPageMayReadTheAnswersAndAskFirst) {
    // Used here because these checks need response headers and an OPTIONS request.
    httplib::Client web("127.0.0.1", server->Port());
    web.set_connection_timeout(std::chrono::seconds(5));
    web.set_read_timeout(std::chrono::seconds(5));
    const httplib::Headers fromPage = {{"Origin", "http://localhost:8080"}};
    // The missing image is included because error answers need the header too, or a page could not
    // see the status.
    for (const char* path : {"/settings?environment=production", "/get_ads?os=web", "/images/a.png",
                             "/calls", "/images/missing.png"}) {
        auto res = web.Get(path, fromPage);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*") << path;
    }
    const httplib::Headers preflight = {{"Origin", "http://localhost:8080"},
                                        {"Access-Control-Request-Method", "GET"},
                                        {"Access-Control-Request-Headers", "x-requested-with"}};
    auto res = web.Options("/get_ads?os=web", preflight);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(res->get_header_value("Access-Control-Allow-Methods").find("GET"), std::string::npos);
    // The header the page asked about is named back to it.
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Headers"), "x-requested-with");
    // The one call is the GET in the loop above.
    EXPECT_TRUE(server->CallsTo("/get_ads").size() == 1u) << "a preflight is not a call";
}
