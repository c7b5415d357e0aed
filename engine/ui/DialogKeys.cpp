/*
 * Turns a confirm or cancel key into a tap on a button of the topmost dialog, found by a
 * depth-first search from the UI root's object.
 */
#include "engine/ui/DialogKeys.hpp"

#include <SDL_keycode.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiRoot.hpp"

namespace engine {

DialogKeys* DialogKeys::Topmost(GameObject& root) {
    if (!root.ActiveSelf()) return nullptr;
    if (auto* group = root.GetComponent<CanvasGroup>(); group && !group->blocksRaycasts)
        return nullptr;
    const auto& children = root.Children();
    // Children are asked before the object's own component, so a nested dialog wins over the one
    // holding it.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (DialogKeys* found = Topmost(**it)) return found;
    auto* own = root.GetComponent<DialogKeys>();
    return own && own->Enabled() ? own : nullptr;
}

bool DialogKeys::HandleKey(UiRoot& ui, std::int32_t key) {
    const bool confirm = key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
    if (!confirm && key != SDLK_ESCAPE) return false;
    DialogKeys* top = Topmost(ui.gameObject());
    if (!top) return false;
    Button* control = confirm ? top->primary : top->decline;
    // A topmost dialog without this control ends the matter; none below it is tried.
    return control && ui.TapButton(*control);
}

}  // namespace engine
