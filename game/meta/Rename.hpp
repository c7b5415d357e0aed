#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class InputField;
}

// The rename dialog over the leaderboard.
class Rename : public engine::Component {
  public:
    std::string name;
    engine::InputField* input = nullptr;

    // A name longer than this would not fit its row on the board.
    static constexpr std::size_t kMaxCharacters = 20;

    void Change();
    void Done();
};
