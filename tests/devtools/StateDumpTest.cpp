#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "devtools/StateDump.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace {

using Json = nlohmann::json;

// The state dump of the game's own scene, as --dump-state writes it at exit.
class StateDumpTest : public GameSceneEnvironment {};

}  // namespace

TEST_F(StateDumpTest, AStateDumpThatCannotBeWrittenIsReported) {
    ASSERT_TRUE(platform::WriteTextFileAtomic(dir / "file", "in the way"));
    ASSERT_TRUE(Build({}, 1));
    EXPECT_FALSE(WriteStateDump(*scene, dir / "file/state.json"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "file/state.json"));
    EXPECT_TRUE(WriteStateDump(*scene, dir / "state.json"));
    EXPECT_TRUE(platform::ParseJson(platform::ReadTextFile(dir / "state.json").value_or("")));
}

// A name that is not UTF-8 (typed, pasted or edited into the files) reaches the dump with
// each bad byte replaced; the rest of the dump is unchanged and the file is written.
TEST_F(StateDumpTest, AStateDumpReplacesTextThatIsNotUtf8) {
    ASSERT_TRUE(Build({}, 1));
    const struct {
        std::string name, dumped;
    } cases[] = {
        {"Ren\xC3", "Ren\uFFFD"},                  // cut inside a two-byte letter
        {"\200Ana", "\uFFFDAna"},                  // a stray continuation byte
        {"Zo\xC0\xAF", "Zo\uFFFD\uFFFD"},          // an overlong slash
        {"\355\240\200x", "\uFFFD\uFFFD\uFFFDx"},  // half of a surrogate pair
        {"ليلى 美咲", "ليلى 美咲"},                // valid text stays as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dumped);
        DataManager::instance->playerName = c.name;
        DataManager::instance->主题框 = {c.name};
        std::string text;
        ASSERT_NO_THROW(text = StateDumpJson(*scene));
        const Json dump = Json::parse(text);
        EXPECT_EQ(dump["DataManager"]["playerName"], c.dumped);
        EXPECT_EQ(dump["DataManager"]["主题框"], Json::array({c.dumped}));
        EXPECT_EQ(dump["LevelManager"]["level"], LevelManager::instance->level);
        ASSERT_TRUE(WriteStateDump(*scene, dir / "state.json"));
        EXPECT_EQ(Json::parse(platform::ReadTextFile(dir / "state.json")
                                  .value_or(""))["DataManager"]["playerName"],
                  c.dumped);
    }
}
