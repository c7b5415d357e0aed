// The preference file, loaded by the store and read by the progress store, then saved
// and loaded again: nothing the file held in a form the store keeps may change on the
// way.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "fuzz/ProgressScene.hpp"
#include "game/data/DataManager.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Json.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

using platform::Json;

// Every entry of the input that the store keeps as it is must read back the same after
// a save and a fresh load.
void RequireKept(const Json& input, platform::PreferenceStore& store) {
    if (const auto ints = input.find("int"); ints != input.end() && ints->is_object()) {
        for (const auto& [key, value] : ints->items()) {
            if (!value.is_number_integer() || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max())
                continue;
            fuzz::Require(store.GetInt(key) == value.get<int>(), "an int entry is kept");
        }
    }
    if (const auto floats = input.find("float"); floats != input.end() && floats->is_object()) {
        for (const auto& [key, value] : floats->items()) {
            if (!value.is_number() ||
                !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()))
                continue;
            fuzz::Require(store.GetFloat(key) == static_cast<float>(value.get<double>()),
                          "a float entry is kept");
        }
    }
    if (const auto strings = input.find("string"); strings != input.end() && strings->is_object()) {
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) continue;
            fuzz::Require(store.GetString(key) == value.get<std::string>(),
                          "a string entry is kept");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    fuzz::ClearScratch();
    const std::string path = platform::PrefsPath();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::Plant(path, text);

    auto& store = platform::PreferenceStore::Global();
    const bool readable = store.Load(path);
    {
        // The progress store reads its counters and amounts from what was loaded.
        fuzz::ProgressScene scene;
        scene.data->Load();
    }
    if (!store.Save()) {
        // Not saving is fine (a file it could not read stays as it was); losing it is not.
        store.Load(path);
        return 0;
    }
    const std::string first = fuzz::Slurp(path);
    store.Load(path);
    const auto input = platform::ParseJson(text);
    if (readable && input && input->is_object()) RequireKept(*input, store);
    fuzz::Require(store.Save(), "a file the store wrote saves again");
    fuzz::Require(fuzz::Slurp(path) == first,
                  "load and save of the store's own file change nothing");
    // Nothing pending, so the save at exit leaves the scratch folder alone.
    store.Load(path);
    return 0;
}
