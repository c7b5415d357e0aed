#include "platform/PreferenceStore.hpp"

#include <cmath>
#include <limits>

#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"

namespace platform {

namespace {

// Moves a file we cannot understand out of the way, so that the next save does not
// destroy what a person might still want to recover.
void SetAside(const std::string& path, const std::string& reason) {
    const std::string aside = path + ".unreadable";
    std::string error;
    if (RenameFile(path, aside, &error)) {
        LogError("preferences " + path + " are unreadable (" + reason + "); moved to " + aside +
                 ", starting empty");
    } else {
        LogError("preferences " + path + " are unreadable (" + reason + "), starting empty; " +
                 error);
    }
}

const Json* Section(const Json& root, const char* name, std::string* problem) {
    const auto it = root.find(name);
    if (it == root.end()) return nullptr;
    if (!it->is_object()) {
        *problem = std::string("member \"") + name + "\" is not an object";
        return nullptr;
    }
    return &*it;
}

void SkipEntry(const std::string& path, const char* section, const std::string& key) {
    LogWarning("preferences " + path + ": skipping " + section + " \"" + key +
               "\" of the wrong type");
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() {
    if (saveAtExit_ && dirty_) Save();
}

PreferenceStore& PreferenceStore::Global() {
    static PreferenceStore store;
    store.saveAtExit_ = true;
    return store;
}

const std::string& PreferenceStore::Path() {
    if (path_.empty()) path_ = PrefsPath();
    return path_;
}

void PreferenceStore::EnsureLoaded() {
    if (!loaded_) Load(Path());
}

bool PreferenceStore::Load(const std::string& path) {
    path_ = path;
    loaded_ = true;
    dirty_ = false;
    ints_.clear();
    floats_.clear();
    strings_.clear();
    if (!FileExists(path)) return true;

    std::string error;
    const auto text = ReadTextFile(path, &error);
    if (!text) {
        // An I/O failure, not bad content: leave the file where it is.
        LogError("preferences " + path + " could not be read, starting empty: " + error);
        return true;
    }
    auto root = ParseJson(*text, &error);
    if (!root || !root->is_object()) {
        SetAside(path, root ? std::string("not a JSON object") : error);
        return false;
    }
    std::string problem;
    const Json* ints = Section(*root, "int", &problem);
    const Json* floats = Section(*root, "float", &problem);
    const Json* strings = Section(*root, "string", &problem);
    if (!problem.empty()) {
        SetAside(path, problem);
        return false;
    }

    if (ints) {
        for (const auto& [key, value] : ints->items()) {
            if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max()) {
                ints_[key] = value.get<int>();
            } else {
                SkipEntry(path, "int", key);
            }
        }
    }
    if (floats) {
        for (const auto& [key, value] : floats->items()) {
            // Out of float range would be undefined behaviour to convert.
            if (value.is_number() &&
                std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
                floats_[key] = static_cast<float>(value.get<double>());
            } else {
                SkipEntry(path, "float", key);
            }
        }
    }
    if (strings) {
        for (const auto& [key, value] : strings->items()) {
            if (value.is_string()) {
                strings_[key] = value.get<std::string>();
            } else {
                SkipEntry(path, "string", key);
            }
        }
    }
    return true;
}

int PreferenceStore::GetInt(const std::string& key) {
    EnsureLoaded();
    const auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

float PreferenceStore::GetFloat(const std::string& key) {
    EnsureLoaded();
    const auto it = floats_.find(key);
    return it == floats_.end() ? 0.0f : it->second;
}

std::string PreferenceStore::GetString(const std::string& key) {
    EnsureLoaded();
    const auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    ints_[key] = value;
    dirty_ = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    floats_[key] = value;
    dirty_ = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    strings_[key] = value;
    dirty_ = true;
}

bool PreferenceStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    ints_.clear();
    floats_.clear();
    strings_.clear();
    dirty_ = true;
}

bool PreferenceStore::Save() {
    EnsureLoaded();
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : ints_) ints[key] = value;
    for (const auto& [key, value] : floats_) floats[key] = FloatToJson(value);
    for (const auto& [key, value] : strings_) strings[key] = value;
    Json root = Json::object();
    root["int"] = std::move(ints);
    root["float"] = std::move(floats);
    root["string"] = std::move(strings);

    std::string error;
    if (!WriteTextFileAtomic(Path(), DumpJson(root), &error)) {
        LogError("preferences not saved: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace platform
