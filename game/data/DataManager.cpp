/*
 * Moves the player's progress between memory and two stores: scalars go through the preference
 * store, the unlock lists through a JSON file that ParseSave checks. Start loads first and then
 * asks for remote settings, whose answer touches only pacing fields. A file that was read but does
 * not parse is moved aside; one that cannot be read, or cannot be moved, sets saveFileUnreadable_,
 * and SaveByJSON then refuses to write as long as this store lives. Some of the state belongs to
 * other singletons: reading or writing the file needs a ClothManager, while LevelManager may be
 * absent.
 */
#include "game/data/DataManager.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Scene.hpp"
#include "game/data/Counter.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

using platform::Json;

constexpr int kRankWhenNone = 120000;

// A full wardrobe is a few kilobytes; anything near this is not our save file.
constexpr std::size_t kMaxSaveBytes = std::size_t{1} << 20;

// Throws instead of returning null, so a scene set up without the wardrobe fails at once and no
// save file with empty lists gets written.
ClothManager& RequireCloth() {
    if (!ClothManager::instance)
        throw std::runtime_error("DataManager: the scene has no ClothManager for the save file");
    return *ClothManager::instance;
}

// A member present with the wrong type makes the whole file unreadable: applying half of
// a file we do not understand could mix two players' progress.
bool ReadStrings(const Json& root, const char* name, std::optional<std::vector<std::string>>& out,
                 std::string& problem) {
    // An absent or null member is a success that leaves `out` empty, which LoadByJSON takes as
    // "keep the current value". `out` is assigned only after the last entry has passed, so a bad
    // third entry does not leave the first two behind.
    const auto it = root.find(name);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) {
        problem = std::string("member \"") + name + "\" is not an array";
        return false;
    }
    std::vector<std::string> list;
    for (const auto& entry : *it) {
        if (!entry.is_string()) {
            problem = std::string("member \"") + name + "\" holds a value that is not a string";
            return false;
        }
        list.push_back(entry.get<std::string>());
    }
    out = std::move(list);
    return true;
}

bool ReadFloats(const Json& root, const char* name, std::optional<std::vector<float>>& out,
                std::string& problem) {
    const auto it = root.find(name);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) {
        problem = std::string("member \"") + name + "\" is not an array";
        return false;
    }
    std::vector<float> list;
    for (const auto& entry : *it) {
        // The range is checked on the double, before the cast: 1e39 is above the largest float
        // (about 3.4e38), and converting it would be undefined behaviour.
        if (!entry.is_number() ||
            std::abs(entry.get<double>()) > std::numeric_limits<float>::max()) {
            problem = std::string("member \"") + name + "\" holds a value that is not a number";
            return false;
        }
        list.push_back(static_cast<float>(entry.get<double>()));
    }
    out = std::move(list);
    return true;
}

bool ReadInt(const Json& root, const char* name, std::optional<int>& out, std::string& problem) {
    const auto it = root.find(name);
    if (it == root.end() || it->is_null()) return true;
    // Checked before get<int> narrows the number: 2147483648 is one past the largest int and fails
    // the parse instead of turning into some other value.
    if (!it->is_number_integer() || *it < std::numeric_limits<int>::min() ||
        *it > std::numeric_limits<int>::max()) {
        problem = std::string("member \"") + name + "\" is not an integer";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadFlags(const Json& root, const char* name, std::optional<std::map<std::string, bool>>& out,
               std::string& problem) {
    const auto it = root.find(name);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_object()) {
        problem = std::string("member \"") + name + "\" is not an object";
        return false;
    }
    std::map<std::string, bool> flags;
    for (const auto& [key, value] : it->items()) {
        if (!value.is_boolean()) {
            problem = std::string("member \"") + name + "\" holds a value that is not a boolean";
            return false;
        }
        flags[key] = value.get<bool>();
    }
    out = std::move(flags);
    return true;
}

std::optional<Save> ParseSave(const Json& root, std::string& problem) {
    if (!root.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    Save record = DataManager::CreateSave();
    // The chain stops at the first bad member, so `problem` names that one alone and the partly
    // filled record is dropped.
    if (!ReadStrings(root, "主题框", record.主题框, problem) ||
        !ReadStrings(root, "部件", record.部件, problem) ||
        !ReadInt(root, "解锁序号", record.解锁序号, problem) ||
        !ReadFloats(root, "解锁进度", record.解锁进度, problem) ||
        !ReadFlags(root, "红色", record.红色, problem))
        return std::nullopt;
    return record;
}

// Currencies are never negative and a stored infinity is no amount: either reads as 0.
float StoredAmount(platform::PreferenceStore& prefs, const std::string& key) {
    // NaN and both infinities fail isfinite and -5 fails the second test, so all of them come back
    // as 0. The store keeps its bad value until the next Save.
    const float value = prefs.GetFloat(key);
    if (std::isfinite(value) && value >= 0) return value;
    platform::LogWarning("preference \"" + key + "\" holds " + std::to_string(value) +
                         ", which no amount can be; read as 0");
    return 0;
}

// No save file yet: one untouched entry per picture when the authored list is short.
void PadFirstLaunch(ClothManager& cloth) {
    if (cloth.解锁进度.size() < cloth.服装.size())
        cloth.解锁进度.insert(cloth.解锁进度.end(), cloth.服装.size(), 0.0f);
}

// Keeps the unreadable file under a name of its own for whoever wants to recover it, and
// out of the way of the next save. False when it stays where it is.
bool SetAside(const std::string& path, const std::string& reason) {
    std::string error;
    if (const auto aside = platform::KeepAside(path, &error)) {
        platform::LogError("save file " + path + " is unreadable (" + reason + "); kept as " +
                           *aside + ", unlock lists keep their authored content");
        return true;
    }
    platform::LogError("save file " + path + " is unreadable (" + reason +
                       ") and could not be moved aside, so it is left as it is: " + error);
    return false;
}

}  // namespace

// ClothManager::instance must be set by now, or Load throws and the fetch is never sent.
void DataManager::Start() {
    Load();
    UpdateRemoteSettings();
}

::Save DataManager::CreateSave() {
    return ::Save{};
}

std::string DataManager::SaveFileProblem(const std::string& path) {
    const platform::JsonFile file = platform::ReadJsonFile(path, kMaxSaveBytes);
    // An empty result means a good file, so a failed read without a text of its own still needs a
    // message. A missing file is a problem here, while LoadByJSON can take it as a first launch.
    if (file.status != platform::JsonFileStatus::Ok)
        return file.error.empty() ? path + " could not be read" : file.error;
    std::string problem;
    if (!ParseSave(file.value, problem)) return path + ": " + problem;
    return {};
}

void DataManager::Load() {
    auto& prefs = platform::PreferenceStore::Global();
    奖杯 = StoredAmount(prefs, "奖杯");
    钻石 = StoredAmount(prefs, "钻石");
    排名 = prefs.GetInt("排名");

    LevelStart = StoredCount(prefs, "1");
    LevelPlay = StoredCount(prefs, "2");
    Level_Archieved_1 = prefs.GetInt("11");
    Level_Archieved_2 = prefs.GetInt("12");
    Level_Archieved_3 = prefs.GetInt("13");
    Level_Archieved_4 = prefs.GetInt("14");
    Level_Archieved_5 = prefs.GetInt("15");
    Level_Archieved_10 = prefs.GetInt("16");
    ShowAdInt_5 = prefs.GetInt("17");
    ShowAdInt_7 = prefs.GetInt("18");
    ShowAdInt_10 = prefs.GetInt("19");
    ShowAdRv_2 = prefs.GetInt("20");
    ShowIntCount = StoredCount(prefs, "sic");

    if (排名 == 0) 排名 = kRankWhenNone;

    // The level director gets its own copy and changes that one. With 7 loaded and the director
    // moved on to 8, Save writes 8 while this field still says 7.
    level = StoredCount(prefs, "Level");
    if (LevelManager::instance) LevelManager::instance->level = level;

    playerName = prefs.GetString("名字");
    if (playerName.empty()) playerName = kDefaultName;

    LoadByJSON();
}

// Takes the file's record whole or not at all: the early returns leave the unlock lists as they
// were, apart from first-launch padding. The wardrobe is looked up first, so a scene without one
// throws before the file is touched.
void DataManager::LoadByJSON() {
    ClothManager& cloth = RequireCloth();
    const std::string path = platform::SaveFilePath();
    platform::RemoveStaleTemporaries(path);
    const platform::JsonFile file = platform::ReadJsonFile(path, kMaxSaveBytes);
    if (file.status == platform::JsonFileStatus::Missing) {
        // Gone because this run kept it aside: still no first launch.
        if (!saveFileSetAside_) PadFirstLaunch(cloth);
        return;
    }
    // The content is unknown and may be good, so the file is neither moved nor replaced. The flag
    // is never cleared: even if a later load succeeds, SaveByJSON still refuses.
    if (file.status == platform::JsonFileStatus::Unreadable) {
        if (saveFileUnreadable_) return;  // said once per run is enough
        saveFileUnreadable_ = true;
        platform::LogError(
            "save file " + path + " could not be read (" + file.error +
            "); unlock lists keep their authored content, the file is left as it is");
        return;
    }
    std::string problem = file.error;
    std::optional<::Save> record;
    if (file.status == platform::JsonFileStatus::Ok) record = ParseSave(file.value, problem);
    if (!record) {
        // Remembered because, once the file is moved, a second load finds it Missing and would
        // otherwise pad the lists as on a first launch.
        saveFileSetAside_ = true;
        // What cannot be moved out of the way must not be written over either.
        if (!SetAside(path, problem)) saveFileUnreadable_ = true;
        return;
    }

    // Only members present in the file replace anything. The loop at the end tops up a short
    // progress list: 3 entries for 5 pictures gain two zeros, and a longer list keeps its extra
    // entries.
    if (record->主题框) 主题框 = *record->主题框;
    if (record->部件) 部件 = *record->部件;
    if (record->红色) cloth.红色 = *record->红色;
    if (record->解锁序号) cloth.当前解锁服装序号 = *record->解锁序号;
    if (record->解锁进度) cloth.SetProgress(*record->解锁进度);
    while (cloth.解锁进度.size() < cloth.服装.size()) cloth.解锁进度.push_back(0.0f);
}

void DataManager::Save() {
    // The preferences and the save file share the data folder: one sync of it for both.
    platform::FolderSyncBatch syncOnce;
    auto& prefs = platform::PreferenceStore::Global();
    // Each key must match the one Load reads into the same field; under a changed key, the values
    // players have already stored would no longer be found.
    prefs.SetFloat("奖杯", 奖杯);
    prefs.SetFloat("钻石", 钻石);
    prefs.SetInt("排名", 排名);
    prefs.SetInt("Level", LevelManager::instance ? LevelManager::instance->level : level);
    prefs.SetString("名字", playerName);

    prefs.SetInt("1", LevelStart);
    prefs.SetInt("2", LevelPlay);
    prefs.SetInt("11", Level_Archieved_1);
    prefs.SetInt("12", Level_Archieved_2);
    prefs.SetInt("13", Level_Archieved_3);
    prefs.SetInt("14", Level_Archieved_4);
    prefs.SetInt("15", Level_Archieved_5);
    prefs.SetInt("16", Level_Archieved_10);
    prefs.SetInt("17", ShowAdInt_5);
    prefs.SetInt("sic", ShowIntCount);
    prefs.SetInt("18", ShowAdInt_7);
    prefs.SetInt("19", ShowAdInt_10);
    prefs.SetInt("20", ShowAdRv_2);
    // Comes before the save file, so the scalars are handed over even when SaveByJSON refuses or
    // throws.
    prefs.Save();

    SaveByJSON();
}

// Rewrites the whole file from memory without merging, so members this code does not know are gone
// after a save.
void DataManager::SaveByJSON() {
    const std::string path = platform::SaveFilePath();
    if (saveFileUnreadable_) {
        const std::string message = "save file " + path +
                                    " not written: it could not be read at start and is left "
                                    "as it was";
        platform::LogError(message);
        platform::NoteWriteFailure(message);
        return;
    }
    const ClothManager& cloth = RequireCloth();
    ::Save record = CreateSave();
    // All five members are set, so the dereferences below have a value. An empty 部件 is written as
    // an empty array, not left out, and the next load then empties the field instead of keeping
    // its authored content.
    record.主题框 = 主题框;
    record.部件 = 部件;
    record.解锁序号 = cloth.当前解锁服装序号;
    record.解锁进度 = cloth.解锁进度;
    record.红色 = cloth.红色;

    Json progress = Json::array();
    for (float p : *record.解锁进度) progress.push_back(platform::FloatToJson(p));
    Json markers = Json::object();
    for (const auto& [theme, flag] : *record.红色) markers[theme] = flag;

    Json root = Json::object();
    root["主题框"] = *record.主题框;
    root["部件"] = *record.部件;
    root["解锁序号"] = *record.解锁序号;
    root["解锁进度"] = std::move(progress);
    root["红色"] = std::move(markers);

    std::string error;
    // A failed write is logged, not thrown; the values stay in memory for the next Save.
    if (!platform::WriteTextFileAtomic(path, platform::DumpJson(root), &error))
        platform::LogError("save file " + path + " not written: " + error);
}

// A key without an underscore is compared whole, since find gives npos and substr then takes the
// full text: "街头_衣物" and "街头" both count for "街头". Duplicates count each time.
int DataManager::returnCount(const std::string& s) const {
    int count = 0;
    for (const auto& key : 部件)
        if (key.substr(0, key.find('_')) == s) ++count;
    return count;
}

// Subscribes before fetching, so the handler is in place however soon the answer comes. A second
// call replaces the subscription held in remoteSubscription_.
void DataManager::UpdateRemoteSettings() {
    platform::RemoteConfigClient& service =
        remoteSettings ? *remoteSettings : platform::RemoteConfigClient::Global();
    // The answer may come after this store is gone (a scene rebuilt in tests).
    engine::Ref<DataManager> self(this);
    remoteSubscription_ = service.Subscribe([self](const RemoteSettingsResponse& response) {
        if (DataManager* data = self.Get()) data->ApplyRemoteSettings(response);
    });
    // Sent with no user and no application attributes (both records are Empty).
    service.Fetch();
}

// Only a fresh answer changes the pacing fields; the other origins leave them as they are. The
// four are written together with 0 as the fallback, so a key dropped from the settings does not
// keep its earlier value.
void DataManager::ApplyRemoteSettings(const RemoteSettingsResponse& response) {
    switch (response.requestOrigin) {
        case RemoteSettingsResponse::kDefault:
            platform::LogInfo("No settings loaded this session; using default values.");
            break;
        case RemoteSettingsResponse::kCached:
            platform::LogInfo(
                "No settings loaded this session; using cached values from a previous "
                "session.");
            break;
        case RemoteSettingsResponse::kFresh:
            platform::LogInfo("New settings loaded this session; update values accordingly.");
            midInterStartLevel = response.GetInt("mid-inter-start-level", 0);
            midInterFrequency = response.GetInt("mid-inter-frequency", 0);
            ratingLevel = response.GetInt("rating-level", 0);
            SO = response.GetInt("Special-Offer", 0);
            break;
        default:
            break;
    }
}
