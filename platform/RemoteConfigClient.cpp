/*
 * Fetches integer settings over HTTP and hands each outcome to the subscribed handlers. Fetch
 * leads to Fresh when the request succeeds and to Fallback when it fails; Fresh also turns to
 * Fallback when the body is not a JSON object. Both end in Answer, so handlers hear of a failure
 * as a response too, with cached values or none. A fresh answer rewrites the cache file that
 * Fallback reads, tagged with its environment so that another environment's values are not used.
 * Address, environment and handlers should be set before Fetch, since without an address it
 * answers before returning.
 */
#include "platform/RemoteConfigClient.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/Url.hpp"

namespace platform {

namespace {

// Operators type numbers in many ways: 3, 3.0 and "3" all mean 3.
std::optional<int> ToInt(const Json& v) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Tested before the signed case because is_number_integer is true for unsigned values as well:
    // read as int64, 18446744073709551615 would wrap to -1 and pass the range check.
    if (v.is_number_unsigned()) {
        std::uint64_t n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_integer()) {
        std::int64_t n = v.get<std::int64_t>();
        if (n < kMin || n > kMax) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range test is written as a negation so that NaN fails it, and it comes first because
        // casting an out-of-range double to long long is undefined. The round trip then rejects
        // fractions: 3.0 gives 3 and passes, while 3.5 gives 3 and differs.
        if (!(d >= kMin && d <= kMax) || d != static_cast<double>(static_cast<long long>(d)))
            return std::nullopt;
        return static_cast<int>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole string must be one number: "3" passes, "3.0" and "3 " stop before the end,
        // "+3" and "" fail to parse, and a value beyond int reports an error code.
        if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

// One bad value costs only its own key: it is logged and left out, so GetInt gives the caller's
// fallback for it.
std::map<std::string, int> IntegerKeys(const Json& object, const std::string& source) {
    std::map<std::string, int> out;
    for (const auto& [key, value] : object.items()) {
        if (std::optional<int> n = ToInt(value)) {
            out[key] = *n;
        } else {
            LogWarning("remote settings from " + source + ": key \"" + key +
                       "\" is not an integer; read as missing");
        }
    }
    return out;
}

}  // namespace

RemoteConfigResponse ReadRemoteConfigCache(std::string_view text, const std::string& environment,
                                           const std::string& source, std::string* error) {
    RemoteConfigResponse response;
    std::optional<Json> json = ParseJson(text, error);
    // The contains checks must precede the indexing, because operator[] on a non-const object
    // would insert a missing member as null.
    const bool usable = json && json->is_object() && json->contains("values") &&
                        (*json)["values"].is_object() && json->contains("environment") &&
                        (*json)["environment"] == environment;
    if (usable) {
        response.requestOrigin = RemoteConfigResponse::kCached;
        response.values = IntegerKeys((*json)["values"], source);
    }
    return response;
}

RemoteConfigResponse ReadRemoteConfigAnswer(std::string_view body, std::string* error) {
    RemoteConfigResponse response;
    std::string reason;
    std::optional<Json> json = ParseJson(body, &reason);
    if (!json || !json->is_object()) {
        if (error)
            *error = "the answer is not a JSON object" + (reason.empty() ? "" : ": " + reason);
        return response;
    }
    // An empty object counts as a fresh answer too, with no values, and replaces whatever the
    // cache held.
    response.requestOrigin = RemoteConfigResponse::kFresh;
    response.values = IntegerKeys(*json, "the server");
    return response;
}

std::string RemoteConfigCacheText(const std::string& environment,
                                  const std::map<std::string, int>& values) {
    Json cache = Json::object();
    cache["environment"] = environment;
    Json kept = Json::object();
    // The keys are distinct: appended, not looked up one by one in an ordered object.
    auto& members = kept.get_ref<Json::object_t&>();
    for (const auto& [key, value] : values) members.emplace_back(key, value);
    cache["values"] = std::move(kept);
    return DumpJson(cache);
}

int RemoteConfigResponse::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

RemoteConfigClient::RemoteConfigClient(HttpClient& http) : http_(http) {}

// Taking the id and leaving 0 behind keeps the moved-from object from erasing the entry that now
// belongs to this one.
RemoteConfigClient::Subscription::Subscription(Subscription&& other) noexcept
    : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}

RemoteConfigClient::Subscription& RemoteConfigClient::Subscription::operator=(
    Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; otherwise its handler would stay in the list with
        // nothing left to remove it.
        Reset();
        handlers_ = std::move(other.handlers_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

RemoteConfigClient::Subscription::~Subscription() {
    Reset();
}

void RemoteConfigClient::Subscription::Reset() {
    // The lock fails once the client is gone or has been reset, as its list died with it; then
    // there is nothing to erase. Calling this twice is harmless.
    if (auto handlers = handlers_.lock()) handlers->erase(id_);
    handlers_.reset();
    id_ = 0;
}

RemoteConfigClient::Subscription RemoteConfigClient::Subscribe(Handler handler) {
    Subscription s;
    // Ids start at 1, so 0 can mean no subscription, and the client's Reset does not rewind the
    // counter.
    s.id_ = nextId_++;
    s.handlers_ = handlers_;
    handlers_->emplace(s.id_, std::move(handler));
    return s;
}

std::filesystem::path RemoteConfigClient::CacheFile() {
    return std::filesystem::path(ApplicationDataPath()) / "remote-settings.json";
}

RemoteConfigClient& RemoteConfigClient::Global() {
    static RemoteConfigClient client(HttpClient::Global());
    return client;
}

void RemoteConfigClient::Reset() {
    address_.clear();
    environment_.clear();
    // The subscriptions' entries go with the old list; answers in flight see their
    // client gone.
    handlers_ = std::make_shared<std::map<std::uint64_t, Handler>>();
    alive_ = std::make_shared<bool>(true);
}

void RemoteConfigClient::Fetch() {
    if (address_.empty()) {
        // Handlers run inside this call, with origin 0 and no values; neither the network nor the
        // cache is consulted.
        Answer({});
        return;
    }
    // Trailing slashes are trimmed from a copy, so the path added below never starts with a double
    // slash and Address() still returns what was set.
    std::string base = address_;
    while (!base.empty() && base.back() == '/') base.pop_back();
    HttpRequest request;
    request.url = base + "/settings?environment=" + EscapeUriComponent(environment_);
    request.maxBytes = HttpClient::kJsonLimit;
    // The callback holds only a weak reference, leaving alive_ the sole owner: destroying or
    // resetting the client expires it, and the check runs before any member is touched.
    std::weak_ptr<bool> alive = alive_;
    http_.Get(request, [this, alive](const HttpResponse& r) {
        if (alive.expired()) return;
        if (r.ok) {
            Fresh(r.body);
        } else {
            Fallback(r.error);
        }
    });
}

void RemoteConfigClient::Fresh(const std::string& body) {
    std::string error;
    const RemoteConfigResponse response = ReadRemoteConfigAnswer(body, &error);
    if (response.requestOrigin != RemoteConfigResponse::kFresh) {
        Fallback(error);
        return;
    }
    // A failed write is only logged: the handlers still get the fresh values, and just a later
    // fallback is affected.
    if (!WriteTextFileAtomic(CacheFile(), RemoteConfigCacheText(environment_, response.values),
                             &error))
        LogError("remote settings cache not written: " + error);
    Answer(response);
}

void RemoteConfigClient::Fallback(const std::string& why) {
    LogWarning("remote settings not loaded: " + why);
    RemoteConfigResponse response;
    const std::filesystem::path file = CacheFile();
    // No cache file is normal before the first fresh answer, so that case passes without a second
    // warning and the response stays at origin 0.
    if (FileExists(file)) {
        std::string error;
        std::optional<std::string> text = ReadTextFile(file, &error);
        if (text) response = ReadRemoteConfigCache(*text, environment_, file.string(), &error);
        if (response.requestOrigin != RemoteConfigResponse::kCached)
            LogWarning("remote settings cache " + file.string() + " is not usable" +
                       (error.empty() ? "" : ": " + error));
    }
    Answer(response);
}

void RemoteConfigClient::Answer(const RemoteConfigResponse& response) {
    // A handler may subscribe another or end a subscription; walk a copy.
    const std::map<std::uint64_t, Handler> handlers = *handlers_;
    // Ids grow with each Subscribe, so the map's key order is the order of subscription. The check
    // skips an empty std::function, which would throw when called.
    for (const auto& [id, h] : handlers)
        if (h) h(response);
}

}  // namespace platform
