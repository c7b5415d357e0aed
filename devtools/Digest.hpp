#pragma once
#include <optional>
#include <string>
#include <string_view>

// SHA-256 of some bytes, as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

// One digest of a folder's regular files (below it too): each file's path relative to the
// folder, its size and its bytes, in path order, so a file renamed, added, removed or
// changed by one byte gives another digest. Nullopt (with the reason in `error`) when the
// folder or a file in it cannot be read, or it holds more than a content folder should.
std::optional<std::string> FolderDigest(const std::string& folder, std::string* error);
