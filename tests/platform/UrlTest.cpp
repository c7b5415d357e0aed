/*
 * Checks escaping of query values, recognition of web addresses and schemes, and the shortening of
 * addresses for the log, mostly through small tables of input and expected result.
 */
#include <gtest/gtest.h>

#include "platform/Url.hpp"

TEST(Url, EscapesEachValueAsOneComponent) {
    // Escaping works on bytes: the two three-byte characters give six escapes. A plus sign becomes
    // %2B, since many servers read a bare plus as a space.
    const std::pair<const char*, const char*> cases[] = {
        {"Pixel 7", "Pixel%207"},
        {"a&b=c", "a%26b%3Dc"},
        {"x?y#z/w:v", "x%3Fy%23z%2Fw%3Av"},
        {"100%", "100%25"},
        {"Aa0-._~", "Aa0-._~"},
        {"Linux 6.1 (x86_64)", "Linux%206.1%20%28x86_64%29"},
        {"\xE6\x97\xB6\xE8\xA3\x85", "%E6%97%B6%E8%A3%85"},
        {"a+b", "a%2Bb"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(platform::EscapeUriComponent(in), out) << in;
}

TEST(Url, KnowsWebAddressesAndSchemes) {
    // A web scheme alone is not enough: a host must follow the two slashes, and whitespace is
    // refused.
    const std::pair<const char*, bool> web[] = {
        {"http://127.0.0.1:8080/x", true},
        {"HTTPS://example.test", true},
        {"https://", false},
        {"https:/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"", false},
    };
    for (auto [url, ok] : web) EXPECT_EQ(platform::IsWebUrl(url), ok) << url;
    EXPECT_EQ(platform::UrlScheme("Market://details"), "market");
    EXPECT_EQ(platform::UrlScheme("no scheme here"), "");
    EXPECT_EQ(platform::UrlScheme("/a:b"), "");
}

TEST(Url, LogLinesLeaveTheQueryOut) {
    EXPECT_EQ(platform::WithoutQuery("http://h/p?id=1#x"), "http://h/p");
    // The cut is made at whichever of the two marks comes first.
    EXPECT_EQ(platform::WithoutQuery("http://h/p#x?y"), "http://h/p");
    EXPECT_EQ(platform::WithoutQuery("http://h/p"), "http://h/p");
}
