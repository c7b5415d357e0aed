#pragma once
#include <map>
#include <string>

namespace platform {

// Ints, floats and strings by key, kept in one JSON file:
//   {"int":{"排名":120000},"float":{"钻石":35.5},"string":{"名字":"You"}}
// The three kinds are separate name spaces: SetInt("a") does not touch GetFloat("a").
// A missing key reads 0, 0.0f or "". Values live in memory; Save() makes them durable.
class PreferenceStore {
  public:
    // Bound to PrefsPath() of the moment it is first used.
    PreferenceStore();
    explicit PreferenceStore(std::string path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store the game uses. It saves pending changes at process exit.
    static PreferenceStore& Global();

    // Replaces the contents with those of the file and binds the store to it. A missing
    // file gives an empty store. An unreadable one is logged, moved aside as
    // "<name>.unreadable" and gives an empty store. False only for the unreadable case.
    bool Load(const std::string& path);

    int GetInt(const std::string& key);
    float GetFloat(const std::string& key);
    std::string GetString(const std::string& key);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // A key of any of the three kinds.
    bool HasKey(const std::string& key);
    void DeleteAll();

    // Writes the file atomically; false (and an error in the log) when it cannot.
    bool Save();

    const std::string& Path();

  private:
    void EnsureLoaded();

    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool saveAtExit_ = false;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
};

}  // namespace platform
