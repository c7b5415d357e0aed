#pragma once
#include <SDL.h>

namespace testing_support {

// A virtual game controller with every button and axis of the controller layout, seen by
// SDL as a real pad (no hardware needed). SDL's joystick subsystem must be up.
struct VirtualPad {
    int index = -1;
    SDL_Joystick* stick = nullptr;

    bool Attach() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Test pad";
        index = SDL_JoystickAttachVirtualEx(&d);
        if (index < 0) return false;
        stick = SDL_JoystickOpen(index);
        return stick != nullptr;
    }
    void Detach() {
        if (stick) SDL_JoystickClose(stick);
        stick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(stick, a, v); }
};

}  // namespace testing_support
