/*
 * Keeps a figure's pieces findable by name and makes its face blink. Start fills the map that
 * Piece and DelectPeiShi read, so before the first frame Piece throws and DelectPeiShi hides
 * nothing. ResetPlayer walks the children instead and does not depend on the map. Blinking runs
 * separately, on a timer in Update.
 */
#include "game/match/DressUpDoll.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Required.hpp"
#include "game/data/TitleEunm.hpp"

void DressUpDoll::Start() {
    engine::GameObject& root = gameObject();
    for (std::size_t i = kFirstPiece; i < root.ChildCount(); ++i) {
        engine::GameObject& piece = root.Child(i);
        // emplace keeps the first entry and reports false for a repeated name; the second piece
        // could never be reached by its key, hence the error.
        if (!服装.emplace(piece.name, &piece).second)
            throw std::runtime_error(root.name + ": two outfit pieces are named \"" + piece.name +
                                     "\"");
    }
}

void DressUpDoll::Update() {
    time -= engine::Time::DeltaTime();
    // The timer starts at 1, so the first blink comes after about a second and later ones at
    // random gaps of 1.1 to 3.1 seconds.
    if (time <= 0) {
        // Restart first: a face that cannot blink then fails once per blink, not per frame.
        time = engine::Random::Range(1.1f, 3.1f);
        Blink();
    }
}

engine::GameObject& DressUpDoll::Piece(const std::string& s) const {
    auto found = 服装.find(s);
    if (found == 服装.end())
        throw std::out_of_range(gameObject().name + ": no outfit piece \"" + s + "\"");
    return *found->second;
}

void DressUpDoll::Cover(engine::GameObject* base, const char* field) {
    engine::Required(base, gameObject().name, field).SetActive(false);
}

void DressUpDoll::DelectPeiShi() {
    for (const auto& entry : 服装)
        if (game::TitleEunm::IsAccessory(entry.second->name)) entry.second->SetActive(false);
}

void DressUpDoll::ResetPlayer() {
    engine::GameObject& root = gameObject();
    for (std::size_t i = kFirstPiece; i < root.ChildCount(); ++i) root.Child(i).SetActive(false);
    // The base layers must come back here, since Dress only ever hides them.
    engine::Required(内衣, root.name, "内衣").SetActive(true);
    engine::Required(内裤, root.name, "内裤").SetActive(true);
    engine::Required(眉毛, root.name, "眉毛").SetActive(true);
}

void DressUpDoll::Blink() {
    engine::GameObject& face = gameObject().Child(0);
    engine::Animator* faceAnim = face.GetComponent<engine::Animator>();
    // Checked before the animator, so a hidden face skips its blink quietly even if it has none.
    if (!face.ActiveInHierarchy()) return;
    if (!faceAnim) throw std::runtime_error(gameObject().name + ": the face has no animator");
    faceAnim->SetTrigger("zy");
}
