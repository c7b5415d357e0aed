/*
 * Tests how DataManager loads and saves a player's progress, using real files in a temporary data
 * root. Scalars live in the process-wide preference store, while the unlock lists, index, progress
 * and markers live in a JSON save file. A StoreScene builds the three components that share this
 * data: the store itself, the wardrobe that holds index, progress and markers, and the director
 * that holds the live level. Most cases put files in place, build a StoreScene, call Load and
 * compare fields, so the files have to be written before the load. Later cases use damaged,
 * unreadable and linked save files to check that stored bytes survive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/PreferenceStore.hpp"
#include "support/Unprivileged.hpp"

using platform::LogLevel;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The wardrobe holds pointers to this, so it lives at file scope and outlasts the scenes. The
// tests use it for the number of pictures and not for its pixels.
const engine::Sprite kPicture{"街头_衣物", 1, 1, {0u}};

// The store, the wardrobe (three outfit pictures) and the level director, as authored.
struct StoreScene {
    // Owns the three components. The pointers below are plain views into it and end with it.
    engine::Scene scene;
    DataManager* data;
    ClothManager* cloth;
    LevelManager* levels;

    explicit StoreScene(std::vector<float> authoredProgress = {},
                        std::map<std::string, bool> authoredMarkers = {{"街头", true}}) {
        // Lives to the end of the constructor, so it covers the creation of all three objects and
        // the setting of their authored values.
        engine::Scene::BuildScope build(scene);
        cloth = &scene.CreateObject("ClothManager").AddComponent<ClothManager>();
        // Three entries make the picture count 3, which the padding cases below rely on. That they
        // are the same picture makes no difference there.
        cloth->服装 = {&kPicture, &kPicture, &kPicture};
        cloth->解锁进度 = std::move(authoredProgress);
        cloth->红色 = std::move(authoredMarkers);
        cloth->当前解锁服装序号 = 0;
        data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        // Recognisable values: finding them after a load shows that the load left the lists alone.
        data->主题框 = {"authored"};
        data->部件 = {"authored_头部"};
        levels = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    }
};

class DataManagerTest : public GameTestEnvironment {
  protected:
    // The store reads its file when Load is called, so the helper reloads after writing. Building
    // a scene first and calling this later is fine as long as the scene's own Load comes after.
    void WritePrefs(const std::string& json) {
        ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PrefsPath(), json));
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
    }
    void WriteSave(const std::string& json) {
        ASSERT_TRUE(platform::WriteTextFileAtomic(platform::SaveFilePath(), json));
    }
    // A missing file gives a marker text, so a comparison fails with a readable message instead of
    // throwing.
    std::string SaveText() {
        return platform::ReadTextFile(platform::SaveFilePath()).value_or("<missing>");
    }
    // What a new launch sees: the preferences as they are on disk.
    void Relaunch() { platform::PreferenceStore::Global().Load(platform::PrefsPath()); }
};

}  // namespace

TEST_F(DataManagerTest, FirstLaunchGivesDefaultsAndOneZeroPerPicture) {
    StoreScene s;
    // Called directly, without a tick, so the test decides when loading happens.
    s.data->Load();
    EXPECT_EQ(s.data->钻石, 0.0f);
    EXPECT_EQ(s.data->奖杯, 0.0f);
    EXPECT_EQ(s.data->排名, 120000);
    EXPECT_EQ(s.data->level, 0);
    EXPECT_EQ(s.levels->level, 0);
    EXPECT_EQ(s.data->playerName, "You");
    EXPECT_EQ(s.data->LevelStart, 0);
    EXPECT_EQ(s.data->ShowIntCount, 0);
    // Nothing authored and three pictures give three zeros.
    EXPECT_EQ(s.cloth->解锁进度, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(s.data->主题框, (std::vector<std::string>{"authored"}))
        << "no file: lists as authored";
    EXPECT_EQ(s.cloth->红色, (std::map<std::string, bool>{{"街头", true}}));
    EXPECT_FALSE(platform::FileExists(platform::SaveFilePath())) << "loading writes nothing";
}

TEST_F(DataManagerTest, FirstLaunchAppendsAsManyZerosAsPicturesWhenAuthoredShort) {
    // Not only the missing entries: a whole picture count of zeros is appended.
    StoreScene s({7});
    s.data->Load();
    // One authored entry is fewer than three pictures, so three zeros follow the 7 and the list
    // ends up with four entries. In the second scene three entries already meet the count, and
    // nothing is added.
    EXPECT_EQ(s.cloth->解锁进度, (std::vector<float>{7, 0, 0, 0}));
    StoreScene full({1, 2, 3});
    full.data->Load();
    EXPECT_EQ(full.cloth->解锁进度, (std::vector<float>{1, 2, 3}));
}

TEST_F(DataManagerTest, RankZeroAndEmptyNameFallBackToDefaults) {
    struct Case {
        const char* prefs;
        int rank;
        const char* name;
    };
    // Just 0 and the empty string stand for "not set". A rank of -3 and a name of one space are
    // odd but stored, so they are kept.
    const Case cases[] = {
        {R"({"int":{"排名":0},"string":{"名字":""}})", 120000, "You"},
        {R"({"int":{"排名":57},"string":{"名字":"Mia"}})", 57, "Mia"},
        {R"({"int":{"排名":-3},"string":{"名字":" "}})", -3, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefs);
        WritePrefs(c.prefs);
        StoreScene s;
        s.data->Load();
        EXPECT_EQ(s.data->排名, c.rank);
        EXPECT_EQ(s.data->playerName, c.name);
    }
}

TEST_F(DataManagerTest, EveryScalarLoadsFromItsOwnKey) {
    // Distinct values per key, so that any two swapped keys show.
    WritePrefs(R"({"int":{"排名":9,"Level":4,"1":101,"2":102,"11":111,"12":112,"13":113,
        "14":114,"15":115,"16":116,"17":117,"18":118,"19":119,"20":120,"sic":121},
        "float":{"钻石":12.5,"奖杯":99.25},"string":{"名字":"Ana"}})");
    StoreScene s;
    s.data->Load();
    const DataManager& d = *s.data;
    EXPECT_EQ(d.钻石, 12.5f);
    EXPECT_EQ(d.奖杯, 99.25f);
    EXPECT_EQ(d.排名, 9);
    EXPECT_EQ(d.level, 4);
    EXPECT_EQ(s.levels->level, 4) << "the director's level is the live one";
    EXPECT_EQ(d.playerName, "Ana");
    // Listed in the order of the keys 1, 2, 11 to 20 and sic, so the position in a mismatch tells
    // which key went to the wrong field.
    const std::vector<int> loaded = {d.LevelStart,        d.LevelPlay,          d.Level_Archieved_1,
                                     d.Level_Archieved_2, d.Level_Archieved_3,  d.Level_Archieved_4,
                                     d.Level_Archieved_5, d.Level_Archieved_10, d.ShowAdInt_5,
                                     d.ShowAdInt_7,       d.ShowAdInt_10,       d.ShowAdRv_2,
                                     d.ShowIntCount};
    EXPECT_EQ(loaded,
              (std::vector<int>{101, 102, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121}));
}

// Covers the level, the three counters and the two amounts. The rank is not among them: the case
// above loads -3 unchanged.
TEST_F(DataManagerTest, CountsAndAmountsNoGameCanReachReadAsZero) {
    // Only an edited file holds these; a level of -1 would leave the director without a
    // record to build.
    WritePrefs(R"({"int":{"Level":-1,"1":-5,"2":-2147483648,"sic":-9,"11":-4,"排名":57},
        "float":{"钻石":-20,"奖杯":-0.5}})");
    StoreScene s;
    s.data->Load();
    const DataManager& d = *s.data;
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(s.levels->level, 0);
    EXPECT_EQ(d.LevelStart, 0);
    EXPECT_EQ(d.LevelPlay, 0);
    EXPECT_EQ(d.ShowIntCount, 0);
    EXPECT_EQ(d.钻石, 0.0f);
    EXPECT_EQ(d.奖杯, 0.0f);
    EXPECT_EQ(d.Level_Archieved_1, -4) << "flags nothing reads are kept as stored";
    // A good value beside the bad ones still loads, so one bad entry doesn't discard the rest.
    EXPECT_EQ(d.排名, 57);
    // Each value replaced by zero has to be reported under its own key, six in all.
    for (const char* key : {"\"Level\"", "\"1\"", "\"2\"", "\"sic\"", "\"钻石\"", "\"奖杯\""})
        EXPECT_TRUE(Logged(LogLevel::Warning, std::string("preference ") + key)) << key;

    // The top of the range is a count a long life could reach: it stays.
    WritePrefs(R"({"int":{"Level":2147483647,"1":2147483647,"2":2147483647,"sic":2147483647}})");
    // The same scene loads again, so the zeros from the first load must be overwritten too.
    s.data->Load();
    EXPECT_EQ(d.level, 2147483647);
    EXPECT_EQ(d.LevelStart, 2147483647);
    EXPECT_EQ(d.LevelPlay, 2147483647);
    EXPECT_EQ(d.ShowIntCount, 2147483647);
}

TEST_F(DataManagerTest, SaveWritesEveryKeyAndTheDirectorsLevel) {
    StoreScene s;
    DataManager& d = *s.data;
    d.钻石 = 3.5f;
    d.奖杯 = 40;
    d.排名 = 77;
    // Differs from the director's 6 below, so the check on "Level" shows which of the two was
    // written.
    d.level = 1;
    s.levels->level = 6;
    d.playerName = "Zoe";
    // Thirteen fields get 201 to 213, one distinct number each, so two swapped keys show.
    int v = 201;
    for (int* field :
         {&d.LevelStart, &d.LevelPlay, &d.Level_Archieved_1, &d.Level_Archieved_2,
          &d.Level_Archieved_3, &d.Level_Archieved_4, &d.Level_Archieved_5, &d.Level_Archieved_10,
          &d.ShowAdInt_5, &d.ShowAdInt_7, &d.ShowAdInt_10, &d.ShowAdRv_2, &d.ShowIntCount})
        *field = v++;
    // These two fields have no key in the store. They get nonzero values, and the end of the test
    // checks that neither name turns up.
    d.midInterFrequency = 9;
    d.currentFre = 8;
    d.Save();

    // Drops what the store holds in memory, so the checks below read what Save put on disk.
    Relaunch();
    auto& prefs = platform::PreferenceStore::Global();
    EXPECT_EQ(prefs.GetFloat("钻石"), 3.5f);
    EXPECT_EQ(prefs.GetFloat("奖杯"), 40.0f);
    EXPECT_EQ(prefs.GetInt("排名"), 77);
    EXPECT_EQ(prefs.GetInt("Level"), 6);
    EXPECT_EQ(prefs.GetString("名字"), "Zoe");
    const char* keys[] = {"1",  "2",  "11", "12", "13", "14", "15",
                          "16", "17", "18", "19", "20", "sic"};
    // Starts again at 201, so the keys must stand in the same order as the fields above.
    v = 201;
    for (const char* key : keys) EXPECT_EQ(prefs.GetInt(key), v++) << "key " << key;
    EXPECT_FALSE(prefs.HasKey("midInterFrequency"));
    EXPECT_FALSE(prefs.HasKey("currentFre"));
}

TEST_F(DataManagerTest, SaveFileIsCompactInMemberOrderBesideTheDataFolder) {
    StoreScene s;
    s.data->主题框 = {"和服"};
    s.data->部件 = {"和服_衣物", "和服_头部"};
    s.cloth->当前解锁服装序号 = 2;
    s.cloth->解锁进度 = {100, 33.3f, 0};
    s.cloth->红色 = {{"和服", true}, {"街头", false}};
    s.data->Save();

    const std::string root = dir.Path().string();
    // The name is joined straight to the root. Changing it would leave existing saves unfound.
    EXPECT_EQ(platform::SaveFilePath(), root + "/dataJSONdata.json");
    EXPECT_TRUE(platform::FileExists(root + "/dataJSONdata.json"));
    // Pins the text byte for byte: no spaces, whole floats written with ".0", and 33.3f written as
    // 33.3 and not as its longer exact value. The markers come out in the map's key order.
    EXPECT_EQ(SaveText(), R"({"主题框":["和服"],"部件":["和服_衣物","和服_头部"],"解锁序号":2,)"
                          R"("解锁进度":[100.0,33.3,0.0],"红色":{"和服":true,"街头":false}})");
}

TEST_F(DataManagerTest, RoundTripBringsBackListsIndexProgressAndMarkers) {
    {
        StoreScene s;
        s.data->Load();
        s.data->主题框 = {"婚礼", "街头"};
        s.data->部件 = {"婚礼_配饰", "街头_头部"};
        s.data->钻石 = 250;
        s.cloth->当前解锁服装序号 = 1;
        // Four entries for three pictures, so the round trip also shows that a longer list isn't
        // cut.
        s.cloth->解锁进度 = {100, 45.5f, 0, 12};
        s.cloth->红色 = {{"婚礼", true}};
        s.data->Save();
    }
    Relaunch();
    // Authored differently from what was saved, so the expected values can only come from the
    // files. The "authored" marker must be gone afterwards: the saved map replaces the old one and
    // is not merged into it.
    StoreScene s({}, {{"authored", true}});
    s.data->Load();
    EXPECT_EQ(s.data->钻石, 250.0f);
    EXPECT_EQ(s.data->主题框, (std::vector<std::string>{"婚礼", "街头"}));
    EXPECT_EQ(s.data->部件, (std::vector<std::string>{"婚礼_配饰", "街头_头部"}));
    EXPECT_EQ(s.cloth->当前解锁服装序号, 1);
    EXPECT_EQ(s.cloth->解锁进度, (std::vector<float>{100, 45.5f, 0, 12}));
    EXPECT_EQ(s.cloth->红色, (std::map<std::string, bool>{{"婚礼", true}}));
}

TEST_F(DataManagerTest, FilesWithoutTheMarkersMemberKeepTheAuthoredMarkers) {
    struct Case {
        const char* file;
        std::map<std::string, bool> markers;
    };
    // Absent and empty differ: without the member the authored markers stay, while an empty object
    // clears them.
    const Case cases[] = {
        {R"({"主题框":[],"部件":[],"解锁序号":0,"解锁进度":[]})", {{"authored", true}}},
        {R"({"主题框":[],"部件":[],"解锁序号":0,"解锁进度":[],"红色":{"和服":false}})",
         {{"和服", false}}},
        {R"({"主题框":[],"部件":[],"解锁序号":0,"解锁进度":[],"红色":{}})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteSave(c.file);
        StoreScene s({}, {{"authored", true}});
        s.data->Load();
        EXPECT_EQ(s.cloth->红色, c.markers);
    }
}

TEST_F(DataManagerTest, ProgressListIsPaddedToThePicturesButNeverCut) {
    struct Case {
        const char* progress;
        std::vector<float> expected;
    };
    // Padding after a file adds just the missing entries: [10] becomes 10, 0, 0. A first launch
    // would append three zeros to a list that short.
    const Case cases[] = {
        {"[]", {0, 0, 0}},
        {"[10]", {10, 0, 0}},
        {"[1,2,3]", {1, 2, 3}},
        {"[1,2,3,4,5]", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        WriteSave(std::string(R"({"主题框":[],"部件":[],"解锁序号":0,"解锁进度":)") + c.progress +
                  "}");
        // Six nines, longer than any list in the cases, so a leftover 9 would show that the file's
        // list was laid over the old one instead of replacing it.
        StoreScene s({9, 9, 9, 9, 9, 9});
        s.data->Load();
        EXPECT_EQ(s.cloth->解锁进度, c.expected);
    }
}

TEST_F(DataManagerTest, AbsentMembersLeaveTheirFieldsAsAuthored) {
    WriteSave(R"({"部件":["街头_头部"]})");
    StoreScene s({5});
    // Set after construction, because the constructor puts 0 here and 0 could not be told from a
    // default.
    s.cloth->当前解锁服装序号 = 2;
    s.data->Load();
    EXPECT_EQ(s.data->部件, (std::vector<std::string>{"街头_头部"}));
    EXPECT_EQ(s.data->主题框, (std::vector<std::string>{"authored"}));
    EXPECT_EQ(s.cloth->当前解锁服装序号, 2);
    // The file was readable, so padding still applies: the authored 5 stays and two zeros bring
    // the list to three.
    EXPECT_EQ(s.cloth->解锁进度, (std::vector<float>{5, 0, 0}));
}

TEST_F(DataManagerTest, UnreadableSaveFileIsKeptAsideAndScalarsStillLoad) {
    // Broken syntax, a wrong outermost type, and wrong types inside members. The last one starts
    // with a valid theme list, which must not be applied either: the file is taken whole or not at
    // all.
    const char* files[] = {
        "{not json",
        "[1,2]",
        R"({"主题框":"和服"})",
        R"({"部件":[1]})",
        R"({"解锁序号":1.5})",
        R"({"解锁进度":["a"]})",
        R"({"红色":{"和服":1}})",
        R"({"主题框":["和服"],"解锁进度":{}})",
    };
    const std::string path = platform::SaveFilePath();
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Copies kept by the previous round would otherwise be counted in this one.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().string().find(".unreadable-") != std::string::npos)
                std::filesystem::remove(entry.path());
        log.clear();
        WritePrefs(R"({"float":{"钻石":70},"string":{"名字":"Kim"}})");
        WriteSave(file);
        StoreScene s({4});
        s.data->Load();

        EXPECT_EQ(s.data->钻石, 70.0f);
        EXPECT_EQ(s.data->playerName, "Kim");
        EXPECT_EQ(s.data->主题框, (std::vector<std::string>{"authored"}));
        EXPECT_EQ(s.data->部件, (std::vector<std::string>{"authored_头部"}));
        EXPECT_EQ(s.cloth->红色, (std::map<std::string, bool>{{"街头", true}}));
        // As authored, not padded as for a first launch: the player has a save, we just
        // could not use it.
        EXPECT_EQ(s.cloth->解锁进度, (std::vector<float>{4}));
        // The error names the file, so the player can find what was set aside.
        EXPECT_TRUE(Logged(LogLevel::Error, path));
        // The file is moved and not copied, which frees the name for the next save.
        EXPECT_FALSE(platform::FileExists(path));
        EXPECT_EQ(KeptCopies(dir.Path(), "dataJSONdata.json"), std::vector<std::string>{file});

        // A later load of the same run finds no file and still pads nothing.
        s.data->Load();
        EXPECT_EQ(s.cloth->解锁进度, (std::vector<float>{4}));

        // Saving afterwards writes a fresh file and leaves the kept one alone.
        s.data->Save();
        EXPECT_TRUE(platform::FileExists(path));
        EXPECT_EQ(KeptCopies(dir.Path(), "dataJSONdata.json"), std::vector<std::string>{file});
    }
}

TEST_F(DataManagerTest, EverySecondDamagedSaveFileGetsItsOwnKeptCopy) {
    // Each round damages the file, loads and saves, so the second damaged file follows a good
    // save. With one fixed name for kept copies, the second would replace the first.
    for (const char* file : {"{first", "{second"}) {
        WriteSave(file);
        StoreScene s;
        s.data->Load();
        s.data->Save();
    }
    EXPECT_EQ(KeptCopies(dir.Path(), "dataJSONdata.json"),
              (std::vector<std::string>{"{first", "{second"}));
}

// Crafted files in place of the save file. Unusable content is kept aside; a file that
// cannot be read at all is never written over; either way the scalars load and the
// unlock lists stay as authored.
TEST_F(DataManagerTest, CraftedSaveFilesNeverCostStoredBytes) {
    namespace fs = std::filesystem;
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    // The brackets balance, so depth is the one thing wrong with it. A parser that recursed
    // without a limit could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool keptAside;  // else left in place and never written
        const char* linkTo = nullptr;  // what a symlink left in place still points at
    };
    // The first three are ordinary files with unusable content. The others can't be read to an
    // end: a plain open of a pipe without a writer blocks, /dev/zero has no end, and reading
    // /proc/self/mem from its start fails.
    const Case cases[] = {
        {"deep nesting", [&](const std::string& p) { write(p, deep); }, true},
        {"deep in a list", [&](const std::string& p) { write(p, R"({"部件":[)" + deep + "]}"); },
         true},
        {"oversized",
         [&](const std::string& p) {
             // 2 << 20 is 2097152 characters in one list entry. The JSON is well formed, so size
             // alone has to make it unusable.
             write(p, R"({"部件":[")" + std::string(2 << 20, 'x') + R"("]})");
         },
         true},
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, false},
        {"endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, false,
         "/dev/zero"},
        {"read error", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
         false, "/proc/self/mem"},
    };
    const std::string path = platform::SaveFilePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder between cases, preferences included, which is why they are written
        // again below. Removing a symlink this way leaves its target alone.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
        WritePrefs(R"({"float":{"钻石":70}})");
        c.make(path);
        // Taken just for the ordinary files; the other kinds have no content to compare.
        const std::string before = c.keptAside ? *platform::ReadTextFile(path) : "";
        log.clear();
        StoreScene s({4});
        s.data->Load();
        EXPECT_EQ(s.data->钻石, 70.0f);
        EXPECT_EQ(s.data->部件, (std::vector<std::string>{"authored_头部"}));
        EXPECT_EQ(s.cloth->解锁进度, (std::vector<float>{4}));
        EXPECT_TRUE(Logged(LogLevel::Error, path));
        // A change to look for: it must reach a new file when the old one was set aside, and must
        // go nowhere when the old one is still in place.
        s.data->部件.push_back("街头_头部");
        s.data->SaveByJSON();
        if (c.keptAside) {
            EXPECT_EQ(KeptCopies(dir.Path(), "dataJSONdata.json"),
                      std::vector<std::string>{before});
            EXPECT_NE(SaveText().find("街头_头部"), std::string::npos);
        } else {
            EXPECT_TRUE(KeptCopies(dir.Path(), "dataJSONdata.json").empty());
            // Looks at the entry itself without following a link, so a link replaced by a regular
            // file would be noticed.
            const fs::file_status left = fs::symlink_status(path);
            if (c.linkTo) {
                ASSERT_TRUE(fs::is_symlink(left));
                EXPECT_EQ(fs::read_symlink(path), c.linkTo);
            } else {
                EXPECT_TRUE(fs::is_fifo(left));
            }
        }
    }
}

TEST_F(DataManagerTest, SaveFileWithoutReadPermissionIsNeverWrittenOver) {
    // Well-formed content, so the lists would change if the file were read after all.
    const std::string stored =
        R"({"主题框":["和服"],"部件":["和服_衣物"],"解锁序号":1,"解锁进度":[50]})";
    WriteSave(stored);
    const std::string path = platform::SaveFilePath();
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);  // writable, not readable
    // Permission bits don't stop root, so the load and the save run without it. The lambda passes
    // its finding out as a bool, which is checked here.
    EXPECT_TRUE(WithoutRoot(dir.Path(), [] {
        StoreScene s;
        s.data->LoadByJSON();
        // Taken before the save, so it tells what the load alone did.
        const bool authored = s.data->部件 == std::vector<std::string>{"authored_头部"};
        s.data->SaveByJSON();
        return authored;
    }));
    // The test itself has to read the file again to compare it.
    ASSERT_TRUE(RestoreMode(path, 0600));
    EXPECT_EQ(SaveText(), stored);
    EXPECT_TRUE(KeptCopies(dir.Path(), "dataJSONdata.json").empty());
}

TEST_F(DataManagerTest, SymlinkedSaveFileIsRewrittenThroughTheLinkWithItsMode) {
    namespace fs = std::filesystem;
    const std::string path = platform::SaveFilePath();
    fs::create_directories(dir / "synced");
    std::ofstream(dir / "synced/save.json") << R"({"部件":["和服_衣物"]})";
    // An unusual mode, so that keeping it can't be confused with a default for new files.
    ASSERT_EQ(chmod((dir / "synced/save.json").c_str(), 0604), 0);
    fs::create_symlink(dir / "synced/save.json", path);
    // Left by a save that was killed in an earlier run.
    std::ofstream(dir / "synced/save.json.rd-tmp-999999999-4") << "{half";

    StoreScene s;
    s.data->Load();
    EXPECT_EQ(s.data->部件, (std::vector<std::string>{"和服_衣物"}));
    // Gone after the load, before this test has saved anything.
    EXPECT_FALSE(fs::exists(dir / "synced/save.json.rd-tmp-999999999-4"));
    s.data->部件.push_back("街头_头部");
    s.data->SaveByJSON();
    // Renaming a new file over the link would have turned it into a regular file and left the
    // target old.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_NE(platform::ReadTextFile(dir / "synced/save.json")->find("街头_头部"),
              std::string::npos);
    struct stat st {};
    stat((dir / "synced/save.json").c_str(), &st);
    // The mask drops the file type bits and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(DataManagerTest, LoadingTwiceEqualsLoadingOnce) {
    // The three states a load can meet: no file, a good one, a damaged one.
    const char* files[] = {nullptr, R"({"主题框":["和服"],"部件":[],"解锁序号":1,"解锁进度":[5]})",
                           "garbage"};
    for (const char* file : files) {
        SCOPED_TRACE(file ? file : "no file");
        std::filesystem::remove(platform::SaveFilePath());
        if (file) WriteSave(file);
        WritePrefs(R"({"int":{"排名":0,"Level":3},"float":{"钻石":5}})");
        StoreScene s({2});
        s.data->Load();
        // With no file the authored 2 becomes 2, 0, 0, 0, which is already longer than three, so a
        // second load adds nothing. The good file gives 5, 0, 0 both times. The damaged one is
        // moved away by the first load, and the second must not take its absence for a first
        // launch.
        const auto progress = s.cloth->解锁进度;
        const auto themes = s.data->主题框;
        s.data->Load();
        EXPECT_EQ(s.cloth->解锁进度, progress);
        EXPECT_EQ(s.data->主题框, themes);
        EXPECT_EQ(s.data->排名, 120000);
        EXPECT_EQ(s.data->钻石, 5.0f);
        EXPECT_EQ(s.levels->level, 3);
    }
}

TEST(DataManagerCount, ReturnCountComparesTheTextBeforeTheFirstUnderscore) {
    struct Case {
        std::vector<std::string> pieces;
        const char* theme;
        int count;
    };
    // The text before the underscore must equal the theme in full: 街头头部 merely starts with it and
    // doesn't count. A piece without an underscore is compared whole, and a second underscore
    // changes nothing.
    const Case cases[] = {
        {{"街头_衣物", "街头_头部", "和服_衣物"}, "街头", 2},
        {{"街头_衣物", "街头_头部", "和服_衣物"}, "和服", 1},
        {{"街头", "街头_头部"}, "街头", 2},
        {{"街头头部", "街_头部"}, "街头", 0},
        {{"街头_头部_x"}, "街头", 1},
        {{}, "街头", 0},
    };
    // Needs no scene, since counting uses just the list. The object is reused and its list
    // replaced in each round.
    DataManager data;
    for (const auto& c : cases) {
        data.部件 = c.pieces;
        EXPECT_EQ(data.returnCount(c.theme), c.count) << c.theme;
    }
}

TEST_F(DataManagerTest, FirstFrameLoadsAndLaterCopiesRemoveThemselves) {
    WritePrefs(R"({"float":{"钻石":8}})");
    engine::Scene scene;
    auto& cloth = scene.CreateObject("ClothManager").AddComponent<ClothManager>();
    auto& first = scene.CreateObject("DataManager").AddComponent<DataManager>();
    // Added after the first of its kind, so this is the copy that has to go.
    auto& twin = scene.CreateObject("DataManager twin");
    twin.AddComponent<DataManager>();
    auto& twinCloth = scene.CreateObject("ClothManager twin");
    twinCloth.AddComponent<ClothManager>();
    EXPECT_EQ(DataManager::instance, &first);
    EXPECT_EQ(ClothManager::instance, &cloth);
    // Adding the component loads nothing yet; the 8 arrives with the tick.
    EXPECT_EQ(first.钻石, 0.0f);

    scene.Tick(kStep);
    EXPECT_EQ(first.钻石, 8.0f);
    // The whole object is gone, not just its component, and a single tick is enough.
    EXPECT_EQ(scene.Find("DataManager twin"), nullptr);
    EXPECT_EQ(scene.Find("ClothManager twin"), nullptr);
    EXPECT_EQ(DataManager::instance, &first);
}

TEST_F(DataManagerTest, SingletonsClearWhenTheirSceneGoes) {
    { StoreScene s; }
    // A pointer left behind would dangle, and components of the next scene could take themselves
    // for later copies.
    EXPECT_EQ(DataManager::instance, nullptr);
    EXPECT_EQ(ClothManager::instance, nullptr);
    EXPECT_EQ(LevelManager::instance, nullptr);
}
