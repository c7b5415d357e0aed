// The remote-settings cache, as a launch without an answer reads it from the data folder.
#include <algorithm>
#include <cstdint>
#include <limits>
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
    // A float has to match exactly, so 3.0 reads as 3 while 3.5 reads as no int at all. What is
    // neither a number nor a string, such as true or null, never matches.
    if (value.is_number_integer() || value.is_number_unsigned()) return value == n;
    if (value.is_number_float()) return value.get<double>() == static_cast<double>(n);
    if (!value.is_string()) return false;
    // Decimal digits with an optional minus: "07" and "-0" read as 7 and 0.
    const std::string& text = value.get_ref<const std::string&>();
    const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    // An empty text or a lone "-" has no digits to read. The limit of 40 characters counts the
    // minus sign.
    if (text.size() == digits || text.size() > 40) return false;
    long long read = 0;
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        // The clamp at 2^40 keeps the next multiplication by ten inside long long however many
        // digits follow. It lies far beyond the int range, so a clamped number can't equal n by
        // accident.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string environment = "production";
    std::string error;
    const RemoteConfigResponse r =
        platform::ReadRemoteConfigCache(fuzz::Text(data, size), environment, "cache", &error);
    const std::optional<Json> json = platform::ParseJson(fuzz::Text(data, size));
    // The order matters: at() throws for a missing member, so each contains() guards the at()
    // after it.
    const bool cache = json && json->is_object() && json->contains("environment") &&
                       json->at("environment") == environment && json->contains("values") &&
                       json->at("values").is_object();
    fuzz::Require(
        r.requestOrigin == (cache ? RemoteConfigResponse::kCached : RemoteConfigResponse::kDefault),
        "only a cache of this environment counts");
    if (!cache) {
        fuzz::Require(r.values.empty(), "no cache, no values");
        return 0;
    }
    const Json& values = json->at("values");
    // The first loop catches values that were invented or altered, the second catches losses. Only
    // whole ints must be present: a float or a string may be left out, but if it was read it has
    // to match.
    for (const auto& [key, n] : r.values)
        fuzz::Require(values.contains(key) && ReadsAs(values.at(key), n),
                      "every value read is the cached one");
    for (const auto& [key, value] : values.items())
        if (IsWholeInt(value))
            fuzz::Require(r.values.count(key) == 1, "no whole number is dropped");
    return 0;
}
