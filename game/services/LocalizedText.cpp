#include "game/services/LocalizedText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/LanguageRepo.hpp"

void LocalizedText::Start() {
    Apply();
}

void LocalizedText::Apply() {
    // Our one text component stands for both the plain and the rich label; each text on
    // the object gets its own lookup.
    for (engine::Text* text : gameObject().GetComponents<engine::Text>())
        text->text = LanguageRepo::GetTextByLabel(label, text->text);
}
