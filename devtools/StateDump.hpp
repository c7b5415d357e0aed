#pragma once
#include <string>

namespace engine {
class Scene;
}

// The game state as one JSON object, for tests and bug reports: the progress store,
// the level director and its runway (signs in runway order with their options), the
// camera and motion flags and the match scores.
std::string StateDumpJson(const engine::Scene& scene);
// Writes it atomically; logs and returns false when it cannot.
bool WriteStateDump(const engine::Scene& scene, const std::string& path);
