/*
 * Stores the typed name as the player's and has the leaderboard take it up; Done uses what the
 * last Change copied.
 */
#include "game/meta/Rename.hpp"

#include <stdexcept>

#include "engine/core/Required.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/InputField.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/LeaderBoard.hpp"

void Rename::Change() {
    if (input) name = input->Text();
}

void Rename::Done() {
    engine::Required(DataManager::instance, "Rename", "DataManager").playerName = name;
    // Saved before the board is looked up, so a missing board does not lose the name.
    DataManager::instance->Save();
    auto* board = engine::FindObjectOfType<LeaderBoard>();
    if (!board) throw std::runtime_error("Rename: there is no leaderboard to refresh");
    board->InitName();
}
