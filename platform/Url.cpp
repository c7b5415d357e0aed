/*
 * Checks and rewrites addresses as plain text, with no network call and no kept state; the web
 * check builds on the scheme parser.
 */
#include "platform/Url.hpp"

#include <cctype>

namespace platform {

std::string UrlScheme(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool IsWebUrl(const std::string& url) {
    std::string scheme = UrlScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    std::size_t rest = scheme.size() + 1;
    if (url.compare(rest, 2, "//") != 0) return false;
    std::size_t host = rest + 2;
    // A host must follow; control characters and blanks never belong in an address.
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

std::string EscapeUriComponent(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned bytes keep both table indexes within 0 to 15: 0xC3 splits into 12 and 3 and becomes
    // "%C3". A "%" is escaped too, so a second pass turns "%20" into "%2520".
    for (unsigned char c : text) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string WithoutQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace platform
