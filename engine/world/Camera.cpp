/*
 * Projects world points onto the canvas by turning them into camera space and scaling by focal
 * length over depth, and keeps the first camera to wake as the main one until it is destroyed.
 */
#include "engine/world/Camera.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/CanvasFit.hpp"

namespace engine {

namespace {
Ref<Camera> g_main;
}

Camera* Camera::Main() {
    return g_main.Get();
}

std::optional<Camera::CanvasPoint> Camera::WorldToCanvas(Vec3 world) const {
    Vec3 v = transform().Rotation().Inverse() * (world - transform().Position());
    if (v.z < nearClip) return std::nullopt;
    // Starts at -1, so the first call computes it: 60 degrees gives 960 / tan 30, about 1663.
    if (!(fieldOfView == focalFov_)) {
        focalFov_ = fieldOfView;
        focal_ = (CanvasFit::kCanvasHeight * 0.5f) / std::tan(fieldOfView * 0.5f * kDegToRad);
    }
    return CanvasPoint{CanvasFit::kCanvasWidth * 0.5f + v.x / v.z * focal_,
                       CanvasFit::kCanvasHeight * 0.5f - v.y / v.z * focal_};
}

void Camera::Awake() {
    if (!g_main) g_main = Ref<Camera>(this);
}

void Camera::OnDestroy() {
    if (g_main.Get() == this) g_main.Reset();
}

}  // namespace engine
