#pragma once
#include <map>
#include <string>

#include "engine/core/Scene.hpp"

namespace engine {

class Popup;

// Popup templates by name. Every look-up spawns a fresh copy from its template; a name
// without a template logs a warning and gives nothing.
class PopupRegistry {
  public:
    static void Register(const std::string& name, Template t);
    static void Clear();
    static bool Has(const std::string& name);
    // Spawns a copy under `parent` (the UI root's popup layer when null), invisible until
    // its Show(). Returns nullptr for an unknown name.
    static Popup* Get(const std::string& name, GameObject* parent = nullptr);
    // The open copy of that name spawned most recently, if any.
    static Popup* FindOpen(const std::string& name);

  private:
    static std::map<std::string, Template>& Templates();
};

}  // namespace engine
