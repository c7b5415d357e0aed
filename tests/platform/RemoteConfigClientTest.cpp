#include "platform/RemoteConfigClient.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.hpp"

namespace {

// Without an address a fetch answers at once (defaults), which is all these cases need.
class RemoteConfigClientTest : public ::testing::Test {
  protected:
    platform::RemoteConfigClient::Handler Hear(const std::string& who) {
        return [this, who](const platform::RemoteConfigResponse&) { heard.push_back(who); };
    }

    platform::HttpClient http;
    std::vector<std::string> heard;
};

// A subscription that is dropped hears no later answer and frees its handler, with all
// that the handler holds (a store of a scene that is gone, say); the others go on.
TEST_F(RemoteConfigClientTest, ADroppedSubscriptionHearsNothingAndFreesItsHandler) {
    auto client = std::make_unique<platform::RemoteConfigClient>(http);
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    auto first = client->Subscribe(Hear("first"));
    auto second = client->Subscribe([held](const platform::RemoteConfigResponse&) { ++*held; });
    held.reset();
    auto third = client->Subscribe(Hear("third"));
    client->Fetch();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(watch.expired());

    second = {};
    EXPECT_TRUE(watch.expired()) << "the handler is freed with its subscription";
    EXPECT_EQ(client->Subscribers(), 2u);
    {
        auto moved = std::move(first);
        EXPECT_EQ(client->Subscribers(), 2u) << "a moved subscription is still the one";
    }
    heard.clear();
    client->Fetch();
    EXPECT_EQ(heard, (std::vector<std::string>{"third"}));

    // A subscription may outlive its client.
    client.reset();
    third.Reset();
}

// A handler may end subscriptions, its own among them, while an answer is handed out:
// everyone subscribed when it arrived still hears that one.
TEST_F(RemoteConfigClientTest, HandlersMayEndSubscriptionsWhileAnAnswerIsHandedOut) {
    platform::RemoteConfigClient client(http);
    platform::RemoteConfigClient::Subscription a, b;
    a = client.Subscribe([&](const platform::RemoteConfigResponse&) {
        heard.push_back("a");
        a.Reset();
        b.Reset();
    });
    b = client.Subscribe(Hear("b"));
    client.Fetch();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(client.Subscribers(), 0u);
    heard.clear();
    client.Fetch();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
