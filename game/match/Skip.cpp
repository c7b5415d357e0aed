#include "game/match/Skip.hpp"

#include "game/data/UIManager.hpp"

void Skip::Click() {
    UIManager::instance->ShowV();
}
