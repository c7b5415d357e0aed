#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares. A target runs millions of inputs in one process, so the
// log goes nowhere and each input starts from an empty scratch data folder.
namespace fuzz {

// Once per process: silences the log and points the data root at a scratch folder of
// our own, removed when the process ends. Call it first in every input.
void Setup();

// The scratch data root; ClearScratch empties it for the next input.
const std::filesystem::path& Scratch();
void ClearScratch();

// The input as text, byte for byte.
std::string_view Text(const std::uint8_t* data, std::size_t size);

// A reader broke one of its own promises: says which, then aborts so that the fuzzer
// keeps the input as a finding.
void Require(bool condition, std::string_view promise);

// How deep the text's arrays and objects nest (brackets in strings do not count), read
// on its own terms rather than by the JSON reader under test.
int JsonNesting(std::string_view text);
// For a text a JSON reader took: it is JSON as a whole (no NUL byte, which JSON has no
// place for, cutting it short) and nests no deeper than platform::kMaxJsonDepth.
void RequireAcceptedJson(std::string_view acceptedText);

// The bytes of a file; "<missing>" when there is none.
std::string Slurp(const std::filesystem::path& path);
// Puts the input where the reader looks, byte for byte, as a damaged disk might.
void Plant(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fuzz
