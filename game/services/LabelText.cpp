/*
 * Puts a number into a label's translated pattern, or into `english` when that pattern has no {0}.
 */
#include "game/services/LabelText.hpp"

#include "game/data/TextFormat.hpp"
#include "game/services/LanguageRepo.hpp"

std::string LabelWithNumber(const char* label, const char* english, int number) {
    std::string pattern = LanguageRepo::GetTextByLabel(label);
    // An empty text fails this test too.
    if (pattern.find("{0}") == std::string::npos) pattern = english;
    return FormatText(pattern, IntText(number));
}
