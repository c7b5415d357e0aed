#include "platform/PreferenceStore.hpp"

#include <cmath>
#include <limits>

#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"

namespace platform {

namespace {

// Ours hold a few dozen keys; anything near this size is not a preference file.
constexpr std::size_t kMaxPrefsBytes = std::size_t{1} << 20;

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// Moves a file we cannot understand out of the way under a name of its own, so that the
// next save destroys nothing a person might still want to recover. False when it stays
// where it is.
bool SetAside(const std::string& path, const std::string& reason) {
    std::string error;
    if (const auto aside = KeepAside(path, &error)) {
        LogError("preferences " + path + " are unreadable (" + reason + "); kept as " + *aside +
                 ", starting empty");
        return true;
    }
    LogError("preferences " + path + " are unreadable (" + reason +
             "), starting empty and leaving the file as it is; " + error);
    return false;
}

bool IsSection(const std::string& name) {
    return name == kInt || name == kFloat || name == kString;
}

// What makes parsed JSON no preference file: empty when it is one.
std::string ShapeProblem(const Json& root) {
    if (!root.is_object()) return "not a JSON object";
    for (const char* name : {kInt, kFloat, kString}) {
        const auto it = root.find(name);
        if (it != root.end() && !it->is_object())
            return std::string("member \"") + name + "\" is not an object";
    }
    return {};
}

// The entry reads as missing from then on, while Save still writes its text back: "a":"x" among
// the ints gives 0 from GetInt("a") and stays in the file.
void KeepEntry(const std::string& path, const char* section, const std::string& key,
               const Json& value, std::map<std::string, std::string>& kept) {
    LogWarning("preferences " + path + ": " + section + " \"" + key +
               "\" has the wrong type; kept as it is");
    kept[key] = DumpJson(value);
}

// The parser's kind of number counts, not only the value: 3 passes, while 3.0 is a float and
// 2147483648 is past the range, so both are kept unread.
bool FitsInt(const Json& value) {
    return value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

// Out of float range would be undefined behaviour to convert.
bool FitsFloat(const Json& value) {
    return value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// One kind's values in key order, the kept entries among them: both maps are in key
// order already, so they are merged as they stand.
template <typename T, typename ToJson>
Json SectionJson(const std::map<std::string, T>& values,
                 const std::map<std::string, std::string>& kept, ToJson toJson) {
    Json section = Json::object();
    // Appending to the underlying vector skips the linear key search that ordered_json does on an
    // insert by name. It relies on the merge below not giving the same key twice.
    auto& members = section.get_ref<Json::object_t&>();
    members.reserve(values.size() + kept.size());
    auto k = kept.begin();
    for (const auto& [key, value] : values) {
        // With values {a, c} and kept {b, c}, a goes first, then b is written ahead of c, and the
        // kept c is skipped: the result is a, b, c.
        for (; k != kept.end() && k->first < key; ++k)
            members.emplace_back(k->first, Json::parse(k->second));
        if (k != kept.end() && k->first == key) ++k;  // the game's value replaces it
        members.emplace_back(key, toJson(value));
    }
    for (; k != kept.end(); ++k) members.emplace_back(k->first, Json::parse(k->second));
    return section;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() = default;

// Never destroyed, and it saves nothing on its own as the process ends: by then the
// objects a save goes through may be gone. The game saves it at every save point and as
// it exits.
PreferenceStore& PreferenceStore::Global() {
    static PreferenceStore* store = new PreferenceStore;
    return *store;
}

const std::string& PreferenceStore::Path() {
    if (path_.empty()) path_ = PrefsPath();
    return path_;
}

void PreferenceStore::ClearValues() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
    keptInts_.clear();
    keptFloats_.clear();
    keptStrings_.clear();
    keptMembers_.clear();
}

void PreferenceStore::Reset() {
    path_.clear();
    loaded_ = false;
    ClearValues();
    unreadablePath_.clear();
    refusalLogged_ = false;
}

void PreferenceStore::EnsureLoaded() {
    if (!loaded_) Load(Path());
}

std::string PreferenceStore::FileProblem(const std::string& path) {
    const JsonFile file = ReadJsonFile(path, kMaxPrefsBytes);
    if (file.status != JsonFileStatus::Ok)
        return file.error.empty() ? path + " could not be read" : file.error;
    const std::string problem = ShapeProblem(file.value);
    return problem.empty() ? problem : path + ": " + problem;
}

bool PreferenceStore::Load(const std::string& path) {
    if (path != path_) {
        unreadablePath_.clear();
        refusalLogged_ = false;
    }
    path_ = path;
    loaded_ = true;
    ClearValues();
    RemoveStaleTemporaries(path);

    JsonFile file = ReadJsonFile(path, kMaxPrefsBytes);
    switch (file.status) {
        case JsonFileStatus::Ok:
            break;
        case JsonFileStatus::Missing:
            return true;
        case JsonFileStatus::Unreadable:
            unreadablePath_ = path;
            LogError("preferences " + path + " could not be read (" + file.error +
                     "); starting empty and leaving the file as it is");
            return false;
        case JsonFileStatus::Invalid:
            if (!SetAside(path, file.error)) unreadablePath_ = path;
            return false;
    }
    const Json& root = file.value;
    if (const std::string problem = ShapeProblem(root); !problem.empty()) {
        if (!SetAside(path, problem)) unreadablePath_ = path;
        return false;
    }

    for (const auto& [name, section] : root.items()) {
        if (!IsSection(name)) {
            keptMembers_.emplace_back(name, DumpJson(section));
            continue;
        }
        for (const auto& [key, value] : section.items()) {
            if (name == kInt) {
                if (FitsInt(value)) {
                    ints_[key] = value.get<int>();
                } else {
                    KeepEntry(path, kInt, key, value, keptInts_);
                }
            } else if (name == kFloat) {
                if (FitsFloat(value)) {
                    floats_[key] = static_cast<float>(value.get<double>());
                } else {
                    KeepEntry(path, kFloat, key, value, keptFloats_);
                }
            } else if (value.is_string()) {
                strings_[key] = value.get<std::string>();
            } else {
                KeepEntry(path, kString, key, value, keptStrings_);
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
    keptInts_.erase(key);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    floats_[key] = value;
    keptFloats_.erase(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    strings_[key] = value;
    keptStrings_.erase(key);
}

bool PreferenceStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    ClearValues();
}

bool PreferenceStore::Save() {
    EnsureLoaded();
    if (!unreadablePath_.empty() && unreadablePath_ == Path()) {
        const std::string message = "preferences not saved: " + Path() +
                                    " could not be read at start and is left as it was";
        if (!refusalLogged_) LogError(message);
        refusalLogged_ = true;
        NoteWriteFailure(message);
        return false;
    }
    Json root = Json::object();
    root[kInt] = SectionJson(ints_, keptInts_, [](int v) { return Json(v); });
    root[kFloat] = SectionJson(floats_, keptFloats_, FloatToJson);
    root[kString] =
        SectionJson(strings_, keptStrings_, [](const std::string& v) { return Json(v); });
    // Each kept member's name is one of the file's, never a section's: appended, not
    // looked up (a lookup walks every member, and a file may hold thousands).
    auto& members = root.get_ref<Json::object_t&>();
    for (const auto& [name, text] : keptMembers_) members.emplace_back(name, Json::parse(text));

    std::string error;
    if (!WriteTextFileAtomic(Path(), DumpJson(root), &error)) {
        LogError("preferences not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace platform
