#include "game/match/Skip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"

void Skip::Click() {
    // The victory popup opens over the stage: the skip popup goes, or it would stay
    // behind everything that follows.
    UIManager::instance->HideSkip();
    UIManager::instance->ShowV();
}
