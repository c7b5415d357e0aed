/*
 * Moves the main camera each frame toward one anchor, chosen in Update from the public flags.
 * isRun outranks isScore, and isWatch counts only during a run, so a close-up interrupts the run
 * view and then gives way to it. Other classes set isRun and isScore, while setWatch and
 * WinSequence set the rest. ResetCamera is the only jump; all other movement goes through Glide.
 */
#include "game/match/CameraManager.hpp"

#include <stdexcept>

#include "engine/world/Camera.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"

namespace {

const engine::Transform& Anchor(const engine::GameObject* anchor, const char* field) {
    if (!anchor) throw std::runtime_error(std::string("CameraManager: ") + field + " is not set");
    return anchor->transform;
}

}  // namespace

engine::Vec3 CameraManager::Glide(engine::Transform& camera, const engine::Transform& anchor,
                                  float f) {
    // A share above 1 would carry the camera past the anchor and a negative one away from it.
    f = engine::Clamp01(f);
    const engine::Vec3 to = anchor.Position();
    // With kRunFactor a gap of 10 becomes 9.7, then about 9.41; toward an anchor at rest it drops
    // below kWalkDistance after 99 frames.
    camera.SetPosition(engine::Lerp(camera.Position(), to, f));
    camera.SetRotation(engine::Lerp(camera.Rotation(), anchor.Rotation(), f));
    return to;
}

void CameraManager::Update() {
    engine::Camera* main = engine::Camera::Main();
    if (!main) return;
    engine::Transform& cam = main->transform();

    if (isRun && isWatch) {
        // The close-up time runs down only in this branch, so it stands still while isRun is
        // false.
        time -= engine::Time::DeltaTime();
        // An accessory tap before any other close-up leaves nothing to look at.
        if (cameraWatchPositon) Glide(cam, *cameraWatchPositon, kWatchFactor);
        if (time <= 0) isWatch = false;
    } else if (isRun) {
        const engine::Transform& run = Anchor(cameraRunPosition, "cameraRunPosition");
        // The anchor rides on the runner, not on the camera: the glide leaves it in place.
        const engine::Vec3 runAt = Glide(cam, run, kRunFactor);
        // Holds on every frame the camera stays this close, so the walk is switched on again each
        // time. Whoever stops the walk must clear isRun as well, or the next frame restarts it.
        if (engine::Distance(cam.Position(), runAt) < kWalkDistance) {
            if (!PlayerManager::instance || !NpcController::instance || !GameManager::instance)
                throw std::runtime_error(
                    "CameraManager: the avatars or the game manager are missing");
            PlayerManager::instance->setWalk(true);
            NpcController::instance->setWalk(true);
            GameManager::instance->isMove = true;
        }
    } else if (isScore && !iswin) {
        Glide(cam, Anchor(cameraScorePosition, "cameraScorePosition"), kScoreFactor);
    } else if (isScore) {
        const engine::Transform& end = isFail ? Anchor(cameraFailPosition, "cameraFailPosition")
                                              : Anchor(cameraWinPosition, "cameraWinPosition");
        Glide(cam, end, kScoreFactor);
    }
}

void CameraManager::setWatch(const std::string& s) {
    engine::GameObject* anchor = nullptr;
    if (s == "头部" || s == "眉毛")
        anchor = cameraHeadPosition;
    else if (s == "衣物")
        anchor = cameraClothPosition;
    else if (s == "下装")
        anchor = cameraPanchPosition;
    else if (s == "脚部")
        anchor = cameraShoePosition;
    // Any other slot (the accessory) keeps the close-up it had.
    if (anchor) cameraWatchPositon = &anchor->transform;
    // Set for unknown slots too, and the time restarts in full, so a new tap during a close-up
    // prolongs it.
    isWatch = true;
    time = watchTime;
}

void CameraManager::ResetCamera() {
    const engine::Transform& start = Anchor(cameraStartPosition, "cameraStartPosition");
    if (engine::Camera* main = engine::Camera::Main()) {
        // Sets the pose directly, so a new level does not open with a long glide from the last
        // view.
        main->transform().SetPosition(start.Position());
        main->transform().SetRotation(start.Rotation());
    }
    iswin = false;
    isFail = false;
}

void CameraManager::SetWinPosition(bool b) {
    StartSequence(WinSequence(b));
}

engine::Sequence CameraManager::WinSequence(bool b) {
    // iswin stays false during this second, so Update holds the score view before leaving for the
    // final one.
    co_await engine::Wait(1.0f);
    iswin = true;
    // Set with no wait after iswin, so Update never sees the new iswin paired with an old isFail.
    isFail = !b;
}
