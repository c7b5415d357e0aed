#include "platform/RemoteConfigClient.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"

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

// An answer whose one member holds containers nested until the whole answer is `depth`
// levels deep.
std::string AnswerNested(int depth, const std::string& members) {
    std::string text = "{" + members + ",\"deep\":";
    for (int i = 1; i < depth; ++i) text += "[";
    text += "1";
    for (int i = 1; i < depth; ++i) text += "]";
    return text + "}";
}

// Every answer accepted is read back from its cache with the same integer keys, whatever
// else it held; what the cache keeps is only those keys.
TEST(RemoteConfigCache, EveryAcceptedAnswerIsReadBackFromItsCache) {
    using Values = std::map<std::string, int>;
    const int limit = platform::kMaxJsonDepth;
    struct Case {
        const char* what;
        std::string answer;
        bool accepted;
        Values values;
    };
    const Case cases[] = {
        {"empty", "{}", true, {}},
        {"nested to the limit", AnswerNested(limit, R"("a":1)"), true, {{"a", 1}}},
        {"nested past it", AnswerNested(limit + 1, R"("a":1)"), false, {}},
        {"every way of typing a number",
         R"({"int":-3,"float":2.0,"text":"07","half":1.5,"word":"x","big":2147483648,)"
         R"("min":-2147483648,"max":2147483647,"null":null,"list":[1],"obj":{"a":1}})",
         true,
         {{"int", -3}, {"float", 2}, {"text", 7}, {"min", -2147483648}, {"max", 2147483647}}},
        {"a key written twice", R"({"a":1,"b":2,"a":3})", true, {{"a", 3}, {"b", 2}}},
        {"keys that need escaping",
         R"({"q\"uote":1,"back\\slash":2,"\u00e9t\u00e9":3})",
         true,
         {{"q\"uote", 1}, {"back\\slash", 2}, {"\xC3\xA9t\xC3\xA9", 3}}},
        {"no object", "[1,2]", false, {}},
        {"not JSON", "{\"a\":", false, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        const platform::RemoteConfigResponse fresh =
            platform::ReadRemoteConfigAnswer(c.answer, &error);
        if (!c.accepted) {
            EXPECT_EQ(fresh.requestOrigin, platform::RemoteConfigResponse::kDefault) << c.what;
            EXPECT_TRUE(fresh.values.empty()) << c.what;
            EXPECT_FALSE(error.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(fresh.requestOrigin, platform::RemoteConfigResponse::kFresh) << c.what;
        EXPECT_EQ(fresh.values, c.values) << c.what;
        const std::string cache = platform::RemoteConfigCacheText("production", fresh.values);
        std::string cacheError;
        const platform::RemoteConfigResponse back =
            platform::ReadRemoteConfigCache(cache, "production", "cache", &cacheError);
        EXPECT_EQ(back.requestOrigin, platform::RemoteConfigResponse::kCached)
            << c.what << ": " << cacheError;
        EXPECT_EQ(back.values, c.values) << c.what;
        // Kept for its own environment only.
        EXPECT_EQ(
            platform::ReadRemoteConfigCache(cache, "staging", "cache", &cacheError).requestOrigin,
            platform::RemoteConfigResponse::kDefault)
            << c.what;
    }
}

}  // namespace
