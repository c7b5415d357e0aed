/*
 * Retrying calls LevelTry on the level manager first, then HideG and ShowM on the UI manager.
 */
#include "game/meta/Defeat.hpp"

#include <stdexcept>

#include "engine/core/Required.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/LevelManager.hpp"

void Defeat::TryAgain() {
    engine::Required(LevelManager::instance, "Defeat", "LevelManager").LevelTry();
    engine::Required(UIManager::instance, "Defeat", "UIManager").HideG();
    UIManager::instance->ShowM();
}
