/*
 * Turns the wardrobe and rival name files into checked data and gives the wardrobe to
 * ClothManager. Text becomes a list of pieces, the pieces become three parallel lists of pictures,
 * backdrops and prices, and those are assigned to the manager. The order in the file is kept all
 * the way, since one index must mean the same piece in each list. The first problem found throws,
 * so no partly filled list is returned.
 */
#include "game/scene/MetaContent.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "game/data/TitleEunm.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace {

// Because this does not return, callers can use a value straight after its check without an else
// branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

std::string Read(const std::string& folder, const std::string& file) {
    std::string error;
    auto text = platform::ReadTextFile(folder + "/" + file, &error);
    // The message carries the bare file name, without the folder.
    if (!text) Fail(file, "cannot be read: " + error);
    return std::move(*text);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<MetaContent::Piece> MetaContent::ParseWardrobe(std::string_view text,
                                                           const std::string& file) {
    std::string error;
    auto root = platform::ParseJson(text, &error);
    if (!root) Fail(file, "not valid JSON: " + error);
    // Presence and type are tested before a value is read, here and for each field below, so wrong
    // content ends in a message naming the field and not in an error from the JSON library.
    if (!root->is_object() || !root->contains("pieces") || !(*root)["pieces"].is_array())
        Fail(file, "expected an object with an array \"pieces\"");
    const auto& list = (*root)["pieces"];
    if (list.empty()) Fail(file, "\"pieces\" is empty");
    std::vector<Piece> pieces;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Pieces are counted from 0 in messages: the first one in the file is "piece 0".
        const std::string where = file + ": piece " + std::to_string(i);
        const auto& e = list[i];
        if (!e.is_object()) Fail(where, "expected an object");
        Piece p;
        if (!e.contains("key") || !e["key"].is_string()) Fail(where, "\"key\" must be a string");
        p.key = e["key"].get<std::string>();
        const auto parts = game::TitleEunm::SplitItemKey(p.key);
        // The key must split into exactly two parts, the first found among the themes and the
        // second among the slots.
        if (parts.size() != 2 || !Contains(game::TitleEunm::ThemeNames(), parts[0]) ||
            !Contains(game::TitleEunm::SlotNames(), parts[1]))
            Fail(where, "\"" + p.key + "\" is not an item key");
        // insert tells in `second` whether the key was new, so a repeated key is caught in the
        // same step.
        if (!seen.insert(p.key).second) Fail(where, "\"" + p.key + "\" is listed twice");
        if (!e.contains("backdrop") || !e["backdrop"].is_string())
            Fail(where, "\"backdrop\" must be a string");
        p.backdrop = e["backdrop"].get<std::string>();
        if (!e.contains("price") || !e["price"].is_number())
            Fail(where, "\"price\" must be a number");
        const double price = e["price"].get<double>();
        // Tested as a double before narrowing, with both limits allowed: 0 and 1000000000 pass, -1
        // fails. The cast below can still round large prices, for example 16777217 to 16777216.
        if (!std::isfinite(price) || price < 0 || price > 1e9)
            Fail(where, "\"price\" must be between 0 and 1000000000");
        p.price = static_cast<float>(price);
        pieces.push_back(std::move(p));
    }
    return pieces;
}

std::vector<MetaContent::Piece> MetaContent::LoadWardrobe(const std::string& folder) {
    return ParseWardrobe(Read(folder, "wardrobe.json"), "wardrobe.json");
}

MetaContent::Wardrobe MetaContent::Resolve(const std::vector<Piece>& pieces,
                                            const engine::AssetLibrary& library,
                                            const std::string& file) {
    // The sprite pointers are borrowed from the library, which has to outlive the wardrobe.
    Wardrobe wardrobe;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string where = file + ": piece " + std::to_string(i);
        const engine::Sprite* picture = library.FindSprite(pieces[i].key);
        if (!picture) Fail(where, "no picture \"" + pieces[i].key + "\"");
        const engine::Sprite* backdrop = library.FindSprite(pieces[i].backdrop);
        if (!backdrop) Fail(where, "no picture \"" + pieces[i].backdrop + "\"");
        // Appended only once both lookups have succeeded, which keeps the three lists equally
        // long.
        wardrobe.pictures.push_back(picture);
        wardrobe.backdrops.push_back(backdrop);
        wardrobe.prices.push_back(pieces[i].price);
    }
    return wardrobe;
}

void MetaContent::Apply(const Wardrobe& wardrobe, ClothManager& cloth) {
    cloth.服装 = wardrobe.pictures;
    cloth.黑色背景 = wardrobe.backdrops;
    cloth.解锁金钱 = wardrobe.prices;
    // The manager is given its own progress back, after the piece lists are in place, because the
    // padding depends on how many pieces there are.
    cloth.SetProgress(cloth.解锁进度);
}

std::string MetaContent::LoadNames(const std::string& folder) {
    std::string text = Read(folder, "rival-names.txt");
    std::string out;
    out.reserve(text.size());
    // Dropping each carriage return makes a file with Windows line ends read like any other:
    // "A\r\nB" becomes "A\nB".
    for (char c : text)
        if (c != '\r') out.push_back(c);
    return out;
}
