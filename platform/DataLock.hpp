#pragma once
#include <string>

namespace platform {

// One game at a time on a data folder: two that both save would each write over what
// the other won. The lock is an flock on "runway-duel.lock" in the folder, held until
// the process ends; the kernel lets go of it when the process dies, however it dies, so
// a lock left by a killed game is simply taken. The file holds the holder's pid.
inline constexpr const char* kDataLockName = "runway-duel.lock";

enum class DataLockState {
    Held,         // this process holds the folder
    InUse,        // another process holds it: nothing there may be touched
    Unavailable,  // no lock can be had there (no such folder can be made, no file opened)
};

struct DataLock {
    DataLockState state = DataLockState::Unavailable;
    std::string message;  // names the folder; empty when Held
};

// Takes the lock of `folder`, creating the folder when it is missing. Taking it again in
// the same process is a no-op. Only the holder ever writes the file; a process that finds
// it held leaves it untouched.
DataLock LockDataFolder(const std::string& folder);

}  // namespace platform
