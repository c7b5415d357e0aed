#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/Game.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/SettingsPopup.hpp"
#include "game/screens/ScreenScene.hpp"
#include "support/Frames.hpp"

using namespace engine;

namespace {

// The game scene, the keyboard pressed as a player would: Enter, Space and Escape go to
// the topmost screen's controls, and what those leave to each screen's own keys.
class ScreenKeysTest : public ScreenScene, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        ScreenScene::SetUp();
        Start(GetParam());
    }
};

// The number keys pick the gate's cards in the order of the sign's pictures, in every
// language: 1 the first, 3 the last, the keypad's the same.
TEST_P(ScreenKeysTest, NumberKeysPickTheCardOfTheirNumber) {
    Key(SDLK_RETURN);  // play
    Game* game = scene->FindObjectOfType<Game>(true);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 60 * 20 && !game->canClick; ++i) scene->Tick(testing_support::kStep);
    ASSERT_TRUE(game->canClick);
    ASSERT_EQ(game->Score.size(), 3u);
    // One theme piece, one middle, one low: every card scores differently.
    ASSERT_NE(game->Score[0], game->Score[1]);
    ASSERT_NE(game->Score[1], game->Score[2]);
    ASSERT_NE(game->Score[0], game->Score[2]);
    const struct {
        std::int32_t key;
        std::size_t card;
    } cases[] = {{SDLK_3, 2},    {SDLK_1, 0},    {SDLK_2, 1},
                 {SDLK_KP_1, 0}, {SDLK_KP_3, 2}, {SDLK_KP_2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Key(c.key);
        ASSERT_TRUE(game->canClick) << "the gate is still open";
        EXPECT_EQ(game->CurrentScore(), game->Score[c.card]);
        ASSERT_TRUE(PlayerManager::instance->上一次点击);
        EXPECT_EQ(PlayerManager::instance->上一次点击->name,
                  game->Icontitles[c.card] + "_" + game->部位);
    }
}

// Escape closes what lies over the menu (the settings, the wheel, the fitting room) and
// only then, on the menu itself, asks before the game ends.
TEST_P(ScreenKeysTest, EscapeClosesWhatCoversTheMenuBeforeItAsksToQuit) {
    auto* quit = scene->FindObjectOfType<QuitPrompt>(true);
    auto* settings = scene->FindObjectOfType<SettingsPopup>(true);
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(settings, nullptr);
    auto* room = scene->Find("Room", true)->GetComponent<View>();
    ASSERT_NE(room, nullptr);
    const struct {
        const char* control;
        std::function<bool()> open;
    } overlays[] = {
        {"Settings gear", [&] { return settings->panel->ActiveSelf(); }},
        {"wheel", [] { return PopupRegistry::FindOpen("Spin") != nullptr; }},
        {"room", [&] { return room->gameObject().ActiveSelf(); }},
    };
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay.control);
        Button* opener = Named(overlay.control);
        ASSERT_NE(opener, nullptr);
        ASSERT_TRUE(UiRoot::Main()->TapButton(*opener));
        Run(1.0f);
        ASSERT_TRUE(overlay.open());
        Key(SDLK_ESCAPE);
        EXPECT_FALSE(quit->Asking()) << "the key went to what covers the menu";
        Run(1.0f);
        EXPECT_FALSE(overlay.open());
        EXPECT_FALSE(quit->Asking());
        Key(SDLK_ESCAPE);
        EXPECT_TRUE(quit->Asking()) << "on the menu itself";
        Key(SDLK_ESCAPE);
        ASSERT_FALSE(quit->Asking());
    }
}

// A popup over the menu with nothing to decline (the defeat popup: only try again) lets
// Escape go: the question is for the menu itself.
TEST_P(ScreenKeysTest, EscapeOnAPopupWithoutACloseAsksNothing) {
    auto* quit = scene->FindObjectOfType<QuitPrompt>(true);
    ASSERT_NE(quit, nullptr);
    UIManager::instance->ShowDefeat();
    Run(1.0f);
    ASSERT_NE(PopupRegistry::FindOpen("Defeat"), nullptr);
    Key(SDLK_ESCAPE);
    Run(0.5f);
    EXPECT_FALSE(quit->Asking());
    EXPECT_NE(PopupRegistry::FindOpen("Defeat"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenKeysTest, ::testing::Values("en", "ar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
