#include "game/meta/Rename.hpp"

#include <stdexcept>

#include "engine/core/Required.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/InputField.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/services/LabelText.hpp"

void Rename::Change() {
    if (input) name = input->Text();
}

void Rename::Done() {
    DataManager& data = engine::Required(DataManager::instance, "Rename", "DataManager");
    // OK on the name as shown keeps the stored one: the default, shown in the player's
    // language, stays the default.
    if (name != PlayerNameText(data.playerName)) data.playerName = name;
    data.Save();
    auto* board = engine::FindObjectOfType<LeaderBoard>();
    if (!board) throw std::runtime_error("Rename: there is no leaderboard to refresh");
    board->InitName();
}
