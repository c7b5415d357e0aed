#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Singleton.hpp"
#include "game/data/Save.hpp"
#include "platform/RemoteConfigClient.hpp"

// The progress store: everything the player keeps between launches, plus the pacing
// values remote settings may change. Other controllers change the fields in place and
// call Save() for what they want kept. Scalars live in the preference store, the unlock
// lists in the save file.
class DataManager : public engine::Singleton<DataManager> {
  public:
    float 钻石 = 0;
    float 奖杯 = 0;
    // As last loaded; the live value is the level director's.
    int level = 0;
    // Stored as typed; a player who never renamed keeps the default, which screens show
    // in the player's language (PlayerNameText).
    static constexpr const char* kDefaultName = "You";
    std::string playerName = kDefaultName;
    int 排名 = 0;
    std::vector<std::string> 主题框;
    std::vector<std::string> 部件;
    int LevelStart = 0;
    int LevelPlay = 0;
    // Milestone flags: loaded and saved, read by nothing else.
    int Level_Archieved_1 = 0;
    int Level_Archieved_2 = 0;
    int Level_Archieved_3 = 0;
    int Level_Archieved_4 = 0;
    int Level_Archieved_5 = 0;
    int Level_Archieved_10 = 0;
    int ShowAdInt_5 = 0;
    int ShowAdInt_7 = 0;
    int ShowAdInt_10 = 0;
    int ShowAdRv_2 = 0;
    // Pacing set by remote settings; never saved, every launch starts from the authored
    // values.
    int midInterStartLevel = 0;
    int midInterFrequency = 0;
    int ratingLevel = 0;
    int currentFre = 0;
    int ShowIntCount = 0;
    int SO = 0;

    // The attribute records of the remote fetch carry nothing.
    struct Empty {};

    // What the remote-settings service hands back when a fetch completes.
    using RemoteSettingsResponse = platform::RemoteConfigResponse;
    // The service fetched from; null means the game's own client.
    platform::RemoteConfigClient* remoteSettings = nullptr;

    void Load();
    void Save();
    void LoadByJSON();
    void SaveByJSON();
    // A new record with every member absent.
    static ::Save CreateSave();
    // Reads the save file at `path` as a load would and changes nothing: empty when a load
    // could take its record, else what is wrong (missing, unreadable, malformed, a member
    // of the wrong type).
    static std::string SaveFileProblem(const std::string& path);

    // Unlocked pieces of theme `s`: entries of 部件 whose text before the first "_" is `s`.
    int returnCount(const std::string& s) const;

    // Remote settings: starts the fetch; the answer arrives between later frames.
    void UpdateRemoteSettings();
    void ApplyRemoteSettings(const RemoteSettingsResponse& response);

  protected:
    void Start() override;

  private:
    // The save file of this run was unusable and is kept aside: every load of the run
    // leaves the unlock lists as authored.
    bool saveFileSetAside_ = false;
    // The save file could not be read at all: it is never written over in this run.
    bool saveFileUnreadable_ = false;
    // Ends with this store, so a client outliving the scene keeps no handler of it.
    platform::RemoteConfigClient::Subscription remoteSubscription_;
};
