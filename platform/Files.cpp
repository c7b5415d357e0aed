#include "platform/Files.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string Describe(const char* what, const fs::path& path, const std::string& reason) {
    return std::string(what) + " " + path.string() + ": " + reason;
}

// Unique among threads and processes writing into the same folder.
fs::path TemporaryPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = path;
    temp += ".tmp." + std::to_string(static_cast<long>(getpid())) + "." +
            std::to_string(counter.fetch_add(1));
    return temp;
}

// Makes the rename itself durable; best effort, some file systems refuse it.
void SyncDirectory(const fs::path& folder) {
    std::FILE* dir = std::fopen(folder.empty() ? "." : folder.c_str(), "r");
    if (!dir) return;
    fsync(fileno(dir));
    std::fclose(dir);
}

}  // namespace

std::optional<std::string> ReadTextFile(const fs::path& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        SetError(error, Describe("cannot open", path, std::strerror(errno)));
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
        // Opening a folder succeeds on Linux; reading it fails here.
        SetError(error, Describe("cannot read", path, std::strerror(readErrno)));
        return std::nullopt;
    }
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

bool WriteTextFileAtomic(const fs::path& path, std::string_view text, std::string* error) {
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !EnsureDirectory(folder, error)) return false;

    const fs::path temp = TemporaryPathFor(path);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        SetError(error, Describe("cannot create", temp, std::strerror(errno)));
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = ok && std::fflush(file) == 0;
    ok = ok && fsync(fileno(file)) == 0;
    int writeErrno = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        writeErrno = errno;
    }
    if (!ok) {
        SetError(error, Describe("cannot write", temp, std::strerror(writeErrno)));
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }

    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        SetError(error, Describe("cannot replace", path, ec.message()));
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    SyncDirectory(folder);
    return true;
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool RenameFile(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        SetError(error,
                 "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool EnsureDirectory(const fs::path& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code probe;
    if (fs::is_directory(path, probe)) return true;
    SetError(error, Describe("cannot create folder", path,
                             ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

}  // namespace platform
