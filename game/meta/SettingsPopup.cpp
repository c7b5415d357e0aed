/*
 * Opens and closes the settings panel and keeps the language buttons coloured; a choice goes
 * straight into PlayerSettings, and the repaint that follows reads it back from there.
 */
#include "game/meta/SettingsPopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/meta/PlayerSettings.hpp"

namespace {
const engine::Color kMarked = engine::Color::Hex(0xFF5FA2);
const engine::Color kPlain = engine::Color(90, 50, 130);
}  // namespace

void SettingsPopup::Open() {
    if (!panel) return;
    panel->SetActive(true);
    Refresh();
}

void SettingsPopup::Close() {
    if (panel) panel->SetActive(false);
}

void SettingsPopup::Choose(const std::string& code) {
    PlayerSettings::SetLanguageCode(code);
    Refresh();
}

std::string SettingsPopup::Marked() const {
    std::string stored = PlayerSettings::LanguageCode();
    return stored.empty() ? running : stored;
}

void SettingsPopup::Refresh() {
    const std::string marked = Marked();
    // A null face is skipped, and a marked code that has no entry here leaves the buttons plain.
    for (auto& [code, face] : languages)
        if (face) face->color = code == marked ? kMarked : kPlain;
}
