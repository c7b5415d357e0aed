#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

// Calls its listeners when tapped: pressed and released over the same button while it
// is interactable. Needs a graphic on its object or below to be hit.
class Button final : public Component {
  public:
    bool interactable = true;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    // Runs the listeners as a tap would (used by the UI root).
    void Click();
    bool IsPressed() const { return pressed_; }
    // The pointer rests over it (a mouse; a finger hovers only while it touches).
    bool IsHovered() const { return hovered_; }

  private:
    friend class UiRoot;
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
