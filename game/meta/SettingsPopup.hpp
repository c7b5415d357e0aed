#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The settings panel of the menu: the two sound switches, the twelve languages by their
// own names (the chosen one marked) and a close control. A language chosen here is kept
// for the next start; --lang still decides a run it is given to.
class SettingsPopup : public engine::Component {
  public:
    engine::GameObject* panel = nullptr;
    // Language code and the face of its button.
    std::vector<std::pair<std::string, engine::Image*>> languages;
    // The language this run speaks, marked while no choice is stored.
    std::string running;

    void Open();
    void Close();
    void Choose(const std::string& code);
    // The code marked now.
    std::string Marked() const;

  private:
    void Refresh();
};
