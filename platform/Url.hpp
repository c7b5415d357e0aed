#pragma once
#include <string>

namespace platform {

// Small address helpers shared by the network clients.

// True for an absolute http:// or https:// address with a host (case-insensitive scheme).
bool IsWebUrl(const std::string& url);
// The scheme in lower case ("https"), or "" when the text has none.
std::string UrlScheme(const std::string& url);

// Escapes a text for use as one query value or path segment: the unreserved characters
// of RFC 3986 (letters, digits, "-", ".", "_", "~") stay, every other byte is written
// as %XX (so UTF-8 letters become their encoded bytes).
std::string EscapeUriComponent(const std::string& text);

// The address without its query and fragment, for log lines: a query may carry the
// device's identifiers.
std::string WithoutQuery(const std::string& url);

}  // namespace platform
