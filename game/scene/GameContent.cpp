/*
 * Turns the level and tuning JSON into checked values, resolves the names in them to pictures and
 * materials of the asset library, and copies the result into the managers. Text or a file first
 * becomes a JSON tree, then plain entries that still hold names, then levels that hold library
 * pointers; Apply comes last. Each step throws std::runtime_error at the first mistake, with a
 * label naming the file, record or section, and field. The sign templates at the end are built
 * from the library alone and need none of the files.
 */
#include "game/scene/GameContent.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/data/DataManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/Sign.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace {

using platform::Json;

// Being noreturn lets ReadTheme end on a call to this without a return value, and lets callers use
// a pointer or optional straight after their check.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

std::string FieldLabel(const std::string& prefix, const std::string& field) {
    return prefix + "field \"" + field + "\"";
}

// The file name serves only as a label in the message; no file is opened here.
Json ParseRoot(std::string_view text, const std::string& file) {
    std::string error;
    auto root = platform::ParseJson(text, &error);
    if (!root) Fail(file, "not valid JSON: " + error);
    return std::move(*root);
}

bool ReadBool(const Json& value, const std::string& where) {
    if (!value.is_boolean()) Fail(where, "expected true or false");
    return value.get<bool>();
}

// Accepts only numbers stored as integers, so 3.0 is refused although its value is whole. The
// limits are compared before get<int>, which would otherwise narrow: 2147483648 is one past the
// largest int and fails.
int ReadInt(const Json& value, const std::string& where) {
    if (!value.is_number_integer() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        Fail(where, "expected an integer");
    return value.get<int>();
}

// The range is tested on the double, because converting a double beyond float's range is
// undefined. 1e39 is a valid double and fails here. Integers are accepted too.
float ReadFloat(const Json& value, const std::string& where) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
        std::fabs(value.get<double>()) > std::numeric_limits<float>::max())
        Fail(where, "expected a number");
    return static_cast<float>(value.get<double>());
}

// Stream formatting keeps messages short: 2.5 prints as 2.5, where std::to_string would give
// 2.500000.
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Both bounds are allowed values. ReadFloat has already refused anything not finite, so the two
// comparisons decide every case; the message quotes the value as the JSON holds it.
float ReadFloatIn(const Json& value, const std::string& where, float low, float high) {
    const float f = ReadFloat(value, where);
    if (f < low || f > high)
        Fail(where, value.dump() + " is out of range (" + NumberText(low) + " to " +
                        NumberText(high) + ")");
    return f;
}

std::string ReadString(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected a string");
    return value.get<std::string>();
}

// The label of a bad entry carries its index counted from zero, so "entry 2" is the third string.
std::vector<std::string> ReadStrings(const Json& value, const std::string& where) {
    if (!value.is_array()) Fail(where, "expected an array of strings");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(ReadString(value[i], where + " entry " + std::to_string(i)));
    return out;
}

std::vector<float> ReadFloats(const Json& value, const std::string& where) {
    if (!value.is_array()) Fail(where, "expected an array of numbers");
    std::vector<float> out;
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(ReadFloat(value[i], where + " entry " + std::to_string(i)));
    return out;
}

// A theme's position in ThemeNames is taken as its enum value, so that list and the enumerators
// must stay in the same order. SignClothes relies on the same match in the other direction.
game::TitleEunm::衣服主题 ReadTheme(const Json& value, const std::string& where) {
    const std::string name = ReadString(value, where);
    const auto& names = game::TitleEunm::ThemeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<game::TitleEunm::衣服主题>(i);
    Fail(where, "unknown theme \"" + name + "\"");
}

// For fields that keep the theme as a string: the name is only checked, with no conversion to the
// enum.
void CheckTheme(const std::string& name, const std::string& where) {
    const auto& names = game::TitleEunm::ThemeNames();
    for (const auto& known : names)
        if (known == name) return;
    Fail(where, "unknown theme \"" + name + "\"");
}

// Content files are small; the limit keeps a wrong file from filling the memory.
Json ReadRoot(const std::string& folder, const std::string& file) {
    platform::JsonFile read =
        platform::ReadJsonFile(std::filesystem::path(folder) / file, GameContent::kMaxFileBytes);
    switch (read.status) {
        case platform::JsonFileStatus::Ok:
            break;
        case platform::JsonFileStatus::Missing:
        case platform::JsonFileStatus::Unreadable:
            // Missing and unreadable files end alike, since content has no defaults to fall back
            // on. Fail does not return, so these cases need no break.
            Fail(file, "cannot be read: " + read.error);
        case platform::JsonFileStatus::Invalid:
            Fail(file, read.error);
    }
    // A member of a local is not moved implicitly; without std::move the whole tree would be
    // copied.
    return std::move(read.value);
}

// Reads the members of one section, refusing any it does not know so that a misspelt
// name fails instead of silently leaving a value at zero.
template <class Handlers>
void ReadSection(const Json& section, const std::string& prefix, const Handlers& handlers) {
    // Runs over the members present in the file, not over the handlers, so a field that is absent
    // goes unnoticed here. A caller that requires one must record that its handler ran, as
    // LevelsFrom does.
    for (const auto& [key, value] : section.items()) {
        const auto it = handlers.find(key);
        if (it == handlers.end()) Fail(prefix + "field \"" + key + "\"", "unknown field");
        it->second(value, FieldLabel(prefix, key));
    }
}

using Handler = std::function<void(const Json&, const std::string&)>;
using HandlerTable = std::map<std::string, Handler>;

// Shared by ParseLevels and LoadLevels, so text and file go through the same checks. Records keep
// their order in the file.
std::vector<GameContent::LevelEntry> LevelsFrom(const Json& root, const std::string& file) {
    using LevelEntry = GameContent::LevelEntry;
    if (!root.is_array()) Fail(file, "expected an array of level records");

    std::vector<LevelEntry> entries;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const std::string prefix = file + ": record " + std::to_string(i) + ": ";
        const Json& record = root[i];
        // Fail adds its own ": ", so the one that ends the prefix is cut off: "levels.json: record
        // 2: " becomes "levels.json: record 2".
        if (!record.is_object()) Fail(prefix.substr(0, prefix.size() - 2), "expected an object");

        LevelEntry entry;
        // Entry, flags and handlers are created anew for each record. The handlers hold references
        // to this pass's entry and flags, and a flag kept from the previous record would hide a
        // missing field.
        bool hasTheme = false, hasIcon = false, hasSky = false;
        const HandlerTable handlers = {
            {"整装", [&](const Json& v, const std::string& w) { entry.整装 = ReadBool(v, w); }},
            {"LevelTitles",
             [&](const Json& v, const std::string& w) {
                 entry.LevelTitles = ReadTheme(v, w);
                 hasTheme = true;
             }},
            {"LevelIcons",
             [&](const Json& v, const std::string& w) {
                 entry.LevelIcons = ReadString(v, w);
                 hasIcon = true;
             }},
            {"地面材质",
             [&](const Json& v, const std::string& w) {
                 // A null means the same as leaving the field out: the name stays empty, and
                 // ResolveLevels then sets no ground material for the level.
                 if (!v.is_null()) entry.地面材质 = ReadString(v, w);
             }},
            {"场景道具",
             [&](const Json& v, const std::string& w) { entry.场景道具 = ReadBool(v, w); }},
            {"天空盒",
             [&](const Json& v, const std::string& w) {
                 entry.天空盒 = ReadString(v, w);
                 hasSky = true;
             }},
        };
        ReadSection(record, prefix, handlers);
        // Only these three fields are required. The others keep the defaults of LevelEntry when
        // the record leaves them out.
        if (!hasTheme) Fail(FieldLabel(prefix, "LevelTitles"), "missing");
        if (!hasIcon) Fail(FieldLabel(prefix, "LevelIcons"), "missing");
        if (!hasSky) Fail(FieldLabel(prefix, "天空盒"), "missing");
        entries.push_back(std::move(entry));
    }
    // Past the ordered pass the director draws from the first records; a shorter list
    // would draw records that are not there.
    const auto needed = static_cast<std::size_t>(LevelManager::kRandomRange);
    if (entries.size() < needed)
        Fail(file, std::to_string(entries.size()) + " level records; the random pick draws from " +
                       "the first " + std::to_string(needed) +
                       ", so at least that many are needed");
    return entries;
}

// The handlers below write into t by reference while the file's sections are walked. A section or
// field that the file leaves out is not an error; its values stay as Tuning initialises them.
GameContent::Tuning TuningFrom(const Json& root, const std::string& file) {
    if (!root.is_object()) Fail(file, "expected an object of sections");

    GameContent::Tuning t;
    // Every section of the file and the fields its controller reads. A section or field
    // missing here is an error, so that a misspelt name cannot silently leave values at
    // zero: a controller that gains tuning values adds its section here.
    const std::map<std::string, HandlerTable> sections = {
        {"LevelManager",
         {
             {"SignOffset",
              [&](const Json& v, const std::string& w) {
                  t.SignOffset =
                      ReadFloatIn(v, w, GameContent::kMinSignOffset, GameContent::kMaxSignOffset);
              }},
             {"默认材质",
              [&](const Json& v, const std::string& w) { t.默认材质 = ReadString(v, w); }},
         }},
        {"DataManager",
         {
             {"midInterStartLevel",
              [&](const Json& v, const std::string& w) { t.midInterStartLevel = ReadInt(v, w); }},
             {"midInterFrequency",
              [&](const Json& v, const std::string& w) { t.midInterFrequency = ReadInt(v, w); }},
             {"ratingLevel",
              [&](const Json& v, const std::string& w) { t.ratingLevel = ReadInt(v, w); }},
             {"SO", [&](const Json& v, const std::string& w) { t.SO = ReadInt(v, w); }},
             {"主题框",
              [&](const Json& v, const std::string& w) {
                  // The whole list is read before its names are checked, so a wrong type is
                  // reported with its entry number, an unknown theme by its name.
                  t.主题框 = ReadStrings(v, w);
                  for (const auto& name : t.主题框) CheckTheme(name, w);
              }},
             {"部件",
              [&](const Json& v, const std::string& w) {
                  t.部件 = ReadStrings(v, w);
                  for (const auto& key : t.部件) {
                      const auto pieces = game::TitleEunm::SplitItemKey(key);
                      // An item key must split into exactly two pieces, the theme first. The count
                      // is checked before pieces[0] is used.
                      if (pieces.size() != 2) Fail(w, "\"" + key + "\" is not an item key");
                      CheckTheme(pieces[0], w);
                  }
              }},
         }},
        {"ClothManager",
         {
             {"红色",
              [&](const Json& v, const std::string& w) {
                  if (!v.is_object()) Fail(w, "expected an object from theme name to boolean");
                  for (const auto& [theme, flag] : v.items()) {
                      CheckTheme(theme, w);
                      t.红色[theme] = ReadBool(flag, w + " entry \"" + theme + "\"");
                  }
              }},
             {"解锁进度",
              [&](const Json& v, const std::string& w) { t.解锁进度 = ReadFloats(v, w); }},
         }},
        {"MidInt",
         {
             {"triggers",
              [&](const Json& v, const std::string& w) {
                  // The count is tested before the entries are converted, so an overlong list is
                  // refused at once. A value that is not an array passes this test and is refused
                  // by ReadFloats.
                  if (v.is_array() && v.size() > GameContent::kMaxMidIntTriggers)
                      Fail(w, std::to_string(v.size()) + " entries, at most " +
                                  std::to_string(GameContent::kMaxMidIntTriggers));
                  t.midIntTriggers = ReadFloats(v, w);
                  // A second pass for the range, its result discarded. ReadFloats yields one float
                  // per entry, so i is valid for both lists, and reading v[i] again lets the
                  // message quote the number as written.
                  for (std::size_t i = 0; i < t.midIntTriggers.size(); ++i)
                      ReadFloatIn(v[i], w + " entry " + std::to_string(i), 0,
                                  GameContent::kMaxMidIntGap);
              }},
         }},
    };

    for (const auto& [name, section] : root.items()) {
        const auto it = sections.find(name);
        if (it == sections.end())
            Fail(file + ": section \"" + name + "\"", "no controller reads such a section");
        // With FieldLabel this makes labels such as: tuning.json: DataManager: field "SO".
        const std::string prefix = file + ": " + name + ": ";
        if (!section.is_object()) Fail(file + ": section \"" + name + "\"", "expected an object");
        ReadSection(section, prefix, it->second);
    }
    return t;
}

}  // namespace

// The size limit of ReadRoot does not apply to text handed in directly. The file name appears only
// in messages.
std::vector<GameContent::LevelEntry> GameContent::ParseLevels(std::string_view text,
                                                              const std::string& file) {
    return LevelsFrom(ParseRoot(text, file), file);
}

GameContent::Tuning GameContent::ParseTuning(std::string_view text, const std::string& file) {
    return TuningFrom(ParseRoot(text, file), file);
}

std::vector<GameContent::LevelEntry> GameContent::LoadLevels(const std::string& folder) {
    return LevelsFrom(ReadRoot(folder, "levels.json"), "levels.json");
}

GameContent::Tuning GameContent::LoadTuning(const std::string& folder) {
    return TuningFrom(ReadRoot(folder, "tuning.json"), "tuning.json");
}

// Both files are parsed before any asset name is looked up, so a malformed tuning file is reported
// ahead of an unknown picture in the levels. The result points at the library's pictures and
// materials, which must outlive it. CheckSignOffset and CheckMidIntTriggers are not run here: they
// need the walk per choice, which the caller has to supply.
GameContent::Content GameContent::Load(const std::string& folder,
                                       const engine::AssetLibrary& library) {
    Content content;
    content.entries = LoadLevels(folder);
    content.tuning = LoadTuning(folder);
    content.levels = ResolveLevels(content.entries, library);
    content.默认材质 = ResolveDefaultGround(content.tuning, library);
    return content;
}

// Signs spaced closer than this would put the next sign within the walk of a choice still open.
// Equality passes: with a walk of 6, a spacing of 6 is accepted and 5.9 throws.
void GameContent::CheckSignOffset(const Tuning& tuning, float walkPerChoice) {
    if (tuning.SignOffset < walkPerChoice)
        Fail("tuning.json: LevelManager: field \"SignOffset\"",
             NumberText(tuning.SignOffset) +
                 " is shorter than the runner walks during one choice (" +
                 NumberText(walkPerChoice) + ")");
}

void GameContent::CheckMidIntTriggers(const Tuning& tuning, float walkPerChoice, int gates) {
    for (std::size_t i = 0; i < tuning.midIntTriggers.size(); ++i) {
        const float at = tuning.midIntTriggers[i] * tuning.SignOffset;
        for (int k = 0; k < gates; ++k) {
            const float sign = static_cast<float>(k) * tuning.SignOffset;
            if (at >= sign && at <= sign + walkPerChoice)
                Fail("tuning.json: MidInt: field \"triggers\" entry " + std::to_string(i),
                     NumberText(tuning.midIntTriggers[i]) + " stands where the choice of gate " +
                         std::to_string(k + 1) + " is still open (up to " +
                         NumberText(walkPerChoice) + " past its sign)");
        }
    }
}

// Null means that no default ground was named. A name that is given but unknown throws instead, so
// null cannot stand for a misspelling.
const engine::Material* GameContent::ResolveDefaultGround(const Tuning& tuning,
                                                          const engine::AssetLibrary& library) {
    if (tuning.默认材质.empty()) return nullptr;
    return &ResolveMaterial(tuning.默认材质, library,
                            "tuning.json: LevelManager: field \"默认材质\"");
}

// Returns a reference so that callers need no null check; where is the full label of the field
// that held the name.
const engine::Material& GameContent::ResolveMaterial(const std::string& name,
                                                     const engine::AssetLibrary& library,
                                                     const std::string& where) {
    const engine::Material* material = library.FindMaterial(name);
    if (!material) Fail(where, "unknown material \"" + name + "\"");
    return *material;
}

// The result has one level per entry in the same order, and the labels follow the parser's
// pattern, so an unknown asset is reported at the same record index as a malformed field would be.
std::vector<game::Level> GameContent::ResolveLevels(const std::vector<LevelEntry>& entries,
                                                    const engine::AssetLibrary& library,
                                                    const std::string& file) {
    std::vector<game::Level> levels;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LevelEntry& e = entries[i];
        const std::string prefix = file + ": record " + std::to_string(i) + ": ";
        game::Level level;
        level.整装 = e.整装;
        level.LevelTitles = e.LevelTitles;
        level.LevelIcons = library.FindSprite(e.LevelIcons);
        if (!level.LevelIcons)
            Fail(FieldLabel(prefix, "LevelIcons"), "unknown picture \"" + e.LevelIcons + "\"");
        // An empty name skips the lookup, which would otherwise throw for it, and leaves the
        // level's own default.
        if (!e.地面材质.empty())
            level.地面材质 = &ResolveMaterial(e.地面材质, library, FieldLabel(prefix, "地面材质"));
        level.场景道具 = e.场景道具;
        level.天空盒 = &ResolveMaterial(e.天空盒, library, FieldLabel(prefix, "天空盒"));
        levels.push_back(level);
    }
    return levels;
}

// Checks nothing itself, so content should come from Load or the Parse and Resolve steps.
// Everything is copied and lists are replaced whole, which leaves content usable for another call.
// The MidInt triggers are not passed on here; they stay in content.tuning.
void GameContent::Apply(const Content& content, DataManager& data, ClothManager& cloth,
                        LevelManager& levels) {
    const Tuning& tuning = content.tuning;
    levels.levels = content.levels;
    levels.SignOffset = tuning.SignOffset;
    levels.默认材质 = content.默认材质;
    data.midInterStartLevel = tuning.midInterStartLevel;
    data.midInterFrequency = tuning.midInterFrequency;
    data.ratingLevel = tuning.ratingLevel;
    data.SO = tuning.SO;
    data.主题框 = tuning.主题框;
    data.部件 = tuning.部件;
    cloth.红色 = tuning.红色;
    cloth.解锁进度 = tuning.解锁进度;
}

// Both rounds have four signs, and this order becomes the order of the templates. A full outfit
// has no sign for 下装 and offers 配饰 as the last one instead.
std::vector<GameContent::Slot> GameContent::SignSlots(bool fullOutfit) {
    if (fullOutfit) return {Slot::头部, Slot::衣物, Slot::脚部, Slot::配饰};
    return {Slot::头部, Slot::衣物, Slot::下装, Slot::脚部};
}

// Collects one picture per theme for the slot, keyed by theme name. Every theme needs its picture:
// adding a theme without one for each slot in use makes this throw.
std::map<std::string, const engine::Sprite*> GameContent::SignClothes(
    Slot slot, const engine::AssetLibrary& library) {
    std::map<std::string, const engine::Sprite*> clothes;
    for (std::size_t i = 0; i < game::TitleEunm::ThemeNames().size(); ++i) {
        const auto theme = static_cast<Theme>(i);
        const std::string key = game::TitleEunm::ItemKey(theme, slot);
        const engine::Sprite* sprite = library.FindSprite(key);
        if (!sprite) Fail("sign icons", "no picture \"" + key + "\"");
        clothes[game::TitleEunm::ThemeName(theme)] = sprite;
    }
    return clothes;
}

// The pictures are looked up here, not when a sign is spawned, so a missing one fails while the
// templates are being built.
std::vector<engine::Template> GameContent::SignTemplates(bool fullOutfit,
                                                         const engine::AssetLibrary& library,
                                                         const SignLook& look) {
    std::vector<engine::Template> templates;
    for (const Slot slot : SignSlots(fullOutfit)) {
        auto clothes = SignClothes(slot, library);
        // The closure owns its map and its copy of look, so the template does not depend on this
        // function's locals or on the caller's look. The sprites are still the library's and must
        // outlive the template.
        templates.push_back(
            engine::Template{"Sign_" + game::TitleEunm::SlotName(slot),
                             [slot, clothes = std::move(clothes), look](engine::GameObject& root) {
                                 Sign& sign = root.AddComponent<Sign>();
                                 sign.部位 = slot;
                                 // A copy, not a move: the template may be spawned repeatedly, and
                                 // each sign needs the full map.
                                 sign.Clothes = clothes;
                                 // Runs last so that look sees the slot and the pictures already
                                 // set; an empty look is skipped, as calling an empty
                                 // std::function would throw.
                                 if (look) look(root, sign);
                             }});
    }
    return templates;
}
