#include "game/meta/ClothManager.hpp"

#include "engine/core/Scene.hpp"

ClothManager* ClothManager::instance = nullptr;

void ClothManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        engine::Destroy(&gameObject());
    }
}

void ClothManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
