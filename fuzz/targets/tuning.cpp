// Tuning records: tuning.json of the content folder.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "fuzz/FuzzSupport.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/scene/GameContent.hpp"
#include "platform/Json.hpp"

// ParseTuning either returns a Tuning or throws. The values it returns are checked one by one,
// while the section names are checked on the same text parsed a second time as JSON. A
// runtime_error passes only if its message begins with the file's name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    // A bad file is a runtime_error naming it; anything else escaping is a finding.
    try {
        const GameContent::Tuning t = GameContent::ParseTuning(fuzz::Text(data, size));
        fuzz::RequireAcceptedJson(fuzz::Text(data, size));
        // Every section is one a controller reads.
        const auto json = platform::ParseJson(fuzz::Text(data, size));
        for (const auto& [section, fields] : json->items())
            fuzz::Require(section == "LevelManager" || section == "DataManager" ||
                              section == "ClothManager" || section == "MidInt",
                          "every section is one a controller reads");
        // Zero means the file left SignOffset out.
        fuzz::Require(t.SignOffset == 0 || (t.SignOffset >= GameContent::kMinSignOffset &&
                                            t.SignOffset <= GameContent::kMaxSignOffset),
                      "SignOffset within range");
        fuzz::Require(t.midIntTriggers.size() <= GameContent::kMaxMidIntTriggers,
                      "a bounded trigger list");
        // A NaN gap fails as well, because its comparison with 0 is false. A gap of exactly 0 is
        // accepted, and no order among the gaps is asked for.
        for (const float gap : t.midIntTriggers)
            fuzz::Require(gap >= 0 && gap <= GameContent::kMaxMidIntGap, "triggers within range");
        // Only NaN and the infinities are ruled out here; a negative progress passes.
        for (const float progress : t.解锁进度)
            fuzz::Require(std::isfinite(progress), "finite unlock progress");
        // Just the number of parts is checked, so a key whose two parts name no known theme or
        // slot still passes.
        for (const std::string& key : t.部件)
            fuzz::Require(game::TitleEunm::SplitItemKey(key).size() == 2,
                          "every piece is an item key");
    } catch (const std::runtime_error& error) {
        fuzz::Require(std::string_view(error.what()).rfind("tuning.json", 0) == 0,
                      "the error names the file");
    }
    return 0;
}
