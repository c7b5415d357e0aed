#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "devtools/AutoplayBot.hpp"
#include "devtools/AutoplayRun.hpp"
#include "engine/core/Scene.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/match/LevelManager.hpp"
#include "game/scene/GameContent.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/LanguageRepo.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Files.hpp"
#include "support/Frames.hpp"

// The game scene fed with crafted content files and stored values: each one either stops
// the build with an error naming the file and the field (the game then exits 1), or the
// game plays a whole match on it.
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ShippedText(const std::string& file) {
    return platform::ReadTextFile(fs::path(RD_SOURCE_ASSETS) / file).value();
}

// The shipped JSON file with one value replaced.
std::string ShippedWith(const std::string& file, const Json::json_pointer& at, Json value) {
    Json json = Json::parse(ShippedText(file));
    json[at] = std::move(value);
    return json.dump();
}

// What a case puts in place of a content file.
using Make = std::function<void(const fs::path&)>;

Make Text(std::string text) {
    return [text](const fs::path& at) { ASSERT_TRUE(platform::WriteTextFileAtomic(at, text)); };
}
Make Missing() {
    return [](const fs::path& at) { fs::remove(at); };
}
Make Fifo() {
    return [](const fs::path& at) {
        fs::remove(at);
        ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
    };
}
Make LinkTo(const char* target) {
    return [target](const fs::path& at) {
        fs::remove(at);
        fs::create_symlink(target, at);
    };
}
// JSON arrays `depth` deep.
Make Nested(std::size_t depth) {
    return Text(std::string(depth, '[') + std::string(depth, ']'));
}
// Valid JSON of `bytes` bytes.
Make Padded(std::size_t bytes) {
    return Text("[\"" + std::string(bytes - 4, 'x') + "\"]");
}

class GameSceneInputTest : public GameSceneEnvironment {
  protected:
    void SetUp() override {
        GameSceneEnvironment::SetUp();
        CopyShipped();
    }
    // A new content folder as shipped, which the next build reads. Each has its own
    // path: the language table is read once per run and source.
    void CopyShipped() {
        content = dir.Path() / ("content" + std::to_string(++folders_));
        fs::create_directories(content);
        for (const auto& entry : fs::directory_iterator(RD_SOURCE_ASSETS))
            fs::copy_file(entry.path(), content / entry.path().filename());
        assetsDir = content.string();
    }
    void TearDown() override {
        GameSceneEnvironment::TearDown();
        // The next test's scene reads the shipped table again.
        LanguageRepo::SetConfigPath(fs::path(RD_SOURCE_ASSETS) / LanguageRepo::kConfigFile);
    }

    // One autoplayed match on the crafted folder: the bot's report line, or null when the
    // match never ended.
    Json PlayOne() {
        platform::Options with;
        with.autoplay = 1;
        testing::internal::CaptureStdout();
        const bool built = Build(with, kSeed);
        for (int i = 0; built && i < 60 * 150 && !AutoplayFinished(*scene); ++i)
            scene->Tick(testing_support::kStep);
        const std::string out = testing::internal::GetCapturedStdout();
        if (!built || !AutoplayFinished(*scene)) return Json();
        return Json::parse(out.substr(0, out.find('\n')));
    }

    static constexpr std::uint64_t kSeed = 3;
    fs::path content;
    int folders_ = 0;
};

}  // namespace

TEST_F(GameSceneInputTest, BadContentStopsTheBuildWithAnErrorNamingFileAndField) {
    Json thousands = Json::array();
    for (int i = 0; i < 10000; ++i) thousands.push_back(0.5);
    Json levels = Json::parse(ShippedText("levels.json"));
    Json short35 = Json::array();
    for (int i = 0; i < 35; ++i) short35.push_back(levels[static_cast<std::size_t>(i)]);

    struct Case {
        std::string file;
        Make make;
        std::string error;
    };
    const Case cases[] = {
        // Files the reader refuses before parsing, and text it refuses to parse.
        {"levels.json", Missing(), "levels.json: cannot be read"},
        {"levels.json", Fifo(), "levels.json: cannot be read"},
        {"tuning.json", LinkTo("/dev/zero"), "tuning.json: cannot be read"},
        {"levels.json", Nested(100000), "nested deeper than 64 levels"},
        {"tuning.json", Nested(100000), "nested deeper than 64 levels"},
        {"settings.json", Nested(20000), "nested deeper than 64 levels"},
        {"levels.json", Padded(GameContent::kMaxFileBytes + 1), "larger than 1048576 bytes"},
        {"settings.json", Padded(std::size_t{1} << 20), "settings.json: "},
        {"settings.json", Fifo(), "settings.json: cannot read"},
        // Values the game cannot play with.
        {"levels.json", Text(short35.dump()),
         "levels.json: 35 level records; the random pick draws from the first 36"},
        {"levels.json", Text(ShippedWith("levels.json", "/2/地面材质"_json_pointer, "ground_lava")),
         "levels.json: record 2: field \"地面材质\": unknown material \"ground_lava\""},
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/LevelManager/默认材质"_json_pointer, "lava")),
         "tuning.json: LevelManager: field \"默认材质\": unknown material \"lava\""},
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/LevelManager/SignOffset"_json_pointer, -24)),
         "tuning.json: LevelManager: field \"SignOffset\": -24 is out of range"},
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/LevelManager/SignOffset"_json_pointer, 1e30)),
         "tuning.json: LevelManager: field \"SignOffset\": 1e+30 is out of range"},
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/LevelManager/SignOffset"_json_pointer, 20)),
         "tuning.json: LevelManager: field \"SignOffset\": 20 is shorter than the runner walks "
         "during one choice (23.5)"},
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/MidInt/triggers"_json_pointer, thousands)),
         "tuning.json: MidInt: field \"triggers\": 10000 entries, at most 16"},
        // Gate 2's choice runs from its sign (gap 1) for 23.5 m of the 24 between signs.
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/MidInt/triggers"_json_pointer, Json{4.08, 1.5})),
         "tuning.json: MidInt: field \"triggers\" entry 1: 1.5 stands where the choice of gate "
         "2 is still open (up to 23.5 past its sign)"},
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/MidInt/triggers"_json_pointer, Json{3.97})),
         "tuning.json: MidInt: field \"triggers\" entry 0: 3.97 stands where the choice of gate "
         "4 is still open"},
        {"tuning.json",
         Text(ShippedWith("tuning.json", "/MidInt/triggers"_json_pointer, Json{0})),
         "tuning.json: MidInt: field \"triggers\" entry 0: 0 stands where the choice of gate 1"},
        {"tuning.json", Text(ShippedWith("tuning.json", "/Midint"_json_pointer, Json::object())),
         "tuning.json: section \"Midint\": no controller reads such a section"},
        {"settings.json", Text(R"({"analytics":{"enabled":true},"adverts":{}})"),
         "settings.json: unknown section \"adverts\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.error);
        CopyShipped();
        c.make(content / c.file);
        log.clear();
        EXPECT_FALSE(Build({}, kSeed));
        EXPECT_TRUE(Logged(platform::LogLevel::Error, c.error))
            << (log.empty() ? "" : log[0].second);
    }
}

TEST_F(GameSceneInputTest, FlawsOfTheLanguageTableAreReportedAndTheMatchPlaysOn) {
    const std::string table = ShippedText(LanguageRepo::kConfigFile);
    // The level-0 theme listed again at the end, with other texts.
    std::string repeat = "街头";
    for (int i = 1; i < 14; ++i) repeat += "\trepeat";
    struct Case {
        std::string file;
        Make make;
        std::string error;  // "" when nothing is wrong enough to say
    };
    const Case cases[] = {
        {LanguageRepo::kConfigFile, Text(table + repeat + "\n"),
         "label \"街头\" is in more than one record"},
        {LanguageRepo::kConfigFile, Text(table + "short\tonly\tthree\n"),
         "has 3 fields, 14 needed"},
        {LanguageRepo::kConfigFile, Missing(), "language-config: cannot be read"},
        {LanguageRepo::kConfigFile, Fifo(), "language-config: cannot be read"},
        {LanguageRepo::kConfigFile, LinkTo("/dev/zero"), "language-config: cannot be read"},
        {LanguageRepo::kConfigFile, Text(table + std::string(LanguageRepo::kMaxConfigBytes, '#')),
         "larger than 4194304 bytes"},
        {"settings.json", Missing(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.error);
        CopyShipped();
        c.make(content / c.file);
        log.clear();
        // The last case's win was saved: each case starts from a first launch.
        ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PrefsPath(), "{}"));
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
        const Json r = PlayOne();
        ASSERT_FALSE(r.is_null()) << "the match never reached the finish";
        EXPECT_EQ(r["theme"], "街头");
        EXPECT_EQ(r["gates"].size(), 4u);
        if (c.error.empty()) {
            EXPECT_FALSE(Logged(platform::LogLevel::Error, "")) << log.front().second;
        } else {
            EXPECT_TRUE(Logged(platform::LogLevel::Error, c.error));
        }
    }
}

TEST_F(GameSceneInputTest, StoredValuesOutOfRangePlayAWholeMatch) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* prefs;
        int level;  // the level the match is played on
    };
    const Case cases[] = {
        {R"({"int":{"Level":-1}})", 0},
        {R"({"int":{"Level":2147483647,"1":2147483647,"2":2147483647,"sic":2147483647,
            "sc":2147483647}})",
         kMax},
        {R"({"int":{"Level":-2147483648,"1":-1,"2":-1,"sic":-1,"sc":-1}})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PrefsPath(), c.prefs));
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
        const Json r = PlayOne();
        ASSERT_FALSE(r.is_null()) << "the match never reached the finish";
        EXPECT_EQ(r["level"], c.level);
        EXPECT_GE(r["currenLevel"].get<int>(), 0);
    }
}
