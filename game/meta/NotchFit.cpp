#include "game/meta/NotchFit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"

void NotchFit::Start() {
    float ratio =
        static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    // Canvas y grows downwards, so "down" adds.
    if (ratio >= 2.1f) transform().localPosition.y += bias;
}
