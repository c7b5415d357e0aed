// The client as a page drives it: no worker thread, transfers begun by Get() and moved
// along by Deliver() on the caller's thread.
#include <gtest/gtest.h>

#include <thread>

#include "platform/HttpClient.hpp"
#include "platform/HttpTransport.hpp"
#include "platform/HttpTransportModule.hpp"
#include "support/LocalServer.hpp"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpTransfer;
using testing_support::DeliverUntil;
using testing_support::LocalServer;
using Driving = HttpClient::Driving;

namespace {

// A transport that records where and how it is driven, and finishes what the test says.
struct Script {
    // Begin() and Perform() each add an entry; Wake() and the destructor add none.
    std::vector<std::thread::id> threads;  // of every call
    std::vector<int> waits;                // Perform's waitMs
    // Transfers given to Begin() and not yet handed back. Perform() erases what it finishes, so
    // the size is the number in flight and the order is the order of beginning.
    std::vector<HttpTransfer*> begun;
    std::vector<HttpTransfer*> finishNext;  // handed back at the next Perform
    // Counted by the maker in Scripted(), not by the transport, so it shows how often the client
    // asked for one.
    int made = 0;
    bool destroyed = false;
};

// All its state lives in the test's Script, since the client owns the transport and a test still
// reads the records after it is gone. The Script therefore has to be declared before the client.
class ScriptedTransport : public platform::HttpTransport {
  public:
    explicit ScriptedTransport(Script& s) : s_(s) {}
    ~ScriptedTransport() override {
        // Abandons its transfers: they must still be alive here.
        for (HttpTransfer* t : s_.begun) t->failure = "abandoned";
        s_.destroyed = true;
    }
    void Begin(HttpTransfer& t) override {
        s_.threads.push_back(std::this_thread::get_id());
        s_.begun.push_back(&t);
    }
    std::vector<HttpTransfer*> Perform(int waitMs) override {
        s_.threads.push_back(std::this_thread::get_id());
        s_.waits.push_back(waitMs);
        std::vector<HttpTransfer*> done;
        // Swapping empties finishNext, so a transfer is handed back once and later calls finish
        // nothing until the test queues more.
        done.swap(s_.finishNext);
        // Erasing by pointer keeps the remaining transfers in order, which the test of the waiting
        // line relies on when it looks at the last places.
        for (HttpTransfer* t : done) std::erase(s_.begun, t);
        return done;
    }
    // Perform() returns at once whatever waitMs says, so there is no sleeper to wake.
    void Wake() override {}

  private:
    Script& s_;
};

// The returned maker holds a reference to `s`. Its string parameter, where a maker leaves the
// reason for a failure, stays unused because this one does not fail.
HttpClient::TransportMaker Scripted(Script& s) {
    return [&s](std::string&) -> std::unique_ptr<platform::HttpTransport> {
        ++s.made;
        return std::make_unique<ScriptedTransport>(s);
    };
}

}  // namespace

TEST(HttpClientDeliver, BeginsInGetAndMovesOnlyInDeliverOnTheCallersThreadWithoutWaiting) {
    Script s;
    HttpClient client(Scripted(s), Driving::Deliver);
    std::vector<HttpResponse> got;
    client.Get({"http://127.0.0.1:9/a"}, [&](const HttpResponse& r) { got.push_back(r); });
    // Begun at once, here: nobody else is there to begin it.
    ASSERT_EQ(s.begun.size(), 1u);
    // Get() may call Begin() but not Perform(): an empty list of waits proves that only Deliver()
    // moves transfers along.
    EXPECT_TRUE(s.waits.empty());
    EXPECT_EQ(client.Deliver(), 0);
    EXPECT_TRUE(got.empty());

    // The test plays the server: it fills in the client's own transfer, then queues it so that the
    // next Perform() reports it as finished.
    HttpTransfer* t = s.begun.front();
    t->status = 200;
    t->body = "{}";
    s.finishNext.push_back(t);
    // Finished by the transport and delivered in the same call.
    EXPECT_EQ(client.Deliver(), 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].ok);
    EXPECT_EQ(got[0].body, "{}");
    EXPECT_EQ(client.Pending(), 0u);

    // One transport serves the Get() and both Deliver() calls.
    EXPECT_EQ(s.made, 1);
    for (int w : s.waits) EXPECT_EQ(w, 0) << "a frame must never wait for the network";
    for (auto id : s.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(HttpClientDeliver, AtMostTheDesktopsTransfersAreInFlightTheRestBeginInOrder) {
    Script s;
    HttpClient client(Scripted(s), Driving::Deliver);
    // Three more than the limit L: numbers 0 to L-1 begin at once and L, L+1 and L+2 wait. Two
    // endings then let L and L+1 begin and leave L+2 in line, so a client that began too many
    // would show.
    const std::size_t n = HttpClient::kMaxInFlight + 3;
    std::vector<std::string> answered;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string url = "http://127.0.0.1:9/" + std::to_string(i);
        // The callback runs long after this turn of the loop, so it keeps its own copy of `url`.
        client.Get({url}, [&answered, url](const HttpResponse&) { answered.push_back(url); });
    }
    EXPECT_EQ(s.begun.size(), HttpClient::kMaxInFlight);
    client.Deliver();
    EXPECT_EQ(s.begun.size(), HttpClient::kMaxInFlight) << "none finished, none more begun";
    // Two end: the next two in line begin, in the order they were asked for.
    s.finishNext = {s.begun[0], s.begun[1]};
    client.Deliver();
    ASSERT_EQ(s.begun.size(), HttpClient::kMaxInFlight);
    // With 0 and 1 erased, the transfers that stayed move up two places, and the newcomers L and
    // L+1 take the last two.
    EXPECT_EQ(s.begun[HttpClient::kMaxInFlight - 2]->request.url,
              "http://127.0.0.1:9/" + std::to_string(HttpClient::kMaxInFlight));
    EXPECT_EQ(s.begun.back()->request.url,
              "http://127.0.0.1:9/" + std::to_string(HttpClient::kMaxInFlight + 1));
    EXPECT_EQ(answered, (std::vector<std::string>{"http://127.0.0.1:9/0", "http://127.0.0.1:9/1"}));
    // Pending() counts waiting requests as well as those in flight: of L+3 asked for, two are
    // answered, L are in flight and one is in line.
    EXPECT_EQ(client.Pending(), n - 2);
}

TEST(HttpClientDeliver, TheDesktopLimitsAndMessagesStillApply) {
    Script s;
    HttpClient client(Scripted(s), Driving::Deliver);
    std::vector<HttpResponse> got;
    auto keep = [&](const HttpResponse& r) { got.push_back(r); };
    client.Get({"file:///etc/passwd"}, keep);  // refused before any transport
    EXPECT_EQ(s.made, 0);
    client.Get({"https://127.0.0.1:9/big?id=secret"}, keep);
    client.Get({"https://127.0.0.1:9/gone"}, keep);
    ASSERT_EQ(s.begun.size(), 2u);
    // The transport only marks the transfer; turning the mark into an error text, with the query
    // cut from the address, is the client's work.
    s.begun[0]->tooLarge = true;
    s.begun[1]->status = 0;
    s.begun[1]->failure = "no answer";
    // A copy, because Perform() erases from `begun` while it walks the finished ones.
    s.finishNext = s.begun;
    client.Deliver();
    // The refused address has its answer here too, ahead of the two that went through the
    // transport.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0].error.find("not an http or https address"), std::string::npos) << got[0].error;
    EXPECT_NE(got[1].error.find("larger than"), std::string::npos) << got[1].error;
    EXPECT_EQ(got[1].error.find("secret"), std::string::npos) << "the query stays out";
    EXPECT_NE(got[2].error.find("failed: no answer"), std::string::npos) << got[2].error;
    for (const HttpResponse& r : got) EXPECT_FALSE(r.ok);
}

TEST(HttpClientDeliver, WithoutATransportEveryRequestFailsWithTheReason) {
    int tries = 0;
    HttpClient client(
        [&](std::string& why) -> std::unique_ptr<platform::HttpTransport> {
            // Counts calls of the maker. Its null result has to be remembered by the client,
            // together with the reason, for the count to stay at one over three requests.
            ++tries;
            why = "no fetch here";
            return nullptr;
        },
        Driving::Deliver);
    std::vector<std::string> errors;
    for (int i = 0; i < 3; ++i)
        client.Get({"http://127.0.0.1:9/x"}, [&](const HttpResponse& r) { errors.push_back(r.error); });
    // Requests that could not begin still get their callbacks through Deliver(), and count in its
    // result like any other answer.
    EXPECT_EQ(client.Deliver(), 3);
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& e : errors) EXPECT_NE(e.find("no fetch here"), std::string::npos) << e;
    EXPECT_EQ(tries, 1) << "asked once, not once a request";
}

TEST(HttpClientDeliver, ShutdownEndsTheTransportBeforeItsTransfersAndRefusesMore) {
    Script s;
    HttpClient client(Scripted(s), Driving::Deliver);
    bool called = false;
    client.Get({"http://127.0.0.1:9/held"}, [&](const HttpResponse&) { called = true; });
    // Destroying the transport writes to the held transfer, so the client has to keep its
    // transfers until the transport is gone.
    client.Shutdown();
    EXPECT_TRUE(s.destroyed);
    EXPECT_EQ(client.Pending(), 0u);
    std::string refused;
    client.Get({"http://127.0.0.1:9/later"}, [&](const HttpResponse& r) { refused = r.error; });
    client.Deliver();
    // Checked after a further Deliver(), so that a callback kept by mistake for the dropped
    // request would have had its chance to run.
    EXPECT_FALSE(called);
    EXPECT_NE(refused.find("shut down"), std::string::npos) << refused;
}

// Over the desktop's transport, driven the page's way, against a local server.
TEST(HttpClientDeliver, RealTransfersArriveThroughDeliverAloneAndACallbackMayStartTheNext) {
    // Declared before the client, so the client is destroyed first, while the server it talks to
    // still exists.
    LocalServer local;
    local.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi there", "text/plain");
    });
    local.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    ASSERT_TRUE(local.Start());
    HttpClient client(&platform::HttpTransportModule::Make, Driving::Deliver);
    std::vector<HttpResponse> got;
    client.Get({local.Url("/hello")}, [&](const HttpResponse& r) {
        got.push_back(r);
        HttpRequest big{local.Url("/big")};
        big.maxBytes = 1000;
        // Get() is called here from inside Deliver(), so the client must accept a new request
        // while it is handing out answers. The 5000 bytes of /big then run into the limit of 1000.
        client.Get(big, [&](const HttpResponse& r2) { got.push_back(r2); });
    });
    ASSERT_TRUE(DeliverUntil(client, [&] { return got.size() == 2; }));
    EXPECT_TRUE(got[0].ok) << got[0].error;
    EXPECT_EQ(got[0].body, "hi there");
    EXPECT_FALSE(got[1].ok);
    EXPECT_NE(got[1].error.find("larger than 1000"), std::string::npos) << got[1].error;
}
