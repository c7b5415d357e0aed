// The preference file, loaded by the store and read by the progress store, then saved
// and loaded again: nothing the file held may be dropped or changed on the way.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "fuzz/ProgressScene.hpp"
#include "game/data/DataManager.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

using platform::Json;

bool IsInt(const Json& v) {
    return v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
}

bool IsFloat(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Every member of the loaded file is in the saved one: values the store reads as they
// read, everything else as it was written.
void RequireNothingDropped(const Json& input, const Json& saved) {
    for (const auto& [member, value] : input.items()) {
        const bool section = member == "int" || member == "float" || member == "string";
        fuzz::Require(saved.contains(member), "every member is written back");
        if (!section) {
            fuzz::Require(saved.at(member) == value, "a member the store does not know is kept");
            continue;
        }
        for (const auto& [key, entry] : value.items()) {
            const Json& out = saved.at(member);
            fuzz::Require(out.contains(key), "every entry is written back");
            if (member == "float" && IsFloat(entry)) {
                fuzz::Require(
                    out.at(key).is_number() && static_cast<float>(out.at(key).get<double>()) ==
                                                   static_cast<float>(entry.get<double>()),
                    "a float entry is kept");
            } else if (member == "int" && IsInt(entry)) {
                fuzz::Require(out.at(key) == entry, "an int entry is kept");
            } else {
                fuzz::Require(out.at(key) == entry, "an entry of another type is kept as it was");
            }
        }
    }
}

bool KeptAside() {
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Scratch()))
        if (entry.path().filename().string().find(".unreadable") != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    fuzz::ClearScratch();
    const std::string path = platform::PrefsPath();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::Plant(path, text);

    auto& store = platform::PreferenceStore::Global();
    const bool accepted = store.Load(path) && platform::FileExists(path) && !KeptAside();
    {
        // The progress store reads its counters and amounts from what was loaded.
        fuzz::ProgressScene scene;
        scene.data->Load();
    }
    if (!store.Save()) {
        // Refusing to save is fine (a file it could not read stays as it was).
        fuzz::Require(fuzz::Slurp(path) == text || KeptAside(), "a refused save leaves the file");
        store.Load(path);
        return 0;
    }
    const std::string first = fuzz::Slurp(path);
    const auto saved = platform::ParseJson(first);
    fuzz::Require(saved && saved->is_object(), "the store writes a JSON object");
    if (accepted) {
        const auto input = platform::ParseJson(text);
        fuzz::Require(input && input->is_object(), "an accepted file is a JSON object");
        fuzz::RequireAcceptedJson(text);
        RequireNothingDropped(*input, *saved);
    }
    fuzz::Require(store.Load(path), "the store reads its own file");
    fuzz::Require(store.Save(), "a file the store wrote saves again");
    fuzz::Require(fuzz::Slurp(path) == first,
                  "load and save of the store's own file change nothing");
    // Nothing pending, so the save at exit leaves the scratch folder alone.
    store.Load(path);
    return 0;
}
