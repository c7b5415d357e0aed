#pragma once
#include "engine/core/Assets.hpp"
#include "game/data/TitleEunm.hpp"

namespace game {

// One playable level as authored with the scene. Nothing changes it at run time.
struct Level {
    // Full outfit: the theme's clothing is one garment, so the runway has no bottoms gate.
    bool 整装 = false;
    TitleEunm::衣服主题 LevelTitles = TitleEunm::衣服主题::街头;
    const engine::Sprite* LevelIcons = nullptr;
    // nullptr: the level director's default ground.
    const engine::Material* 地面材质 = nullptr;
    // Switches on the props stored under the theme's name.
    bool 场景道具 = false;
    const engine::Material* 天空盒 = nullptr;
};

}  // namespace game
