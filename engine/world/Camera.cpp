#include "engine/world/Camera.hpp"

namespace engine {

namespace {
Ref<Camera> g_main;
}

Camera* Camera::Main() {
    return g_main.Get();
}

void Camera::Awake() {
    if (!g_main) g_main = Ref<Camera>(this);
}

void Camera::OnDestroy() {
    if (g_main.Get() == this) g_main.Reset();
}

}  // namespace engine
