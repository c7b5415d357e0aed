#include "game/meta/PieceToast.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"

void PieceToast::Show(const engine::Sprite* piece) {
    if (picture) picture->sprite = piece;
    left_ = kSeconds;
    gameObject().SetActive(true);
}

PieceToast* PieceToast::Find() {
    return engine::FindObjectOfType<PieceToast>(true);
}

void PieceToast::Update() {
    // Real time: a paused game or a video's frozen clock must not keep it up.
    left_ -= scene().UnscaledDeltaTime();
    if (left_ <= 0) gameObject().SetActive(false);
}
