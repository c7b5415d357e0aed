#include "engine/ui/Button.hpp"

#include "engine/core/Scene.hpp"

namespace engine {

void Button::Click() {
    // A listener may remove listeners or destroy things: run from a copy.
    auto listeners = listeners_;
    for (auto& fn : listeners) Scene::Guard(Name(), "click", fn);
}

}  // namespace engine
