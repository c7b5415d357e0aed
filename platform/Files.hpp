#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file text I/O. Paths are UTF-8 on every platform we build for. Every function
// reports a failure through its result and, when `error` is given, a message naming the
// path; none of them throws.

// The file's bytes as UTF-8 text, with a leading byte order mark removed.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        std::string* error = nullptr);

// Writes a temporary file beside `path`, flushes it to the disk, then renames it over
// `path`, so a crash leaves either the old or the new file and never half of one.
// Missing parent folders are created. On failure the old file is untouched and the
// temporary file is gone.
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr);

// True for an existing regular file (a folder of that name does not count).
bool FileExists(const std::filesystem::path& path);

// Replaces `to` when it exists.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error = nullptr);

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace platform
