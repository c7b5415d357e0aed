/*
 * Turns SDL controller events into the game's input events and owns the controller handles behind
 * them. A device-added event opens a handle and files it under its instance id, and the removed
 * event closes and erases that entry. Button and axis events are passed on with the id SDL gives,
 * without a look at the map.
 */
#include "engine/render/Gamepads.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/Log.hpp"

namespace engine {

Gamepads::~Gamepads() {
    Close();
}

bool Gamepads::Open() {
    if (init_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        platform::LogWarning(std::string("No game controllers: ") + SDL_GetError());
        return false;
    }
    init_ = true;
    return true;
}

void Gamepads::Close() {
    // Handles are closed while the subsystem still runs. Clearing the map and init_ makes a second
    // Close, such as the destructor's, do nothing.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (init_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    init_ = false;
}

bool Gamepads::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    InputEvent e;
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; everything after names the instance.
            SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
            if (!pad) {
                platform::LogWarning(std::string("A game controller could not be opened: ") +
                                     SDL_GetError());
                return true;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening a pad that is already open returns the same handle with its reference count
            // raised, so this close undoes only the extra open, and no second PadAdded is sent.
            if (open_.count(id)) {
                SDL_GameControllerClose(pad);  // one reference per pad is enough
                return true;
            }
            open_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            platform::LogInfo(std::string("Game controller: ") + (name ? name : "unnamed"));
            e.type = InputEvent::Type::PadAdded;
            e.pad = id;
            out.push_back(e);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = open_.find(ev.cdevice.which);
            // An id that was not opened here still counts as handled, but yields no PadRemoved
            // without an earlier PadAdded.
            if (it == open_.end()) return true;
            SDL_GameControllerClose(it->second);
            open_.erase(it);
            e.type = InputEvent::Type::PadRemoved;
            e.pad = ev.cdevice.which;
            out.push_back(e);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadButtonDown
                                                         : InputEvent::Type::PadButtonUp;
            e.pad = ev.cbutton.which;
            e.control = ev.cbutton.button;
            out.push_back(e);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            e.type = InputEvent::Type::PadAxis;
            e.pad = ev.caxis.which;
            e.control = ev.caxis.axis;
            // SDL's range is one longer on the negative side.
            e.axis = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
            out.push_back(e);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
