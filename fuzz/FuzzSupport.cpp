/*
 * Gives fuzz targets a private data folder, checks that abort the process, and byte-exact file
 * helpers. Setup builds the one scratch folder through Folder() and hands its path to the platform
 * layer as the data root; Scratch and ClearScratch work on that same folder afterwards. Failed
 * checks here and in the targets end in Require, and RequireAcceptedJson builds on it with
 * JsonNesting's own bracket count.
 */
#include "fuzz/FuzzSupport.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/DataPaths.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"

namespace fuzz {

namespace {

// Removed at exit, so a long run does not leave folders behind in /tmp.
class ScratchFolder {
  public:
    ScratchFolder() {
        // Memory, where it can be: every save syncs the disk, and a fuzzer saves often.
        std::error_code error;
        // The overload with an error code answers false where /dev/shm is absent instead of
        // throwing, so the temp folder is taken.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "rd-fuzz-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the pattern must be writable and holds the
        // real folder name afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("rd-fuzz: no scratch folder");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

ScratchFolder& Folder() {
    static ScratchFolder folder;
    return folder;
}

}  // namespace

void Setup() {
    // The static's initialiser runs on the first call only, which makes Setup cheap to repeat for
    // each input.
    static const bool done = [] {
        platform::SetLogSink([](platform::LogLevel, std::string_view) {});
        platform::SetDataRoot(Folder().Path().string());
        return true;
    }();
    (void)done;
}

const std::filesystem::path& Scratch() {
    return Folder().Path();
}

// Removes the entries but keeps the folder itself, since the data root set in Setup still points
// at it.
void ClearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view()
                     : std::string_view(reinterpret_cast<const char*>(data), size);
}

void Require(bool condition, std::string_view promise) {
    if (condition) return;
    std::fprintf(stderr, "rd-fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()),
                 promise.data());
    std::abort();
}

int JsonNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // In "a\"]" the backslash marks the next quote as escaped, so the string stays open
            // and the bracket is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The peak is kept, not the total: [[1],[2]] gives 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

void RequireAcceptedJson(std::string_view acceptedText) {
    Require(acceptedText.find('\0') == std::string_view::npos,
            "text with a NUL byte is refused, not read up to it");
    Require(JsonNesting(acceptedText) <= platform::kMaxJsonDepth,
            "text nested deeper than the JSON depth limit is refused");
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file gives an empty string instead, so the two cases differ.
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Plant(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors the buffer would hide; a failed open is caught here too.
    Require(static_cast<bool>(out.flush()), "the input can be planted");
}

}  // namespace fuzz
