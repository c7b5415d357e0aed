/*
 * Repaints the three cards every frame from the chosen index and the pointer; Pick and OnEnable
 * change the index and repaint at once.
 */
#include "game/match/ChoiceCards.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/match/Game.hpp"

void ChoiceCards::Pick(std::size_t k) {
    // A refused tap or an index above 2 leaves the earlier mark standing.
    if (k >= buttons.size() || (game && !game->canClick)) return;
    chosen_ = static_cast<int>(k);
    LateUpdate();
}

void ChoiceCards::OnEnable() {
    // Every gate opens the panel afresh: nothing is chosen yet.
    chosen_ = -1;
    LateUpdate();
}

void ChoiceCards::LateUpdate() {
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const bool chosen = chosen_ == static_cast<int>(k);
        const bool hovered = buttons[k] && buttons[k]->IsHovered() && (!game || game->canClick);
        // Chosen wins over hovered: with chosen_ at 1 and the pointer on card 1, it keeps kChosen.
        if (faces[k]) faces[k]->color = chosen ? kChosen : hovered ? kHover : kFace;
        if (rings[k]) rings[k]->SetActive(chosen);
    }
}
