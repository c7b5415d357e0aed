/*
 * Mirrors the listed elements in place by flipping anchors, pivots, positions, alignments and fill
 * ends. Each flip undoes itself when repeated, so the same code goes both ways.
 */
#include "game/services/RtlLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/LanguageRepo.hpp"

bool RtlLayout::RightToLeft() {
    return LanguageRepo::CurrentLanguage() == SystemLanguage::Arabic;
}

void RtlLayout::Start() {
    Apply(RightToLeft());
}

void RtlLayout::Apply(bool rightToLeft) {
    // Without this guard a second call for the same direction would turn the layout back.
    if (rightToLeft == applied_) return;
    applied_ = rightToLeft;
    for (engine::RectTransform* rect : mirrored) {
        if (!rect) continue;
        // Anchors 0.1 and 0.3 become 0.9 and 0.7; the swap restores min below max as 0.7 and 0.9.
        rect->anchorMin.x = 1 - rect->anchorMin.x;
        rect->anchorMax.x = 1 - rect->anchorMax.x;
        std::swap(rect->anchorMin.x, rect->anchorMax.x);
        rect->pivot.x = 1 - rect->pivot.x;
        engine::Vec3& at = rect->transform().localPosition;
        at.x = -at.x;
    }
    using Align = engine::Text::Align;
    for (engine::Text* text : aligned) {
        if (!text) continue;
        if (text->align == Align::Left)
            text->align = Align::Right;
        else if (text->align == Align::Right)
            text->align = Align::Left;
    }
    for (engine::Image* bar : filled)
        if (bar) bar->fillFromEnd = !bar->fillFromEnd;
    for (engine::ProgressBar* bar : bars)
        if (bar) bar->fillFromEnd = !bar->fillFromEnd;
}
