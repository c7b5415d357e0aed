#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/InputEvent.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The game controllers plugged in: each is opened as SDL reports it (those already there
// at the start arrive the same way) and closed as it goes, at any time. Their buttons and
// sticks become the game's input events, in the same queue as the mouse and the keys.
class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller subsystem; false (with the reason logged) when it cannot,
    // and the game then plays without pads.
    bool Open();
    void Close();

    // When `ev` is a controller's event, what it means goes into `out` (nothing for one
    // this ignores) and the answer is true.
    bool Translate(const SDL_Event& ev, std::vector<InputEvent>& out);
    std::size_t Count() const { return open_.size(); }

  private:
    std::map<std::int32_t, _SDL_GameController*> open_;  // by instance id
    bool init_ = false;
};

}  // namespace engine
