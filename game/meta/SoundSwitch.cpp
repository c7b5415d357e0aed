/*
 * Flips one stored sound setting and redraws the row from it. The state is not cached here: Toggle
 * and Refresh both ask PlayerSettings, so a row enabled again shows whatever is stored by then.
 */
#include "game/meta/SoundSwitch.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/RtlLayout.hpp"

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
    const bool on = IsOn(kind);
    if (state) {
        std::string text = LanguageRepo::GetTextByLabel(on ? labels::kOn : labels::kOff);
        state->text = text.empty() ? (on ? "On" : "Off") : text;
    }
    if (track) track->color = on ? onColor : offColor;
    if (knob) {
        // On is towards where the reader's eye goes next: the right, or in Arabic the left.
        const bool right = on != RtlLayout::RightToLeft();
        const float w = knob->size.x, h = knob->size.y;
        // Anchored to the right end, the inset must be negative to move the knob inwards. With an
        // inset of 6, "on" gives anchor 1 and -6, or anchor 0 and +6 in Arabic.
        knob->Anchored({right ? 1.0f : 0.0f, 0.5f}, w, h, right ? -knobInset : knobInset, 0);
    }
}
