#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A profile nobody keeps: the data folder of the balance report's runs, thousands of
// throwaway profiles that need no disk, let alone its syncs. While one is in use, every
// file under its root (the preferences, the save file, the analytics logs, the device id,
// the settings cache, the folder lock) lives in this process's memory only: the functions
// of Files.hpp, the analytics logs and the folder lock read and write it there, and
// nothing under it reaches the disk. The root lies below /dev/null, where no file can
// ever be made, so a write that went round this would fail, never land somewhere.
// Normal runs never turn it on.
inline constexpr const char* kMemoryProfileRoot = "/dev/null/runway-duel-profile";

// Points the data root at a fresh, empty memory profile, for the rest of the process or
// until DropMemoryProfile (which ResetProcessState calls).
void UseMemoryProfile();
// Off again, its files forgotten; the data root goes back to the default rule.
void DropMemoryProfile();

namespace memory_profile {

// True for a path inside the memory profile's root while one is in use.
bool Holds(const std::filesystem::path& path);
// The file's bytes; nullopt when there is none.
std::optional<std::string> Read(const std::filesystem::path& path);
void Write(const std::filesystem::path& path, std::string_view text);
void Append(const std::filesystem::path& path, std::string_view text);
// Moves a file to a name that is free; false when `from` is missing or `to` is taken.
bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
// The bytes held in all, for a test or a run that wants to know.
std::size_t Bytes();

}  // namespace memory_profile

}  // namespace platform
