/*
 * Drives the client in its default mode, where requests travel in the background and callbacks run
 * only when the test's thread calls Deliver(). Most tests share a fixture with a local server, one
 * client and a gate that keeps chosen answers back, so that a test can look at requests while they
 * are in flight. The gate has to open before the server stops, or held handlers would sit out
 * their time limit. A scripted transport then checks the limit on transfers apart from any
 * network, and short-lived https servers check which certificates are accepted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/HttpClient.hpp"
#include "platform/HttpTransport.hpp"
#include "support/LocalServer.hpp"
#include "support/TestCertificates.hpp"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using testing_support::DeliverUntil;
using testing_support::LocalServer;
using testing_support::TestCertificate;

namespace {

// A handler that holds its answer until the test lets it go, so that slow answers end
// when the test does.
class Gate {
  public:
    // Runs on a server thread. The result of the wait is ignored: when the limit passes, the
    // handler simply goes on and answers, so a test that forgets to open the gate does not hang
    // for good.
    void Hold(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        ++waiting_;
        // Handlers and the test wait on the same condition variable for different things, so all
        // are woken; waking just one could pick a handler and leave WaitFor() asleep.
        changed_.notify_all();
        changed_.wait_for(lock, limit, [this] { return open_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        // The gate does not close again: a handler that arrives later is still counted but passes
        // straight through.
        open_ = true;
        changed_.notify_all();
    }
    // Counts arrivals, not handlers still inside, because Hold() does not lower the number when it
    // leaves.
    int Waiting() {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    // Waits until `n` handlers are held.
    bool WaitFor(int n, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so handlers that arrived before this call count
        // too. False means that the limit passed with fewer than `n`.
        return changed_.wait_for(lock, limit, [&] { return waiting_ >= n; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

// Each test gets a fresh server, gate and client, so arrivals and pending requests start from
// zero.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        local.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        local.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        local.server.Get(
            R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
                // The digits in the path give the size of the answer: /bytes/1001 sends 1001
                // bytes, with the length in the header.
                res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
            });
        // The same size without a length up front, so only the running count can stop it.
        local.server.Get(
            R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
                std::size_t total = std::stoul(req.matches[1]);
                res.set_chunked_content_provider(
                    "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                        // The library calls this again with the number of bytes already sent until
                        // done() is called. For 70001 bytes that makes four parts of 16384 and a
                        // last one of 4465.
                        if (offset >= total) {
                            sink.done();
                            return true;
                        }
                        std::string part(std::min<std::size_t>(16384, total - offset), 'y');
                        // A failed write returns false and ends the answer, as happens when the
                        // client hangs up on reaching its limit.
                        return sink.write(part.data(), part.size());
                    });
            });
        local.server.Get(R"(/hops/(\d+))",
                         [this](const httplib::Request& req, httplib::Response& res) {
                             // Counts down one redirect at a time: /hops/3 leads to 2, 1 and 0,
                             // three redirects before "arrived".
                             int left = std::stoi(req.matches[1]);
                             if (left == 0) return res.set_content("arrived", "text/plain");
                             res.set_redirect(local.Url("/hops/" + std::to_string(left - 1)));
                         });
        local.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        local.server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            gate.Hold();
            res.set_content("late", "text/plain");
        });
        // If the server does not start, this fatal failure makes the test framework skip the test
        // body, while TearDown() still runs.
        ASSERT_TRUE(local.Start());
    }
    void TearDown() override {
        // Opened first, so that handlers still in Hold() return and Stop() need not wait out their
        // limit.
        gate.Open();
        local.Stop();
    }

    // One request, delivered; fails the test when no answer comes in time.
    HttpResponse Fetch(HttpRequest request) {
        HttpResponse out;
        bool done = false;
        client.Get(std::move(request), [&](const HttpResponse& r) {
            out = r;
            done = true;
        });
        // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a
        // value. After a timeout the caller gets a default response.
        EXPECT_TRUE(DeliverUntil(client, [&] { return done; })) << "no answer";
        return out;
    }
    HttpResponse Fetch(const std::string& path, std::size_t limit = HttpClient::kJsonLimit) {
        HttpRequest r;
        r.url = local.Url(path);
        r.maxBytes = limit;
        return Fetch(r);
    }

    // Declared before the server whose handlers use it, so it is destroyed after it. The client
    // comes last and is destroyed first.
    Gate gate;
    LocalServer local;
    HttpClient client;
};

}  // namespace

TEST_F(HttpClientTest, AnswersOnlyInsideDeliverAndReportsStatusAndBody) {
    bool called = false;
    HttpResponse got;
    client.Get({local.Url("/hello")}, [&](const HttpResponse& r) {
        called = true;
        got = r;
    });
    // The answer is there well before we deliver it: the callback still waits for us.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // Only sleeps, without calling Deliver(), so the request has time to finish in the background
    // while its callback must stay silent.
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(called);
    // An answer that has arrived but has not been delivered still counts as pending.
    EXPECT_EQ(client.Pending(), 1u);
    ASSERT_TRUE(DeliverUntil(client, [&] { return called; }));
    EXPECT_TRUE(got.ok) << got.error;
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "hi there");
    EXPECT_EQ(client.Pending(), 0u);

    // The made-up query value lets the checks below tell the path, which belongs in the error,
    // from the query, which must stay out of it.
    HttpResponse missing = Fetch("/missing?deviceid=f00d");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_NE(missing.error.find("HTTP 404"), std::string::npos) << missing.error;
    EXPECT_NE(missing.error.find("/missing"), std::string::npos) << "names the address";
    EXPECT_EQ(missing.error.find("f00d"), std::string::npos) << "but not its query";
}

// The limit is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not. The chunked pair
// repeats this one byte apart at 70000, where the client learns the size only by counting.
TEST_F(HttpClientTest, SizeLimitHoldsWithAndWithoutALengthUpFront) {
    struct Case {
        const char* path;
        std::size_t limit;
        bool ok;
    };
    const Case cases[] = {
        {"/bytes/1000", 1000, true},
        {"/bytes/1001", 1000, false},
        {"/chunked/70000", 70000, true},
        {"/chunked/70001", 70000, false},
        {"/chunked/5000000", HttpClient::kImageLimit, false},
    };
    for (const Case& c : cases) {
        HttpResponse r = Fetch(c.path, c.limit);
        EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
        if (c.ok) {
            // Works because each accepted case asks for exactly as many bytes as its limit; a new
            // accepted case has to do the same.
            EXPECT_EQ(r.body.size(), c.limit) << c.path;
        } else {
            EXPECT_TRUE(r.body.empty()) << c.path << ": a refused answer keeps nothing";
            EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
        }
    }
}

// Covers both places where an address is judged: the one asked for, and the ones a server
// redirects to.
TEST_F(HttpClientTest, OnlyWebAddressesAndAFewRedirects) {
    struct Case {
        std::string url;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {local.Url("/hops/3"), true, "three redirects are fine"},
        {local.Url("/hops/4"), false, "a fourth is refused"},
        {local.Url("/to-file"), false, "a redirect may not leave http"},
        {"file:///etc/passwd", false, "no local files"},
        {"ftp://127.0.0.1/", false, "no other protocols"},
        {"127.0.0.1/hello", false, "no address without a scheme"},
        {"http:///hello", false, "a host is needed"},
        {local.Url("/hello") + " x", false, "no blanks"},
    };
    for (const Case& c : cases) {
        HttpResponse r = Fetch(HttpRequest{c.url});
        EXPECT_EQ(r.ok, c.ok) << c.why << ": " << r.error;
        if (!c.ok) {
            // Asks only that there is some reason, since the cases fail at different stages with
            // different texts.
            EXPECT_FALSE(r.error.empty()) << c.why;
        }
    }
    // A plain success could also be an answer from a stop on the way; the body shows that the last
    // hop was reached.
    EXPECT_EQ(Fetch("/hops/3").body, "arrived");
}

TEST_F(HttpClientTest, ManyRequestsAreInFlightAtOnce) {
    // Each held answer waits for the others: one at a time would never get there.
    constexpr int kCount = 4;
    // Plain int, no lock: callbacks run inside DeliverUntil() on this thread, not on the one that
    // carries the transfers.
    int answered = 0;
    for (int i = 0; i < kCount; ++i)
        client.Get({local.Url("/held")}, [&](const HttpResponse& r) {
            EXPECT_TRUE(r.ok) << r.error;
            ++answered;
        });
    // Deliver() has not been called yet, so the requests must travel without it. The count may not
    // exceed kMaxInFlight, or the gate would wait for requests the client is holding back.
    ASSERT_TRUE(gate.WaitFor(kCount)) << "the requests were not all sent side by side";
    gate.Open();
    EXPECT_TRUE(DeliverUntil(client, [&] { return answered == kCount; }));
}

TEST_F(HttpClientTest, NoMoreThanItsLimitOfTransfersAreInFlightAndTheRestFollow) {
    // However many requests an answer asks for, a few connections at a time.
    constexpr int kCount = 3 * static_cast<int>(HttpClient::kMaxInFlight);
    // Each callback notes its number, but only the size is checked, since answers released
    // together may arrive in any order.
    std::vector<int> order;
    for (int i = 0; i < kCount; ++i)
        client.Get({local.Url("/held")}, [&order, i](const HttpResponse& r) {
            EXPECT_TRUE(r.ok) << r.error;
            order.push_back(i);
        });
    ASSERT_TRUE(gate.WaitFor(static_cast<int>(HttpClient::kMaxInFlight)));
    // The server has room for all of them: none more arrives while those are held.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // A client that sent more than its limit would raise this number during the sleep, because the
    // gate counts each arrival.
    EXPECT_EQ(gate.Waiting(), static_cast<int>(HttpClient::kMaxInFlight));
    // Requests waiting for a place are pending just like those in flight, so all of them count
    // before any answer is delivered.
    EXPECT_EQ(client.Pending(), static_cast<std::size_t>(kCount));
    gate.Open();
    ASSERT_TRUE(DeliverUntil(client, [&] { return order.size() == kCount; }));
    // The later requests find the gate open and pass through, but Hold() still counts them, so
    // each request reached the server once.
    EXPECT_EQ(gate.Waiting(), kCount);
}

namespace {

// A transport that holds every transfer until the test lets them all go, counting how
// many it was given and how many it held at most.
struct Holding {
    // Guards the fields below, which the test's thread and the client's background thread both
    // use.
    std::mutex mutex;
    std::condition_variable changed;
    // `begun` only grows, `held` falls when transfers are let go, and `mostHeld` keeps the highest
    // value `held` has had.
    std::size_t begun = 0, held = 0, mostHeld = 0;
    // Stays true once set, so transfers that begin afterwards are finished by the next Perform().
    bool release = false;
};

// The state is shared through a shared_ptr, so neither the test nor the transport depends on the
// other living longer.
class HoldingTransport : public platform::HttpTransport {
  public:
    explicit HoldingTransport(std::shared_ptr<Holding> state) : state_(std::move(state)) {}
    void Begin(platform::HttpTransfer& transfer) override {
        std::lock_guard lock(state_->mutex);
        transfers_.push_back(&transfer);
        ++state_->begun;
        // `held` goes up before the comparison, so the transfer just begun is part of the maximum.
        state_->mostHeld = std::max(state_->mostHeld, ++state_->held);
    }
    std::vector<platform::HttpTransfer*> Perform(int waitMs) override {
        std::unique_lock lock(state_->mutex);
        // Sleeps at most 20 ms whatever the client asks for. The test sets `release` without a
        // notification, and this short wait is how it gets noticed. An early wake-up does no harm:
        // the call returns what is ready, perhaps nothing.
        state_->changed.wait_for(lock, std::chrono::milliseconds(std::min(waitMs, 20)));
        std::vector<platform::HttpTransfer*> done;
        if (!state_->release) return done;
        // Lets go of all transfers at once, which frees each place and makes the client refill
        // from its waiting line.
        done.swap(transfers_);
        for (platform::HttpTransfer* t : done) t->status = 200;
        state_->held -= done.size();
        return done;
    }
    // Takes no lock, so a call just before the wait begins can go unnoticed; the 20 ms bound keeps
    // that delay small.
    void Wake() override { state_->changed.notify_all(); }

  private:
    std::shared_ptr<Holding> state_;
    std::vector<platform::HttpTransfer*> transfers_;
};

}  // namespace

// The limit is the client's own, so it holds over any transport (the browser's too).
TEST(HttpClientLimits, TheClientHandsATransportNoMoreThanItsLimitAtOnce) {
    auto state = std::make_shared<Holding>();
    HttpClient client([state](std::string&) { return std::make_unique<HoldingTransport>(state); });
    constexpr std::size_t kCount = 30;
    std::size_t answered = 0;
    for (std::size_t i = 0; i < kCount; ++i)
        client.Get({"http://127.0.0.1:1/t"}, [&](const HttpResponse& r) { answered += r.ok; });
    // Reads under the lock because the client's thread may be in Begin() at that moment.
    auto begun = [&] {
        std::lock_guard lock(state->mutex);
        return state->begun;
    };
    // No answer can come yet; DeliverUntil() serves here to wait until the background thread has
    // filled the places.
    ASSERT_TRUE(DeliverUntil(client, [&] { return begun() == HttpClient::kMaxInFlight; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(begun(), HttpClient::kMaxInFlight) << "the rest wait for a place";
    {
        // The inner block gives the lock back before the next wait. Held any longer, it would
        // block Perform() and no transfer would finish.
        std::lock_guard lock(state->mutex);
        state->release = true;
    }
    ASSERT_TRUE(DeliverUntil(client, [&] { return answered == kCount; }));
    EXPECT_EQ(begun(), kCount);
    std::lock_guard lock(state->mutex);
    // The highest mark also covers the refilling after the release, which the earlier look at
    // `begun` could not see.
    EXPECT_EQ(state->mostHeld, HttpClient::kMaxInFlight);
}

TEST_F(HttpClientTest, TimeoutsEndASilentServer) {
    HttpRequest r{local.Url("/held")};
    // Far below the ten seconds the gate holds an answer, so the request is ended by the client's
    // timeout and not by a late reply.
    r.timeoutMs = 200;
    HttpResponse got = Fetch(r);
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find("/held"), std::string::npos) << got.error;

    HttpRequest closed{"http://127.0.0.1:1/"};
    closed.connectTimeoutMs = 1000;
    EXPECT_FALSE(Fetch(closed).ok) << "nobody listens on port 1";
}

TEST_F(HttpClientTest, ShutdownWithRequestsInFlightDropsThemAndRefusesMore) {
    bool called = false;
    client.Get({local.Url("/held")}, [&](const HttpResponse&) { called = true; });
    client.Get({local.Url("/held")}, [&](const HttpResponse&) { called = true; });
    // Both requests must have reached the server first, or Shutdown() might only meet requests
    // that had not been sent.
    ASSERT_TRUE(gate.WaitFor(2));
    client.Shutdown();  // returns while the server still holds both answers
    // A second call must be harmless, as when a caller shuts down and the destructor follows.
    client.Shutdown();
    EXPECT_EQ(client.Pending(), 0u);
    // Gives a callback left over from the dropped requests the chance to run, which the next check
    // would catch.
    client.Deliver();
    EXPECT_FALSE(called);

    HttpResponse after;
    client.Get({local.Url("/hello")}, [&](const HttpResponse& r) {
        called = true;
        after = r;
    });
    // One call without waiting is enough, because the refusal needs no network and is ready by
    // then.
    client.Deliver();
    EXPECT_TRUE(called) << "a request after shutdown fails at once";
    EXPECT_FALSE(after.ok);
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
    std::string second;
    client.Get({local.Url("/hello")}, [&](const HttpResponse&) {
        // Runs while Deliver() is handing out the first answer, so the client must allow Get() on
        // itself at that point. /bytes/3 answers "xxx", which only the second request can produce.
        client.Get({local.Url("/bytes/3")}, [&](const HttpResponse& r) { second = r.body; });
    });
    EXPECT_TRUE(DeliverUntil(client, [&] { return second == "xxx"; }));
}

namespace {

// An https server on 127.0.0.1 with the given identity, on its own thread while it lives.
class LocalTlsServer {
  public:
    // Check Running() before use: the constructor reports neither an identity the library could
    // not load nor a failed bind, but leaves the port at -1 in both cases.
    explicit LocalTlsServer(const TestCertificate& identity)
        : server_(identity.cert, identity.key) {
        // Closes each connection after one answer, so that an idle one kept open does not delay
        // the destructor.
        server_.set_keep_alive_max_count(1);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        port_ = server_.is_valid() ? server_.bind_to_any_port("127.0.0.1") : -1;
        // The port is bound before the thread starts, so Url() is right as soon as the constructor
        // returns.
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LocalTlsServer() {
        // stop() makes the listening call return, and only then can the join finish. Without a
        // thread, when nothing was bound, the join is skipped.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool Running() const { return port_ > 0; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::SSLServer server_;
    int port_ = -1;
    std::thread thread_;
};

// Uses a new client for each request, so that no connection or trust from an earlier case can
// decide a later one.
HttpResponse FetchOnce(HttpRequest request) {
    HttpClient client;
    HttpResponse got;
    bool done = false;
    client.Get(std::move(request), [&](const HttpResponse& r) {
        got = r;
        done = true;
    });
    EXPECT_TRUE(DeliverUntil(client, [&] { return done; })) << "no answer";
    return got;
}

}  // namespace

// The client trusts only the authority it is given, and of that authority's certificates
// only the one issued for the host it asked for.
TEST(HttpClientTls, OnlyACertificateForThisHostFromATrustedAuthorityIsAccepted) {
    const TestCertificate authority("Runway Duel test authority", "", true, nullptr);
    const TestCertificate stranger("Someone else's authority", "", true, nullptr);
    const TestCertificate rightHost("127.0.0.1", "IP:127.0.0.1", false, &authority);
    const TestCertificate otherName("127.0.0.1", "DNS:elsewhere.test", false, &authority);
    const TestCertificate otherAddress("127.0.0.2", "IP:127.0.0.2", false, &authority);
    // Differs from rightHost only in its issuer, so the name fits and only the signature can be
    // the reason to refuse.
    const TestCertificate unknownIssuer("127.0.0.1", "IP:127.0.0.1", false, &stranger);
    const TestCertificate selfSigned("127.0.0.1", "IP:127.0.0.1", false, nullptr);
    struct Case {
        // A reference, not a copy: the certificates above have to outlive the table.
        const TestCertificate& identity;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {rightHost, true, "issued for 127.0.0.1 by the trusted authority"},
        {otherName, false, "a host name that is not ours (the common name does not count)"},
        {otherAddress, false, "issued for another address"},
        {unknownIssuer, false, "signed by an authority we were not told to trust"},
        {selfSigned, false, "vouched for by nobody"},
    };
    for (const Case& c : cases) {
        // Each case has its own server and port, stopped at the end of the turn.
        LocalTlsServer server(c.identity);
        ASSERT_TRUE(server.Running()) << c.why;
        HttpRequest request{server.Url("/hello")};
        // The same authority is trusted in every case; only the server's identity changes.
        request.trustedCaPem = authority.Pem();
        HttpResponse got = FetchOnce(request);
        EXPECT_EQ(got.ok, c.ok) << c.why << ": " << got.error;
        // An empty body shows that the connection was refused before the server's answer was
        // passed on, not merely marked as failed afterwards.
        EXPECT_EQ(got.body, c.ok ? "secret" : "") << c.why;
        if (!c.ok) {
            EXPECT_NE(got.error.find("/hello"), std::string::npos) << got.error;
        }
    }
}

TEST(HttpClientTls, AnAuthorityThatIsNoCertificateTrustsNothing) {
    const TestCertificate authority("Runway Duel test authority", "", true, nullptr);
    const TestCertificate rightHost("127.0.0.1", "IP:127.0.0.1", false, &authority);
    LocalTlsServer server(rightHost);
    ASSERT_TRUE(server.Running());
    const std::string pem = authority.Pem();
    for (const std::string& bad :
         {std::string("not a certificate"), pem.substr(0, pem.size() / 2)}) {
        HttpRequest request{server.Url("/hello")};
        request.trustedCaPem = bad;
        HttpResponse got = FetchOnce(request);
        EXPECT_FALSE(got.ok) << bad;
        EXPECT_TRUE(got.body.empty());
        EXPECT_FALSE(got.error.empty());
    }
}

TEST(HttpClientTls, WithoutAnAuthorityOfItsOwnTheSystemsDoesNotVouchForATestCertificate) {
    const TestCertificate authority("Runway Duel test authority", "", true, nullptr);
    const TestCertificate rightHost("127.0.0.1", "IP:127.0.0.1", false, &authority);
    LocalTlsServer server(rightHost);
    ASSERT_TRUE(server.Running());
    // trustedCaPem is left unset, so the system's authorities decide, and they do not know the one
    // made here.
    HttpResponse got = FetchOnce(HttpRequest{server.Url("/hello")});
    EXPECT_FALSE(got.ok);
    EXPECT_TRUE(got.body.empty());
    // Ties the failure to the certificate check; a server that could not be reached would fail the
    // request as well.
    EXPECT_NE(got.error.find("certificate"), std::string::npos) << got.error;
}
