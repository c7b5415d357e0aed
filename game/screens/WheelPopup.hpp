#pragma once

namespace engine {
struct Template;
}

// "Spin", the lucky wheel, in canvas units (1080 x 1920, y down), on a dimmed backdrop:
// the title, the close control (top right), the wheel "wheel" (a 760 unit disc at
// x 160, y 440) under its fixed pointer, the rolls left before the outfit piece is sure,
// and the video-badged roll control. Enter rolls, Escape closes.
void RegisterWheelPopup();

// The wheel's sparkle that flies with a prize to the menu.
engine::Template WheelSparkle();
