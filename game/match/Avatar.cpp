/*
 * Dresses and poses a contestant. Dress swaps the previewed piece and hides the base layer under
 * the new one; layers hidden this way come back only when ResetAll reaches ResetPlayer. The pose
 * setters drive the animator that Awake finds, so they must not run before it. A fall is split in
 * two, with the animation first and the splash after a delay.
 */
#include "game/match/Avatar.hpp"

#include <stdexcept>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/world/Figure.hpp"
#include "game/data/TitleEunm.hpp"

void Avatar::Awake() {
    anim = gameObject().GetComponent<engine::Animator>();
}

void Avatar::Dress(const std::string& s) {
    const std::vector<std::string> parts = game::TitleEunm::SplitItemKey(s);
    // Hiding the last piece before showing the new one matters when both are the same: it goes off
    // here and on again below, so it ends visible.
    if (engine::GameObject* last = 上一次点击.Get()) last->SetActive(false);
    engine::GameObject& piece = Piece(s);
    上一次点击 = &piece;
    if (parts.size() < 2)
        throw std::out_of_range(gameObject().name + ": \"" + s + "\" names no slot");
    // For "街头_衣物" the parts are "街头" and "衣物", so the slot is "衣物" and 内衣 is hidden. Slots outside
    // this chain cover nothing.
    const std::string& slot = parts[1];
    if (slot == "衣物")
        Cover(内衣, "内衣");
    else if (slot == "下装")
        Cover(内裤, "内裤");
    else if (slot == "眉毛")
        Cover(眉毛, "眉毛");
    piece.SetActive(true);

    if (升级特效) {
        engine::Vec3 at = 特效位置 ? 特效位置->transform.Position() : transform().Position();
        if (engine::GameObject* running = burst.Get()) gameObject().scene().Destroy(running);
        // The burst goes under the avatar's parent, because a child added to the avatar itself
        // would count as an outfit piece.
        burst = &engine::Instantiate(升级特效, at, engine::Quat::Identity(), gameObject().Parent());
    }
}

void Avatar::ResetAll() {
    anim->SetInteger("Dance", 0);
    // The new level starts on its feet, though the last one ended in the water.
    if (auto* figure = GetComponent<engine::Figure>()) figure->StandUp();
    transform().SetEulerAngles({0, 180, 0});
    ResetPlayer();
}

void Avatar::setWalk(bool b) {
    anim->SetBool("Walk", b);
}

void Avatar::setShow(bool b) {
    anim->SetBool("Show", b);
}

void Avatar::setDance(bool b) {
    // Zero means not dancing, so the random pick starts at 1.
    anim->SetInteger("Dance", b ? engine::Random::Range(1, 6) : 0);
}

void Avatar::setFall() {
    anim->SetTrigger("Fall");
    Invoke([this] { FallWater(); }, 落水时间);
}

void Avatar::FallWater() {
    engine::GameObject* splash = nullptr;
    if (落水特效)
        splash = &engine::Instantiate(落水特效, transform().Position(), transform().Rotation());
    engine::SoundManager::Instance().Play("General", "Fall");
    // Replaces the avatar's rotation given at creation, so the splash has the same orientation
    // whichever way the figure faced.
    if (splash) splash->transform.SetEulerAngles({-90, 0, 0});
}
