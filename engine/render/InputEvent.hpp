#pragma once
#include <cstdint>
#include <string>

namespace engine {

// One thing the player did, already in canvas units. Mouse and touch arrive as the same
// single pointer, so the UI never cares which device it was. Game controllers arrive as
// their own buttons and axes, named as SDL's game-controller layout names them.
struct InputEvent {
    enum class Type {
        Quit,         // the window was closed: end the game
        PointerDown,  // press at (x, y)
        PointerUp,    // release at (x, y)
        PointerMove,  // motion at (x, y); `pressed` tells a drag from a hover
        TextInput,    // `text` holds UTF-8 (accents and IME results included)
        KeyDown,      // `key` is the SDL key code, `repeat` for auto-repeat
        KeyUp,
        Resized,    // the output size changed; layout may want to follow
        FocusLost,  // the window went to the background
        Wheel,      // mouse wheel over (x, y); `wheel` notches, positive away from the player

        // Game controllers.
        PadButtonDown,  // `control` is an SDL_GameControllerButton of the pad `pad`
        PadButtonUp,
        PadAxis,     // `control` is an SDL_GameControllerAxis, `axis` -1..1 (right, down +)
        PadAdded,    // a controller was plugged in (or was there at the start)
        PadRemoved,  // and pulled out: whatever it held is let go
    };

    Type type = Type::Quit;
    float x = 0.0f;
    float y = 0.0f;
    bool pressed = false;
    std::string text;
    std::int32_t key = 0;
    std::uint16_t modifiers = 0;  // SDL_Keymod bits
    bool repeat = false;
    float wheel = 0.0f;
    std::int32_t pad = -1;  // the controller's instance id
    std::int32_t control = 0;
    float axis = 0.0f;
};

}  // namespace engine
