/*
 * Shows and hides the quit panel; without one, Asking is false.
 */
#include "game/meta/QuitPrompt.hpp"

#include "engine/core/GameObject.hpp"

void QuitPrompt::Ask() {
    if (panel) panel->SetActive(true);
}

void QuitPrompt::Stay() {
    if (panel) panel->SetActive(false);
}

bool QuitPrompt::Asking() const {
    return panel && panel->ActiveSelf();
}
