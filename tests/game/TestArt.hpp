#pragma once
#include <string>

#include "engine/core/Assets.hpp"
#include "game/data/TitleEunm.hpp"

// Stand-in art: a 1x1 picture per item key and theme icon, and the materials the content
// names, so that the game's controllers can run without the generated art.
inline void AddTestArt(engine::AssetLibrary& library) {
    const auto& themes = game::TitleEunm::ThemeNames();
    for (const auto& theme : themes) {
        for (const auto& slot : game::TitleEunm::SlotNames())
            library.AddSprite(engine::Sprite{theme + "_" + slot, 1, 1, {0xFFFFFFFFu}});
        library.AddSprite(engine::Sprite{"icon_" + theme, 1, 1, {0xFFFFFFFFu}});
    }
    for (const char* name : {"ground_default", "ground_stripes", "ground_checks", "ground_wood",
                             "ground_sand", "ground_snow", "ground_marble", "ground_red", "sky_day",
                             "sky_dawn", "sky_sunset", "sky_night", "sky_pink", "sky_storm"}) {
        engine::Material material;
        material.name = name;
        library.AddMaterial(material);
    }
}
