#pragma once
#include <array>

#include "game/screens/UiBuild.hpp"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
}  // namespace engine
class Game;

// The match screen, in canvas units (1080 x 1920, y down).
//
// BuildMatchView puts the gate-choice controller `Game` on `gameView` (the match view:
// a full-screen UI object carrying its View) and builds under it:
//   the HUD       level title on top, the rival's running total top left, the player's
//                 top right
//   "Choice"      the gate-choice panel, switched off: the level theme's icon and
//                 localized name, three option cards (300 x 380 buttons wired to
//                 Click1..Click3, each with its icon Image) and the time bar
// The score effects are world objects (see BuildScoreEffect); hand them in here. Set
// UIManager::Choice to the returned panel. The judges' board comes with it, registered
// as the "Broad" popup (RegisterBroadPopup).
struct MatchView {
    Game* game = nullptr;
    engine::GameObject* choice = nullptr;
    std::array<engine::Button*, 3> options{};
};

MatchView BuildMatchView(engine::GameObject& gameView, engine::ParticleSystem* playerScoreEffect,
                         engine::ParticleSystem* npcScoreEffect, float maxTime = 5.0f);

// Registers the "Broad" popup: the judges' board with three mark tiles under the name of
// the contestant they belong to, closing itself after a few seconds. It catches no taps.
void RegisterBroadPopup();

// The gate's keys: 1, 2 and 3 (on the keypad too) tap the cards, in the order of the
// gate sign's pictures.
uibuild::ScreenKeys MatchKeys(const MatchView& view);
