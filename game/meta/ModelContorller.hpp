#pragma once
#include <string>

#include "engine/core/Singleton.hpp"
#include "game/match/DressUpDoll.hpp"

// The fitting room's mannequin. It is laid out and blinks like a contestant, but it
// neither walks nor poses, and dressing only ever adds: every piece stays on until
// ResetPlayer, so one theme's pieces are worn together.
class ModelContorller : public engine::Singleton<ModelContorller, DressUpDoll> {
  public:
    // Shows piece `s`; a top hides the base top and a bottom the base bottom, no other
    // slot hides anything.
    void Dress(const std::string& s);
};
