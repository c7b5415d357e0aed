#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.hpp"

// Runs `body` where file modes are honoured and returns what it returned: as root, in a
// child that has become an ordinary user, because root reads every file whatever its
// mode. The folder and everything in it are handed to that user first.
inline bool WithoutRoot(const std::filesystem::path& folder, const std::function<bool()>& body) {
    if (geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
    if (chown(folder.c_str(), kNobody, kNobody) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives a file its mode back once a test is done with it: the file itself, never what a
// symlink the code under test left in its place points at (as root, /dev/null say).
inline bool RestoreMode(const std::filesystem::path& path, mode_t mode) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && chmod(path.c_str(), mode) == 0;
}

// The bytes of every copy of `name` kept aside in `folder`, sorted.
inline std::vector<std::string> KeptCopies(const std::filesystem::path& folder,
                                           const std::string& name) {
    std::vector<std::string> bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(name + ".unreadable-", 0) == 0)
            bytes.push_back(platform::ReadTextFile(entry.path()).value_or("<unreadable>"));
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}
