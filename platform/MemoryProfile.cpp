/*
 * Keeps files as strings in one process-wide map under a mutex, in place of a folder on disk.
 * UseMemoryProfile empties the map and points the data root at it; DropMemoryProfile undoes both.
 * Holds tells whether a path belongs here; the other functions do not check that, so callers ask
 * it first.
 */
#include "platform/MemoryProfile.hpp"

#include <map>
#include <mutex>

#include "platform/DataPaths.hpp"

namespace platform {

namespace {

// The analytics check writes from a thread of its own: every access takes the lock.
struct Profile {
    std::mutex mutex;
    bool inUse = false;
    std::map<std::string, std::string> files;  // by lexically normal path
};

Profile& TheProfile() {
    // Never destroyed: a log line may be written while the process ends.
    static Profile* profile = new Profile;
    return *profile;
}

// Works on the text alone, without touching the disk: "a/./b" and "a/c/../b" both become "a/b", so
// they name one entry.
std::string Key(const std::filesystem::path& path) {
    return path.lexically_normal().string();
}

// The character after the root must be a slash: with a root of "/x", "/x" and "/x/save" are inside
// but "/xy" is not.
bool Inside(const std::string& key) {
    const std::string_view root = kMemoryProfileRoot;
    return key.size() >= root.size() && key.compare(0, root.size(), root) == 0 &&
           (key.size() == root.size() || key[root.size()] == '/');
}

}  // namespace

void UseMemoryProfile() {
    Profile& profile = TheProfile();
    {
        std::lock_guard<std::mutex> lock(profile.mutex);
        profile.inUse = true;
        profile.files.clear();
    }
    // Called with the lock released, since the mutex is not recursive.
    SetDataRoot(kMemoryProfileRoot);
}

void DropMemoryProfile() {
    Profile& profile = TheProfile();
    bool wasInUse = false;
    {
        std::lock_guard<std::mutex> lock(profile.mutex);
        wasInUse = profile.inUse;
        profile.inUse = false;
        profile.files.clear();
    }
    // Without a profile in use, the data root is left as it was.
    if (wasInUse) SetDataRoot("");
}

namespace memory_profile {

bool Holds(const std::filesystem::path& path) {
    Profile& profile = TheProfile();
    std::lock_guard<std::mutex> lock(profile.mutex);
    return profile.inUse && Inside(Key(path));
}

// Returns a copy, as the entry may change once the lock is gone; an empty file gives an empty
// string, not nullopt.
std::optional<std::string> Read(const std::filesystem::path& path) {
    Profile& profile = TheProfile();
    std::lock_guard<std::mutex> lock(profile.mutex);
    const auto it = profile.files.find(Key(path));
    if (it == profile.files.end()) return std::nullopt;
    return it->second;
}

void Write(const std::filesystem::path& path, std::string_view text) {
    Profile& profile = TheProfile();
    std::lock_guard<std::mutex> lock(profile.mutex);
    profile.files[Key(path)] = std::string(text);
}

void Append(const std::filesystem::path& path, std::string_view text) {
    Profile& profile = TheProfile();
    std::lock_guard<std::mutex> lock(profile.mutex);
    profile.files[Key(path)] += text;
}

bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    Profile& profile = TheProfile();
    std::lock_guard<std::mutex> lock(profile.mutex);
    const auto it = profile.files.find(Key(from));
    // Never overwrites: an existing target refuses the move, and so does renaming a file to
    // itself.
    if (it == profile.files.end() || profile.files.count(Key(to))) return false;
    // The text is taken out before erase destroys the entry.
    std::string text = std::move(it->second);
    profile.files.erase(it);
    profile.files[Key(to)] = std::move(text);
    return true;
}

std::size_t Bytes() {
    Profile& profile = TheProfile();
    std::lock_guard<std::mutex> lock(profile.mutex);
    std::size_t bytes = 0;
    for (const auto& [path, text] : profile.files) bytes += text.size();
    return bytes;
}

}  // namespace memory_profile

}  // namespace platform
