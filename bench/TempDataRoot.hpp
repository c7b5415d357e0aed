#pragma once
// A fresh data folder for one benchmark's game, removed afterwards, so a run never
// writes preferences or saves into the user's own profile.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/DataPaths.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/analytics/JsonLines.hpp"

namespace bench_support {

class TempDataRoot {
  public:
    explicit TempDataRoot(const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
        std::string pattern = (under / "runway-duel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        platform::SetDataRoot(path_);
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
    }
    ~TempDataRoot() {
        // Reloaded so that nothing unsaved is flushed into the removed folder at exit.
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
        platform::SetDataRoot("");
        // The analytics logs stay open between lines: removed with the folder, not later.
        platform::JsonLines::CloseAll();
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace bench_support
