// The wardrobe: wardrobe.json of the content folder, every unlockable piece in order.
#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/scene/MetaContent.hpp"
#include "platform/Json.hpp"

namespace {

// Names match exactly, so a difference in case makes a name unknown.
bool Known(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// ParseWardrobe's pieces are compared index by index with the "pieces" entries of the same text
// parsed as JSON, so a dropped, added or reordered piece shows up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string_view text = fuzz::Text(data, size);
    // A bad file is a runtime_error naming it; anything else escaping is a finding.
    try {
        const auto pieces = MetaContent::ParseWardrobe(text);
        fuzz::RequireAcceptedJson(text);
        fuzz::Require(!pieces.empty(), "at least one piece");
        // The pieces in the file's order, each once.
        const auto json = platform::ParseJson(text);
        // The equal sizes must be settled before the loop, which uses one index for both lists.
        fuzz::Require(json && json->is_object() && json->contains("pieces") &&
                          json->at("pieces").size() == pieces.size(),
                      "one piece for each entry of \"pieces\"");
        std::set<std::string> seen;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const MetaContent::Piece& piece = pieces[i];
            fuzz::Require(json->at("pieces").at(i).at("key") == piece.key,
                          "pieces keep their order");
            // insert reports false in second when the key is already in the set, so the second of
            // two equal keys fails.
            fuzz::Require(seen.insert(piece.key).second, "no piece is listed twice");
            const auto parts = game::TitleEunm::SplitItemKey(piece.key);
            // The count comes first because parts[0] and parts[1] exist only when the key split in
            // two; && stops before reading them otherwise.
            fuzz::Require(parts.size() == 2 && Known(game::TitleEunm::ThemeNames(), parts[0]) &&
                              Known(game::TitleEunm::SlotNames(), parts[1]),
                          "every key names a known theme and slot");
            // Both ends are allowed, so a piece may cost 0, and a NaN price fails the comparison.
            fuzz::Require(piece.price >= 0 && piece.price <= 1e9f,
                          "prices from 0 to 1,000,000,000 diamonds");
        }
    } catch (const std::runtime_error& error) {
        // Searching backwards from position 0 can match only at the very start, so a message
        // naming the file later on fails.
        fuzz::Require(std::string_view(error.what()).rfind("wardrobe.json", 0) == 0,
                      "the error names the file");
    }
    return 0;
}
