#include "game/match/Avatar.hpp"

#include <stdexcept>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Required.hpp"
#include "engine/world/Figure.hpp"
#include "game/data/TitleEunm.hpp"

namespace {

engine::GameObject& Required(engine::GameObject* object, const Avatar& avatar, const char* field) {
    return engine::Required(object, avatar.gameObject().name, field);
}

}  // namespace

void Avatar::Awake() {
    anim = gameObject().GetComponent<engine::Animator>();
}

void Avatar::Start() {
    engine::GameObject& root = gameObject();
    for (std::size_t i = kFirstPiece; i < root.ChildCount(); ++i) {
        engine::GameObject& piece = root.Child(i);
        if (!服装.emplace(piece.name, &piece).second)
            throw std::runtime_error(root.name + ": two outfit pieces are named \"" + piece.name +
                                     "\"");
    }
}

void Avatar::Update() {
    time -= engine::Time::DeltaTime();
    if (time <= 0) {
        // Restart first: a face that cannot blink then fails once per blink, not per frame.
        time = engine::Random::Range(1.1f, 3.1f);
        Blink();
    }
}

void Avatar::Dress(const std::string& s) {
    const std::vector<std::string> parts = game::TitleEunm::SplitItemKey(s);
    if (engine::GameObject* last = 上一次点击.Get()) last->SetActive(false);
    auto found = 服装.find(s);
    if (found == 服装.end())
        throw std::out_of_range(gameObject().name + ": no outfit piece \"" + s + "\"");
    engine::GameObject* piece = found->second;
    上一次点击 = piece;
    if (parts.size() < 2)
        throw std::out_of_range(gameObject().name + ": \"" + s + "\" names no slot");
    const std::string& slot = parts[1];
    // Hiding a base layer is one way: only ResetPlayer shows it again.
    if (slot == "衣物")
        Required(内衣, *this, "内衣").SetActive(false);
    else if (slot == "下装")
        Required(内裤, *this, "内裤").SetActive(false);
    else if (slot == "眉毛")
        Required(眉毛, *this, "眉毛").SetActive(false);
    piece->SetActive(true);

    if (升级特效) {
        engine::Vec3 at = 特效位置 ? 特效位置->transform.Position() : transform().Position();
        if (engine::GameObject* running = burst.Get()) gameObject().scene().Destroy(running);
        burst = &engine::Instantiate(升级特效, at, engine::Quat::Identity(), gameObject().Parent());
    }
}

void Avatar::DelectPeiShi() {
    for (const auto& entry : 服装) {
        const std::vector<std::string> parts = game::TitleEunm::SplitItemKey(entry.second->name);
        if (parts.size() == 2 && parts[1] == "配饰") entry.second->SetActive(false);
    }
}

void Avatar::ResetPlayer() {
    engine::GameObject& root = gameObject();
    for (std::size_t i = kFirstPiece; i < root.ChildCount(); ++i) root.Child(i).SetActive(false);
    Required(内衣, *this, "内衣").SetActive(true);
    Required(内裤, *this, "内裤").SetActive(true);
    Required(眉毛, *this, "眉毛").SetActive(true);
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
    if (splash) splash->transform.SetEulerAngles({-90, 0, 0});
}

void Avatar::Blink() {
    engine::GameObject& face = gameObject().Child(0);
    engine::Animator* faceAnim = face.GetComponent<engine::Animator>();
    if (!face.ActiveInHierarchy()) return;
    if (!faceAnim) throw std::runtime_error(gameObject().name + ": the face has no animator");
    faceAnim->SetTrigger("zy");
}
