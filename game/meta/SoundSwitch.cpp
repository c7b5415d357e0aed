/*
 * Flips one of two stored sound settings and writes its state as a word; the setting is read from
 * PlayerSettings for each refresh, so the switch holds no copy.
 */
#include "game/meta/SoundSwitch.hpp"

#include "engine/ui/Text.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"

namespace {
bool IsOn(SoundSwitch::Kind kind) {
    return kind == SoundSwitch::Kind::Music ? PlayerSettings::MusicOn()
                                            : PlayerSettings::EffectsOn();
}
}  // namespace

void SoundSwitch::Toggle() {
    const bool on = !IsOn(kind);
    if (kind == Kind::Music)
        PlayerSettings::SetMusicOn(on);
    else
        PlayerSettings::SetEffectsOn(on);
    Refresh();
}

void SoundSwitch::Refresh() {
    if (!state) return;
    const bool on = IsOn(kind);
    std::string text = LanguageRepo::GetTextByLabel(on ? labels::kOn : labels::kOff);
    // An empty lookup falls back to the English word.
    state->text = text.empty() ? (on ? "On" : "Off") : text;
}
