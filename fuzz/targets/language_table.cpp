// The language table "language-config", read as the game reads it: by the singleton
// when it wakes in a fresh scene.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Scene.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/services/LanguageRepo.hpp"
#include "platform/CommandLine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string table(fuzz::Text(data, size));
    const auto& codes = platform::SupportedLanguages();
    // A new loader makes the next singleton read afresh; the length picks the column.
    LanguageRepo::SetSystemLanguageOverride(codes[size % codes.size()]);
    LanguageRepo::SetConfigLoader([table] { return std::optional<std::string>(table); });
    {
        engine::Scene scene;
        scene.CreateObject("LanguageRepo").AddComponent<LanguageRepo>();

        std::map<std::string, int> records;
        for (const LanguageRepo::Config& c : LanguageRepo::Configs()) ++records[c.Label];
        for (const LanguageRepo::Config& c : LanguageRepo::Configs()) {
            // A repeated label leaves every control with the text it shows.
            const std::string expected =
                records[c.Label] == 1 ? c.GetCurrentLanguageText() : std::string("kept");
            fuzz::Require(LanguageRepo::GetTextByLabel(c.Label, "kept") == expected,
                          "a label's text comes from its one record");
        }
    }
    LanguageRepo::SetConfigLoader({});
    return 0;
}
