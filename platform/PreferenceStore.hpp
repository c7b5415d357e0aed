#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Ints, floats and strings by key, kept in one JSON file:
//   {"int":{"排名":120000},"float":{"钻石":35.5},"string":{"名字":"You"}}
// The three kinds are separate name spaces: SetInt("a") does not touch GetFloat("a").
// A missing key reads 0, 0.0f or "". Values live in memory; Save() makes them durable.
// Nothing in the file is dropped: entries of the wrong type and members that are none of
// the three kinds are written back as they were, until the game sets that key.
class PreferenceStore {
  public:
    // Bound to PrefsPath() of the moment it is first used.
    PreferenceStore();
    explicit PreferenceStore(std::string path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store the game uses, for the whole process. Whoever changes it saves it: the
    // game does at its save points and as it exits; nothing is saved behind its back.
    static PreferenceStore& Global();

    // Replaces the contents with those of the file and binds the store to it; stale
    // temporary files of killed saves are removed first. A missing file gives an empty
    // store. A file whose content is unusable (malformed, too large, nested too deep, the
    // wrong shape) is logged and kept aside under a name of its own (see KeepAside), and
    // the store starts empty. A file that cannot be read at all (no permission, not a
    // regular file) is logged and left in place, and the store never writes over it in
    // this run. False in those two cases.
    bool Load(const std::string& path);
    // Reads the file at `path` as Load would and changes nothing: empty when a store could
    // load it whole, else what is wrong (missing, unreadable, malformed, the wrong shape).
    static std::string FileProblem(const std::string& path);
    // Empty and bound to no file, as a store not used yet: the next use binds it to
    // PrefsPath() of that moment. Unsaved values are lost.
    void Reset();

    int GetInt(const std::string& key);
    float GetFloat(const std::string& key);
    std::string GetString(const std::string& key);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // A key of any of the three kinds.
    bool HasKey(const std::string& key);
    void DeleteAll();

    // Writes the file atomically; false (and an error in the log) when it cannot or must
    // not (the file could not be read at load).
    bool Save();

    const std::string& Path();

  private:
    void EnsureLoaded();
    // Forgets every value read or set, and what was kept of members it could not read.
    void ClearValues();

    std::string path_;
    bool loaded_ = false;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
    // Entries the game cannot read, as their JSON text.
    std::map<std::string, std::string> keptInts_;
    std::map<std::string, std::string> keptFloats_;
    std::map<std::string, std::string> keptStrings_;
    std::vector<std::pair<std::string, std::string>> keptMembers_;
    // The path whose file could not be read: never written over in this run.
    std::string unreadablePath_;
    bool refusalLogged_ = false;
};

}  // namespace platform
