/*
 * Exercises PreferenceStore against real files: typed values are set in memory, written by Save as
 * one JSON object with a section per kind, and read back by Load or on first use. Unusable content
 * is moved aside and saving goes on, whereas a file that cannot be read blocks saving so that its
 * bytes stay. The fixture collects log text by level, which lets tests check what was reported.
 * Stored values are mostly checked through another store on the same path, since the first would
 * answer from memory.
 */
#include "platform/PreferenceStore.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder and sees what the store logged.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // The sink captures this, so TearDown has to take it out before the fixture and its strings
    // are destroyed.
    void SetUp() override {
        previous_ = platform::SetLogSink([this](platform::LogLevel level, std::string_view text) {
            (level == platform::LogLevel::Error ? errors_ : warnings_) += std::string(text) + "\n";
        });
    }
    void TearDown() override { platform::SetLogSink(previous_); }

    // Goes past the store, so a test can place content that Save would not produce. The stream is
    // closed when the statement ends.
    void WriteFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    TempDir dir_;
    // Built from dir_, which must stay declared above it because members are initialised in
    // declaration order.
    std::string path_ = dir_ / "prefs.json";
    std::string errors_;
    std::string warnings_;
    platform::LogSink previous_;
};

TEST_F(PreferenceStoreTest, MissingKeysReadAsZeroOrEmpty) {
    platform::PreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("排名"), 0);
    EXPECT_EQ(store.GetFloat("钻石"), 0.0f);
    EXPECT_EQ(store.GetString("名字"), "");
    // HasKey is what tells an absent key from a stored zero. A file that does not exist yet is no
    // error either.
    EXPECT_FALSE(store.HasKey("排名"));
    EXPECT_EQ(errors_, "");
}

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReload) {
    {
        platform::PreferenceStore store(path_);
        store.SetFloat("钻石", 35.5f);
        store.SetFloat("奖杯", 0.1f);
        store.SetInt("排名", 120000);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetString("名字", "小红 \"Red\"");
        ASSERT_TRUE(store.Save());
    }
    platform::PreferenceStore reloaded;
    reloaded.Load(path_);
    EXPECT_EQ(reloaded.GetFloat("钻石"), 35.5f);
    EXPECT_EQ(reloaded.GetFloat("奖杯"), 0.1f);
    EXPECT_EQ(reloaded.GetInt("排名"), 120000);
    EXPECT_EQ(reloaded.GetInt("min"), INT_MIN);
    EXPECT_EQ(reloaded.GetInt("max"), INT_MAX);
    EXPECT_EQ(reloaded.GetString("名字"), "小红 \"Red\"");
    EXPECT_TRUE(reloaded.HasKey("钻石"));
}

TEST_F(PreferenceStoreTest, FileHoldsThreeSectionsInOrder) {
    platform::PreferenceStore store(path_);
    ASSERT_TRUE(store.Save());
    // Sections are written even when empty.
    EXPECT_EQ(platform::ReadTextFile(path_), R"({"int":{},"float":{},"string":{}})");

    // Set in the reverse of the file's order, to show that the sections follow a fixed order and
    // not the order of the calls.
    store.SetString("名字", "You");
    store.SetFloat("钻石", 1.5f);
    store.SetInt("1", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(platform::ReadTextFile(path_),
              R"({"int":{"1":3},"float":{"钻石":1.5},"string":{"名字":"You"}})");
}

TEST_F(PreferenceStoreTest, KindsAreSeparate) {
    platform::PreferenceStore store(path_);
    store.SetInt("sc", 4);
    // The same key under another kind is not converted; HasKey, however, looks across all kinds.
    EXPECT_EQ(store.GetFloat("sc"), 0.0f);
    EXPECT_EQ(store.GetString("sc"), "");
    EXPECT_TRUE(store.HasKey("sc"));
}

TEST_F(PreferenceStoreTest, FirstUseLoadsTheFileAndOnlySaveWritesIt) {
    WriteFile(R"({"int":{"Level":7},"float":{},"string":{}})");
    {
        platform::PreferenceStore store(path_);
        // No Load was called, so this first read has to fetch the file. The store is then
        // destroyed with 8 unsaved, and the next one must still find 7.
        EXPECT_EQ(store.GetInt("Level"), 7);
        store.SetInt("Level", 8);
    }  // not saved
    platform::PreferenceStore again(path_);
    EXPECT_EQ(again.GetInt("Level"), 7);
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("Level"));
    ASSERT_TRUE(again.Save());
    platform::PreferenceStore emptied(path_);
    EXPECT_FALSE(emptied.HasKey("Level"));
}

TEST_F(PreferenceStoreTest, LoadReplacesWhatWasInMemory) {
    platform::PreferenceStore store(path_);
    store.SetInt("roll", 2);
    // The float and string sections are absent, and Load still succeeds: a missing section counts
    // as empty.
    WriteFile(R"({"int":{"sic":1}})");
    EXPECT_TRUE(store.Load(path_));
    EXPECT_FALSE(store.HasKey("roll"));
    EXPECT_EQ(store.GetInt("sic"), 1);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The first two are not JSON at all. The others parse but have the wrong shape: an array at
    // the top, or a section that is not an object.
    const char* bad[] = {"{not json", "", "[1,2]", R"({"int":5})", R"({"string":[]})"};
    for (const char* text : bad) {
        errors_.clear();
        WriteFile(text);
        // Made without a path; Load supplies the one that Save writes to later.
        platform::PreferenceStore store;
        EXPECT_FALSE(store.Load(path_)) << text;
        EXPECT_NE(errors_.find(path_), std::string::npos) << text << ": " << errors_;
        EXPECT_FALSE(platform::FileExists(path_)) << text;
        EXPECT_EQ(KeptCopies(dir_.Path(), "prefs.json"), std::vector<std::string>{text});
        EXPECT_EQ(store.GetInt("int"), 0);
        store.SetInt("排名", 5);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(platform::PreferenceStore(path_).GetInt("排名"), 5) << text;
        // Removes this round's kept copy, because the next round expects to find exactly one. The
        // file at path_ can stay, since WriteFile replaces it.
        for (const auto& entry : fs::directory_iterator(dir_.Path()))
            if (entry.path() != path_) fs::remove(entry.path());
    }
}

TEST_F(PreferenceStoreTest, EntriesTheGameCannotReadAreWrittenBackAsTheyWere) {
    // Unusable for their section are the string "x", the fraction 1.5 and 99999999999, which is
    // above INT_MAX (2147483647), among the ints; "y", null and 1e300, beyond the float maximum of
    // about 3.4e38, among the floats; and anything but text among the strings. A whole number is
    // fine as a float: 2 reads as 2.0f.
    WriteFile(
        R"({"version":2,"int":{"a":1,"b":"x","c":1.5,"d":99999999999},)"
        R"("float":{"f":2,"g":"y","h":1e300,"n":null},"string":{"a":0,"s":"t","u":3,"v":[1]},)"
        R"("extra":{"deep":[true,{"x":null}]}})");
    platform::PreferenceStore store;
    EXPECT_TRUE(store.Load(path_));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetFloat("f"), 2.0f);
    EXPECT_EQ(store.GetString("s"), "t");
    // The key a is not in this list: its string entry 0 is unusable, but its int entry makes
    // HasKey true.
    for (const char* key : {"b", "c", "d", "g", "h", "n", "u", "v"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_NE(warnings_.find("\"b\""), std::string::npos) << warnings_;
    EXPECT_EQ(errors_, "");

    // What the game sets replaces the kept entry of that kind only.
    store.SetInt("a", 5);
    // Takes the place of the kept "x" under int, while setting g as a string leaves the float
    // entry "y" alone.
    store.SetInt("b", 7);
    store.SetString("g", "now a string");
    ASSERT_TRUE(store.Save());
    // The three sections come first and unknown members follow, so version moves behind them. Kept
    // entries retain their values but are printed anew: 1e300 becomes 1e+300.
    EXPECT_EQ(platform::ReadTextFile(path_),
              R"({"int":{"a":5,"b":7,"c":1.5,"d":99999999999},)"
              R"("float":{"f":2.0,"g":"y","h":1e+300,"n":null},)"
              R"("string":{"a":0,"g":"now a string","s":"t","u":3,"v":[1]},)"
              R"("version":2,"extra":{"deep":[true,{"x":null}]}})");
}

// Crafted files in place of the preferences. Unusable content is kept aside and the
// store starts over; a file that cannot be read at all stays exactly as it was.
TEST_F(PreferenceStoreTest, CraftedFilesNeverCostStoredBytes) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool keptAside;  // else left in place and never written
    };
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 2 << 20 is 2097152, so the string alone takes 2 MiB. The JSON is valid, which leaves size as
    // the only ground for refusal.
    const std::string huge = R"({"string":{"s":")" + std::string(2 << 20, 'x') + R"("}})";
    const Case cases[] = {
        {"deep nesting", [&](const std::string& p) { write(p, deep); }, true},
        {"deep in a section",
         [&](const std::string& p) { write(p, R"({"int":{"a":)" + deep + "}}"); }, true},
        {"oversized", [&](const std::string& p) { write(p, huge); }, true},
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, false},
        {"folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }, false},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, false},
        // Opens as a regular file and fails every read, for root too.
        {"read error", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so the listing below shows only what this case left behind.
        TempDir dir;
        const std::string path = dir / "prefs.json";
        c.make(path);
        std::string before;
        // Read only for ordinary files: the fifo could block and the device has no end.
        if (c.keptAside) before = *platform::ReadTextFile(path);
        errors_.clear();
        {
            platform::PreferenceStore store;
            EXPECT_FALSE(store.Load(path));
            EXPECT_NE(errors_.find(path), std::string::npos) << errors_;
            EXPECT_EQ(store.GetInt("a"), 0);
            store.SetInt("排名", 5);
            // Saving is allowed exactly when the old bytes were moved aside first.
            EXPECT_EQ(store.Save(), c.keptAside);
        }
        if (c.keptAside) {
            EXPECT_EQ(KeptCopies(dir.Path(), "prefs.json"), std::vector<std::string>{before});
            EXPECT_EQ(platform::PreferenceStore(path).GetInt("排名"), 5);
        } else {
            EXPECT_TRUE(KeptCopies(dir.Path(), "prefs.json").empty());
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(dir.Path()))
                names.push_back(entry.path().filename().string());
            // Neither a kept copy nor a temporary file may remain beside the unreadable entry.
            EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
        }
    }
}

TEST_F(PreferenceStoreTest, FileWithoutReadPermissionIsNeverWrittenOver) {
    const std::string stored = R"({"int":{"排名":42},"float":{},"string":{}})";
    WriteFile(stored);
    ASSERT_EQ(chmod(path_.c_str(), 0200), 0);  // writable, not readable
    // Root ignores the missing read permission, so the attempt is made without it. The result is
    // true only if Load and Save both refuse.
    EXPECT_TRUE(WithoutRoot(dir_.Path(), [this] {
        platform::PreferenceStore store(path_);
        const bool loaded = store.Load(path_);
        store.SetInt("排名", 5);
        return !loaded && !store.Save();
    }));
    // The file has to be readable again before its bytes can be compared.
    ASSERT_TRUE(RestoreMode(path_, 0600));
    EXPECT_EQ(platform::ReadTextFile(path_), stored);
    EXPECT_TRUE(KeptCopies(dir_.Path(), "prefs.json").empty());
}

TEST_F(PreferenceStoreTest, EverySecondDamagedFileGetsItsOwnKeptCopy) {
    for (const char* text : {"{first", "{second", "{third"}) {
        WriteFile(text);
        platform::PreferenceStore store;
        EXPECT_FALSE(store.Load(path_));
        // Puts a new file at the path, which the next round damages again. A kept name used twice
        // would lose an earlier copy.
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(KeptCopies(dir_.Path(), "prefs.json"),
              (std::vector<std::string>{"{first", "{second", "{third"}));
}

TEST_F(PreferenceStoreTest, SymlinkedFileIsReadAndRewrittenThroughTheLink) {
    fs::create_directories(dir_ / "synced");
    std::ofstream(dir_ / "synced/real.json") << R"({"int":{"Level":3}})";
    ASSERT_EQ(chmod((dir_ / "synced/real.json").c_str(), 0640), 0);
    // The target is relative, so it resolves from the folder that holds the link.
    fs::create_symlink("synced/real.json", path_);
    // A killed save of an earlier run left this beside the target.
    std::ofstream(dir_ / "synced/real.json.rd-tmp-999999999-0") << "half";
    {
        platform::PreferenceStore store(path_);
        EXPECT_EQ(store.GetInt("Level"), 3);
        store.SetInt("Level", 4);
        ASSERT_TRUE(store.Save());
    }
    // Renaming a new file over path_ itself would replace the link with a regular file and leave
    // the target at 3.
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(platform::PreferenceStore(dir_ / "synced/real.json").GetInt("Level"), 4);
    EXPECT_FALSE(fs::exists(dir_ / "synced/real.json.rd-tmp-999999999-0"));
    struct stat st {};
    stat((dir_ / "synced/real.json").c_str(), &st);
    // The mask drops the file type bits and leaves the permissions, which must survive the rewrite
    // as 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndKeepsValuesInMemory) {
    WriteFile("x");
    // path_ is a regular file holding "x", so it cannot serve as a folder and the save has nowhere
    // to write.
    platform::PreferenceStore store(path_ + "/prefs.json");  // a file is in the way
    store.SetInt("排名", 9);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(errors_.find("prefs.json"), std::string::npos) << errors_;
    EXPECT_EQ(store.GetInt("排名"), 9);
}

}  // namespace
