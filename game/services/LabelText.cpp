/*
 * Turns label keys into finished screen texts, falling back to the caller's text when the current
 * language has nothing usable.
 */
#include "game/services/LabelText.hpp"

#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"

std::string LabelWithNumber(const char* label, const char* english, int number) {
    std::string pattern = LanguageRepo::GetTextByLabel(label);
    // A translation that lacks "{0}" is replaced as well, since the number would otherwise vanish
    // from it.
    if (pattern.find("{0}") == std::string::npos) pattern = english;
    return FormatText(pattern, IntText(number));
}

std::string PlayerNameText(const std::string& stored) {
    // A player who types exactly the default name sees it translated too.
    if (stored != DataManager::kDefaultName) return stored;
    // The same word as the tag over the player's model.
    std::string shown = LanguageRepo::GetTextByLabel(labels::kYou);
    return shown.empty() ? stored : shown;
}
