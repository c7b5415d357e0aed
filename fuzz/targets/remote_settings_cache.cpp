// The remote settings: the cache in the data folder, and the server's answer it is made of.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "platform/Json.hpp"
#include "platform/RemoteConfigClient.hpp"

namespace {

using platform::Json;
using platform::RemoteConfigResponse;

// What a value of the cache stands for as an integer, the way an operator types it: 3,
// 3.0 or "3".
bool ReadsAs(const Json& value, int n) {
    if (value.is_number_integer() || value.is_number_unsigned()) return value == n;
    if (value.is_number_float()) return value.get<double>() == static_cast<double>(n);
    if (!value.is_string()) return false;
    // Decimal digits with an optional minus: "07" and "-0" read as 7 and 0, and so do any
    // number of leading zeros (the reading saturates, so a long number never wraps).
    const std::string& text = value.get_ref<const std::string&>();
    const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    if (text.size() == digits) return false;
    long long read = 0;
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        read = std::min(read * 10 + (text[i] - '0'), 1LL << 40);
    }
    return (digits ? -read : read) == n;
}

bool IsWholeInt(const Json& value) {
    // Unsigned values are also integers to the Json type, so they are tested first and compared in
    // 64 bits: 3000000000 gives false here.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (value.is_number_integer())
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return false;
}

const std::string kEnvironment = "production";

// The integer keys read from `object` are its whole numbers, each as it was written.
void RequireValuesOf(const Json& object, const std::map<std::string, int>& read) {
    for (const auto& [key, n] : read)
        fuzz::Require(object.contains(key) && ReadsAs(object.at(key), n),
                      "every value read is the one written");
    for (const auto& [key, value] : object.items())
        if (IsWholeInt(value)) fuzz::Require(read.count(key) == 1, "no whole number is dropped");
}

// What a launch caches of these values reads back as them.
void RequireReadBack(const std::map<std::string, int>& values) {
    const std::string cache = platform::RemoteConfigCacheText(kEnvironment, values);
    std::string error;
    const RemoteConfigResponse back =
        platform::ReadRemoteConfigCache(cache, kEnvironment, "cache", &error);
    fuzz::Require(back.requestOrigin == RemoteConfigResponse::kCached && back.values == values,
                  "what is cached reads back as it was");
}

}  // namespace

// The input both as the cache file a launch without an answer reads, and as the server's
// answer that a launch caches.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);
    const std::optional<Json> json = platform::ParseJson(text);

    std::string error;
    const RemoteConfigResponse r =
        platform::ReadRemoteConfigCache(text, kEnvironment, "cache", &error);
    const bool cache = json && json->is_object() && json->contains("environment") &&
                       json->at("environment") == kEnvironment && json->contains("values") &&
                       json->at("values").is_object();
    fuzz::Require(
        r.requestOrigin == (cache ? RemoteConfigResponse::kCached : RemoteConfigResponse::kDefault),
        "only a cache of this environment counts");
    if (cache) {
        fuzz::RequireAcceptedJson(text);
        RequireValuesOf(json->at("values"), r.values);
        RequireReadBack(r.values);
    } else {
        fuzz::Require(r.values.empty(), "no cache, no values");
    }

    std::string answerError;
    const RemoteConfigResponse fresh = platform::ReadRemoteConfigAnswer(text, &answerError);
    const bool object = json && json->is_object();
    fuzz::Require(fresh.requestOrigin ==
                      (object ? RemoteConfigResponse::kFresh : RemoteConfigResponse::kDefault),
                  "an answer counts when it is a JSON object");
    if (!object) {
        fuzz::Require(fresh.values.empty() && !answerError.empty(),
                      "a refused answer has a reason and no values");
        return 0;
    }
    fuzz::RequireAcceptedJson(text);
    RequireValuesOf(*json, fresh.values);
    RequireReadBack(fresh.values);
    return 0;
}
