/*
 * Each late update projects a point above the followed model's head onto the canvas and places the
 * tag there, or hides the tag when that point is of no use. LookUp runs before the cached figure
 * and rect are read, so a normal frame needs no component search.
 */
#include "game/match/YouMarker.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/CanvasFit.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "game/match/PlayerManager.hpp"

void YouMarker::LookUp(engine::GameObject* followed) {
    const std::uint64_t version = scene().ComponentsVersion();
    // The version is compared before either cached pointer is used, so a component that has left
    // the scene is not reached through an old pointer.
    if (followed == followedSeen_ && tag == tagSeen_ && version == version_) return;
    followedSeen_ = followed;
    tagSeen_ = tag;
    version_ = version;
    figure_ = followed ? followed->GetComponent<engine::Figure>() : nullptr;
    rect_ = tag ? tag->GetComponent<engine::RectTransform>() : nullptr;
}

void YouMarker::LateUpdate() {
    if (!tag) return;
    engine::GameObject* followed =
        model ? model
              : (PlayerManager::instance ? &PlayerManager::instance->gameObject() : nullptr);
    engine::Camera* camera = engine::Camera::Main();
    LookUp(followed);
    engine::RectTransform* rect = rect_;
    if (!followed || !camera || !rect || !followed->ActiveInHierarchy()) {
        tag->SetActive(false);
        return;
    }
    float height = 1.8f;
    if (engine::Figure* figure = figure_) {
        // A model falling into the pool lies down: no head for the tag to hang over.
        if (figure->action == engine::Figure::Action::Fall) {
            tag->SetActive(false);
            return;
        }
        // The world scale turns the figure's own height into world units: 1.8 at a y scale of 0.5
        // gives 0.9, and the point then lies 0.2 above that.
        height = figure->height * followed->transform.LossyScale().y;
    }
    const engine::Vec3 overHead =
        followed->transform.Position() + engine::Vec3{0, height + 0.2f, 0};
    auto at = camera->WorldToCanvas(overHead);
    const float w = rect->size.x, h = rect->size.y;
    // Canvas y grows downwards, so at->y is the tag's bottom edge and at->y - h its top, which has
    // to clear the HUD band. A tag 100 wide needs x above 50 and the same margin on the right.
    const bool shown = at && at->y - h > hudBottom && at->y < engine::CanvasFit::kCanvasHeight &&
                       at->x > w * 0.5f && at->x < engine::CanvasFit::kCanvasWidth - w * 0.5f;
    tag->SetActive(shown);
    // The tag hangs with its bottom middle at the point over the head.
    if (shown) tag->transform.localPosition = {at->x - w * 0.5f, at->y - h, 0};
}
