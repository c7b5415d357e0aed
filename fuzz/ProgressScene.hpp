#pragma once
#include <string>

#include "engine/core/Scene.hpp"

class ClothManager;
class DataManager;

namespace fuzz {

// The progress store and a wardrobe of three pictures, as authored: what loading the
// preferences and the save file needs.
class ProgressScene {
  public:
    ProgressScene();

    // Loads the save file and writes it back; the text written. `accepted` tells whether
    // the load took the file (an unreadable one is moved aside).
    std::string RoundTripSave(bool* accepted = nullptr);

    engine::Scene scene;
    DataManager* data = nullptr;
    ClothManager* cloth = nullptr;
};

}  // namespace fuzz
