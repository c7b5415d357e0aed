#pragma once

namespace engine {
class Button;
class GameObject;
class View;
}  // namespace engine
class FittingRoom;

// The fitting room view: the title, the mannequin on its turntable (a sideways drag
// turns it), the slot cards in one column beside it, the list of theme buttons, the
// placeholder for an empty wardrobe, and the back control (Escape), which leaves through
// UIManager.HideRoom. The mannequin is built when the room first shows.
struct RoomScreen {
    engine::View* view = nullptr;
    FittingRoom* room = nullptr;
    engine::Button* back = nullptr;
};
RoomScreen BuildRoomScreen(engine::GameObject& canvas);
