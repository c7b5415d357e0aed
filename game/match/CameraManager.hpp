#pragma once
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/core/Singleton.hpp"

namespace engine {
class Transform;
}

// Glides the main camera between authored anchors: start view, run view (and starts the
// walk once close to it), a close-up of the slot being chosen, the score view at the
// finish, then the win or fail view. The glides close a fixed share of the gap per
// frame, so they go on while the game is paused.
class CameraManager : public engine::Singleton<CameraManager> {
  public:
    engine::GameObject* cameraStartPosition = nullptr;
    engine::GameObject* cameraRunPosition = nullptr;
    engine::GameObject* cameraScorePosition = nullptr;
    engine::GameObject* cameraHeadPosition = nullptr;
    engine::GameObject* cameraClothPosition = nullptr;
    engine::GameObject* cameraPanchPosition = nullptr;
    engine::GameObject* cameraShoePosition = nullptr;
    engine::GameObject* cameraWinPosition = nullptr;
    engine::GameObject* cameraFailPosition = nullptr;
    bool isRun = false;
    bool isWatch = false;
    bool isScore = false;
    // Seconds one close-up lasts.
    float watchTime = 0;
    float time = 0;
    bool iswin = false;
    bool isFail = false;
    engine::Transform* cameraWatchPositon = nullptr;

    // Share of the remaining gap closed per frame.
    static constexpr float kWatchFactor = 0.05f;
    static constexpr float kRunFactor = 0.03f;
    static constexpr float kScoreFactor = 0.05f;
    // The walk starts once the camera is this close to the run view.
    static constexpr float kWalkDistance = 0.5f;

    void setWatch(const std::string& s);
    void ResetCamera();
    void SetWinPosition(bool b);

  protected:
    void Update() override;

  private:
    engine::Sequence WinSequence(bool b);
    // Returns the anchor's world position it glided toward.
    engine::Vec3 Glide(engine::Transform& camera, const engine::Transform& anchor, float f);
};
