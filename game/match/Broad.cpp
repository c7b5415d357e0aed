/*
 * Fills the score popup with marks, caption and tag colour, and closes it by a timer that getScore
 * starts.
 */
#include "game/match/Broad.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LocalizedText.hpp"

void Broad::Awake() {
    p = gameObject().GetComponent<engine::Popup>();
}

// The list and texts both need at least three entries: at() throws on fewer, before the closing
// timer is set.
void Broad::getScore(const std::vector<int>& l) {
    for (std::size_t i = 0; i < 3; ++i) texts.at(i)->text = std::to_string(l.at(i));
    Invoke([this] { Hide(); }, kShowSeconds);
}

void Broad::setContestant(Contestant c) {
    const bool player = c == Contestant::Player;
    if (name) {
        name->label = player ? labels::kYou : labels::kRival;
        name->Apply();
    }
    if (nameTag) nameTag->color = player ? playerColor : rivalColor;
}

void Broad::Hide() {
    if (p) p->Close();
}
