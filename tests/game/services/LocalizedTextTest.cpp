/*
 * Runs LocalizedText against a small in-memory language table. The fixture puts a LanguageRepo in
 * the scene with the system language set to "fr", each test adds labels that start out reading
 * "authored", ticks the scene and reads the text components back. A translated label therefore
 * reads "Jouer", an untouched one "authored" and a blanked one nothing.
 */
#include "game/services/LocalizedText.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/services/LanguageRepo.hpp"
#include "support/Frames.hpp"

using platform::LogLevel;

namespace {

// Columns are matched by tab position, so the empty Note field must stay: it is the double tab
// between "Jouer" and "Oyna". French is the tenth field after the label. The "twice" row is
// repeated on purpose, to give one key two records.
const char* kTable =
    "Label\tChinese\tEnglish\tArabic\tKorean\tRussian\tJapanese\tChineseTraditional\tSpanish\t"
    "Portuguese\tFrench\tNote\tTurkish\tGerman\n"
    "play\t开始\tPlay\tالعب\t플레이\tИграть\tプレイ\t開始\tJugar\tJogar\tJouer\t\tOyna\tSpielen\n"
    "twice\ta\tb\tc\td\te\tf\tg\th\ti\tj\t\tk\tl\n"
    "twice\ta\tb\tc\td\te\tf\tg\th\ti\tj\t\tk\tl\n";

class LocalizedTextTest : public GameTestEnvironment {
  protected:
    void SetUp() override {
        GameTestEnvironment::SetUp();
        // The loader and the language are set before the repo component exists, so it can't load
        // another table or language first, however early it reads them.
        LanguageRepo::SetConfigLoader([] { return std::string(kTable); });
        LanguageRepo::SetSystemLanguageOverride("fr");
        engine::Scene::BuildScope build(scene);
        scene.CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
    }

    // A label with the key `key` on `texts` text components that read "authored".
    engine::GameObject& Label(const std::string& key, int texts = 1,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene.CreateObject("Label " + key, parent);
        // The marker text tells a label that was left alone from one that was set to an empty
        // string.
        for (int i = 0; i < texts; ++i) object.AddComponent<engine::Text>().text = "authored";
        object.AddComponent<LocalizedText>().label = key;
        return object;
    }
    static std::string TextOf(const engine::GameObject& object, std::size_t i = 0) {
        return object.GetComponents<engine::Text>().at(i)->text;
    }

    engine::Scene scene;
};

TEST_F(LocalizedTextTest, FirstFrameShowsTheTranslation) {
    engine::GameObject& label = Label("play");
    EXPECT_EQ(TextOf(label), "authored");  // nothing before its first frame
    scene.Tick(testing_support::kStep);
    EXPECT_EQ(TextOf(label), "Jouer");
}

TEST_F(LocalizedTextTest, EveryTextOnTheObjectIsSet) {
    engine::GameObject& label = Label("play", 2);
    scene.Tick(testing_support::kStep);
    EXPECT_EQ(TextOf(label, 0), "Jouer");
    EXPECT_EQ(TextOf(label, 1), "Jouer");
}

TEST_F(LocalizedTextTest, MissingKeyShowsNothingAndRepeatedKeyKeepsTheAuthoredText) {
    engine::GameObject& missing = Label("nowhere");
    engine::GameObject& repeated = Label("twice");
    engine::GameObject& fine = Label("play");
    // Several frames, so the results must also hold after the first one.
    testing_support::RunFor(scene, 0.1f);
    EXPECT_EQ(TextOf(missing), "");
    EXPECT_EQ(TextOf(repeated), "authored");
    EXPECT_TRUE(Logged(LogLevel::Error, "label \"twice\" is in more than one record"));
    EXPECT_EQ(TextOf(fine), "Jouer");  // the failure stays with its own label
}

TEST_F(LocalizedTextTest, LabelShownLaterLocalizesWhenItFirstRuns) {
    engine::GameObject& popup = scene.CreateObject("Popup");
    popup.SetActive(false);
    engine::GameObject& label = Label("play", 1, &popup);
    // The label itself is never switched off. Its inactive parent alone keeps it from running, and
    // the repo has had its own first frames by the time the popup opens.
    testing_support::RunFor(scene, 0.1f);
    EXPECT_EQ(TextOf(label), "authored");
    popup.SetActive(true);
    scene.Tick(testing_support::kStep);
    EXPECT_EQ(TextOf(label), "Jouer");
}

}  // namespace
