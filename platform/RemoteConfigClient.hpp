#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class HttpClient;

// What one fetch of the remote configuration came to.
struct RemoteConfigResponse {
    enum Origin { kDefault = 0, kCached = 1, kFresh = 2 };
    int requestOrigin = kDefault;
    // The integer keys of the answer (fresh or cached); other kinds of value are left out.
    std::map<std::string, int> values;

    int GetInt(const std::string& key, int fallback) const;
};

// A server's answer: origin 2 with its integer keys when it is a JSON object, else
// origin 0 with the reason in `error`.
RemoteConfigResponse ReadRemoteConfigAnswer(std::string_view body, std::string* error);

// The cache file's text for the integer keys of an answer: only what a later launch reads
// back, so that every answer accepted is read back from its cache as it was.
std::string RemoteConfigCacheText(const std::string& environment,
                                  const std::map<std::string, int>& values);

// The cache file's text as a launch without an answer reads it: origin 1 with its integer
// keys when it is a cache of `environment`, else origin 0 with the reason in `error`.
RemoteConfigResponse ReadRemoteConfigCache(std::string_view text, const std::string& environment,
                                           const std::string& source, std::string* error);

// Fetches one JSON object of keys for one environment: GET
// <address>/settings?environment=<id>. A fresh answer's integer keys are kept in the data
// directory, so a later launch without an answer still knows that values existed
// (origin 1). Without an address nothing is sent and the answer is origin 0 at once.
class RemoteConfigClient {
  public:
    using Handler = std::function<void(const RemoteConfigResponse&)>;

    // A handler's place in the list: dropping it ends the subscription and frees the
    // handler. It may outlive its client.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();
        void Reset();

      private:
        friend class RemoteConfigClient;
        std::weak_ptr<std::map<std::uint64_t, Handler>> handlers_;
        std::uint64_t id_ = 0;
    };

    explicit RemoteConfigClient(HttpClient& http);

    void SetAddress(std::string address) { address_ = std::move(address); }
    const std::string& Address() const { return address_; }
    void SetEnvironmentId(std::string id) { environment_ = std::move(id); }
    const std::string& EnvironmentId() const { return environment_; }

    // Every fetch's answer goes to every handler subscribed at the time, in the order they
    // subscribed, on the thread that delivers the HTTP client's results.
    [[nodiscard]] Subscription Subscribe(Handler handler);
    std::size_t Subscribers() const { return handlers_->size(); }
    void Fetch();
    // No address, no environment and no subscriber, as a client just made; answers still
    // on their way are dropped.
    void Reset();

    // The cache of the last fresh answer, in the data directory.
    static std::filesystem::path CacheFile();
    // The game's client, on HttpClient::Global().
    static RemoteConfigClient& Global();

  private:
    void Answer(const RemoteConfigResponse& response);
    void Fresh(const std::string& body);
    void Fallback(const std::string& why);

    HttpClient& http_;
    std::string address_;
    std::string environment_;
    // Shared with the subscriptions, which remove their own entry.
    std::shared_ptr<std::map<std::uint64_t, Handler>> handlers_ =
        std::make_shared<std::map<std::uint64_t, Handler>>();
    std::uint64_t nextId_ = 1;
    // Answers that arrive after the client is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
