#include "game/meta/Defeat.hpp"

#include <stdexcept>

#include "game/data/UIManager.hpp"
#include "game/match/LevelManager.hpp"

void Defeat::TryAgain() {
    if (!LevelManager::instance) throw std::runtime_error("Defeat: there is no LevelManager");
    LevelManager::instance->LevelTry();
    if (!UIManager::instance) throw std::runtime_error("Defeat: there is no UIManager");
    UIManager::instance->HideG();
    UIManager::instance->ShowM();
}
