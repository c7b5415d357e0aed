#include "game/match/GameManager.hpp"

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Scene.hpp"

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    if (!instance)
        instance = this;
    else if (instance != this)
        engine::Destroy(&gameObject());
}

void GameManager::Start() {
    engine::SoundManager::Instance().Play("General", "BGM");
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
