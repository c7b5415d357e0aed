#include "platform/PreferenceStore.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/TempDir.hpp"

namespace {

// Each test gets an empty folder and sees what the store logged.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = platform::SetLogSink([this](platform::LogLevel level, std::string_view text) {
            (level == platform::LogLevel::Error ? errors_ : warnings_) += std::string(text) + "\n";
        });
    }
    void TearDown() override { platform::SetLogSink(previous_); }

    void WriteFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    TempDir dir_;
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
    EXPECT_EQ(platform::ReadTextFile(path_), R"({"int":{},"float":{},"string":{}})");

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
    EXPECT_EQ(store.GetFloat("sc"), 0.0f);
    EXPECT_EQ(store.GetString("sc"), "");
    EXPECT_TRUE(store.HasKey("sc"));
}

TEST_F(PreferenceStoreTest, FirstUseLoadsTheFileAndOnlySaveWritesIt) {
    WriteFile(R"({"int":{"Level":7},"float":{},"string":{}})");
    {
        platform::PreferenceStore store(path_);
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
    WriteFile(R"({"int":{"sic":1}})");
    EXPECT_TRUE(store.Load(path_));
    EXPECT_FALSE(store.HasKey("roll"));
    EXPECT_EQ(store.GetInt("sic"), 1);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* bad[] = {"{not json", "", "[1,2]", R"({"int":5})", R"({"string":[]})"};
    for (const char* text : bad) {
        errors_.clear();
        WriteFile(text);
        platform::PreferenceStore store;
        EXPECT_FALSE(store.Load(path_)) << text;
        EXPECT_NE(errors_.find(path_), std::string::npos) << text << ": " << errors_;
        EXPECT_FALSE(platform::FileExists(path_)) << text;
        EXPECT_EQ(platform::ReadTextFile(path_ + ".unreadable"), text);
        EXPECT_EQ(store.GetInt("int"), 0);
        store.SetInt("排名", 5);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(platform::PreferenceStore(path_).GetInt("排名"), 5) << text;
    }
}

TEST_F(PreferenceStoreTest, EntriesOfTheWrongTypeAreSkippedTheRestKept) {
    WriteFile(R"({"int":{"a":1,"b":"x","c":1.5,"d":99999999999},)"
              R"("float":{"f":2,"g":"y","h":1e300},"string":{"s":"t","u":3},"extra":true})");
    platform::PreferenceStore store;
    EXPECT_TRUE(store.Load(path_));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("d"));
    EXPECT_EQ(store.GetFloat("f"), 2.0f);
    EXPECT_FALSE(store.HasKey("g"));
    EXPECT_FALSE(store.HasKey("h"));
    EXPECT_EQ(store.GetString("s"), "t");
    EXPECT_FALSE(store.HasKey("u"));
    EXPECT_NE(warnings_.find("\"b\""), std::string::npos) << warnings_;
    EXPECT_TRUE(platform::FileExists(path_));
    EXPECT_EQ(errors_, "");
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndKeepsValuesInMemory) {
    WriteFile("x");
    platform::PreferenceStore store(path_ + "/prefs.json");  // a file is in the way
    store.SetInt("排名", 9);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(errors_.find("prefs.json"), std::string::npos) << errors_;
    EXPECT_EQ(store.GetInt("排名"), 9);
}

}  // namespace
