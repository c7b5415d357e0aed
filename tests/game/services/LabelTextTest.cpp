#include "game/services/LabelText.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Scene.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"

namespace {

class LabelTextTest : public GameTestEnvironment {
  protected:
    void TearDown() override {
        scene.reset();
        GameTestEnvironment::TearDown();
    }
    // The shipped table, read on a device set to `code`.
    void Wake(const std::string& code) {
        LanguageRepo::SetConfigPath(std::filesystem::path(RD_SOURCE_ASSETS) /
                                    LanguageRepo::kConfigFile);
        LanguageRepo::SetConfigLoader({});
        LanguageRepo::SetSystemLanguageOverride(code);
        scene.reset();
        scene.emplace();
        scene->CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
    }
    std::optional<engine::Scene> scene;
};

}  // namespace

// The level title reads in the player's language, the number where the language puts it.
TEST_F(LabelTextTest, TheLevelNumberReadsInEveryLanguage) {
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"en", "Level 12"}, {"zh-Hans", "第12关"}, {"zh-Hant", "第12關"}, {"ja", "レベル 12"},
        {"ko", "레벨 12"},  {"ar", "المستوى 12"},  {"ru", "Уровень 12"},  {"es", "Nivel 12"},
        {"pt", "Nível 12"}, {"fr", "Niveau 12"},   {"tr", "Seviye 12"},   {"de", "Level 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Wake(c.code);
        EXPECT_EQ(LabelWithNumber(labels::kLevel, "Level {0}", 12), c.expected);
    }
}

// A label the table lacks, or one without a place for the number, never shows the number
// bare or the placeholder: the English pattern stands in.
TEST_F(LabelTextTest, AMissingOrNumberlessTextFallsBackToTheEnglishPattern) {
    Wake("fr");
    EXPECT_EQ(LabelWithNumber("no_such_label", "Level {0}", 3), "Level 3");
    EXPECT_EQ(LabelWithNumber(labels::kPlay, "Play {0}", 3), "Play 3");
}
