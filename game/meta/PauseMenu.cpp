/*
 * Holds and releases a match by switching the scene's pause and the sound manager's together. The
 * scene's flag is the only record of the pause, so IsPaused reads it directly.
 */
#include "game/meta/PauseMenu.hpp"

#include "engine/audio/SoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/View.hpp"
#include "game/meta/SoundSwitch.hpp"
#include "game/services/LocalizedText.hpp"
#include "game/services/RtlLayout.hpp"

void PauseMenu::Pause() {
    // Nothing is held unless there is a panel to show and the match view is up; a repeated call
    // changes nothing.
    if (IsPaused() || !panel || !match || !match->IsShown()) return;
    scene().paused = true;
    engine::SoundManager::Instance().SetPaused(true);
    panel->SetActive(true);
    // No frame runs while paused, so the panel's texts are set here.
    std::vector<LocalizedText*> texts;
    panel->GetComponentsInChildren<LocalizedText>(texts);
    for (LocalizedText* t : texts) t->Apply();
    std::vector<RtlLayout*> rows;
    panel->GetComponentsInChildren<RtlLayout>(rows);
    for (RtlLayout* r : rows) r->Apply(RtlLayout::RightToLeft());
    std::vector<SoundSwitch*> switches;
    panel->GetComponentsInChildren<SoundSwitch>(switches);
    for (SoundSwitch* s : switches) s->Refresh();
}

void PauseMenu::Resume() {
    // Without a pause in force this returns early, leaving the sound manager's state as it is.
    if (!IsPaused()) return;
    scene().paused = false;
    engine::SoundManager::Instance().SetPaused(false);
    if (panel) panel->SetActive(false);
}

void PauseMenu::WindowFocusLost() {
    if (followsWindowFocus) Pause();
}

bool PauseMenu::IsPaused() const {
    return scene().paused;
}
