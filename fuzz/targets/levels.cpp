// Level records: levels.json of the content folder.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "fuzz/FuzzSupport.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/match/LevelManager.hpp"
#include "game/scene/GameContent.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    // A bad file is a runtime_error naming it; anything else escaping is a finding.
    try {
        const auto entries = GameContent::ParseLevels(fuzz::Text(data, size));
        fuzz::RequireAcceptedJson(fuzz::Text(data, size));
        fuzz::Require(entries.size() >= static_cast<std::size_t>(LevelManager::kRandomRange),
                      "enough records for the random pick");
        for (const auto& entry : entries)
            fuzz::Require(
                static_cast<std::size_t>(entry.LevelTitles) < game::TitleEunm::ThemeNames().size(),
                "every theme is a known one");
    } catch (const std::runtime_error& error) {
        fuzz::Require(std::string_view(error.what()).rfind("levels.json", 0) == 0,
                      "the error names the file");
    }
    return 0;
}
