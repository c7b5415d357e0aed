#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/data/Level.hpp"
#include "game/data/TitleEunm.hpp"

class ClothManager;
class DataManager;
class LevelManager;
class Sign;

// The values a designer tunes, read from the content folder (assets/):
//   levels.json  the level records in play order
//   tuning.json  the other authored values, one section per controller
// Every problem throws std::runtime_error naming the file and the field, e.g.
//   levels.json: record 7: field "LevelTitles": unknown theme "xx"
// Names of pictures and materials are resolved in a separate step, so the files can be
// checked without the art. Load does both steps, so that every content error surfaces
// before the scene is built.
class GameContent {
  public:
    using Theme = game::TitleEunm::衣服主题;
    using Slot = game::TitleEunm::服装部位;

    // A level record with its pictures and materials still named.
    struct LevelEntry {
        bool 整装 = false;
        Theme LevelTitles = Theme::街头;
        std::string LevelIcons;
        std::string 地面材质;  // empty: the level director's default ground
        bool 场景道具 = false;
        std::string 天空盒;
    };

    struct Tuning {
        // LevelManager
        float SignOffset = 0;
        std::string 默认材质;
        // DataManager: starting values; remote settings may replace the four pacing ints.
        int midInterStartLevel = 0;
        int midInterFrequency = 0;
        int ratingLevel = 0;
        int SO = 0;
        std::vector<std::string> 主题框;
        std::vector<std::string> 部件;
        // ClothManager
        std::map<std::string, bool> 红色;
        std::vector<float> 解锁进度;
        // MidInt: trigger places along the runway, in sign gaps from the first sign
        // (0.5 is halfway between the first and the second).
        std::vector<float> midIntTriggers;
    };

    // The largest content file read: ours are a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    // Bounds of the tuning values: signs closer than a stride overlap their triggers,
    // farther than this the walk between gates takes longer than any player waits (the
    // scene asks for more room between signs, see CheckSignOffset).
    static constexpr float kMinSignOffset = 1.0f;
    static constexpr float kMaxSignOffset = 100.0f;
    // Mid-run triggers stand between the first sign (gap 0) and the finish line, which
    // is a few metres past the gap after the fourth sign.
    static constexpr std::size_t kMaxMidIntTriggers = 16;
    static constexpr float kMaxMidIntGap = 4.1f;

    // The content folder read, checked and resolved against the art.
    struct Content {
        std::vector<LevelEntry> entries;
        std::vector<game::Level> levels;
        Tuning tuning;
        const engine::Material* 默认材质 = nullptr;  // null when tuning names none
    };
    static Content Load(const std::string& folder, const engine::AssetLibrary& library);
    // A gate's choice must close before the runner reaches the next gate, or the gates
    // after it never open: the signs stand at least `walkPerChoice` apart.
    static void CheckSignOffset(const Tuning& tuning, float walkPerChoice);
    // An interstitial must not cover a gate while its choice runs: no mid-run trigger
    // stands within `walkPerChoice` after any of the `gates` signs.
    static void CheckMidIntTriggers(const Tuning& tuning, float walkPerChoice, int gates);

    static std::vector<LevelEntry> ParseLevels(std::string_view text,
                                               const std::string& file = "levels.json");
    static Tuning ParseTuning(std::string_view text, const std::string& file = "tuning.json");

    // Read `folder`/levels.json and `folder`/tuning.json.
    static std::vector<LevelEntry> LoadLevels(const std::string& folder);
    static Tuning LoadTuning(const std::string& folder);

    static std::vector<game::Level> ResolveLevels(const std::vector<LevelEntry>& entries,
                                                  const engine::AssetLibrary& library,
                                                  const std::string& file = "levels.json");
    static const engine::Material& ResolveMaterial(const std::string& name,
                                                   const engine::AssetLibrary& library,
                                                   const std::string& where);

    // The level director's default ground, named by tuning.json.
    static const engine::Material* ResolveDefaultGround(const Tuning& tuning,
                                                        const engine::AssetLibrary& library);

    // Gives the controllers their authored values: the level records and the tuning.
    static void Apply(const Content& content, DataManager& data, ClothManager& cloth,
                      LevelManager& levels);

    // The slots of one sign set in runway order: head, top, bottoms, feet for ordinary
    // levels; head, one-piece, feet, accessory for full-outfit levels.
    static std::vector<Slot> SignSlots(bool fullOutfit);
    // One option icon per theme for a sign of `slot`: the piece pictures by item key.
    static std::map<std::string, const engine::Sprite*> SignClothes(
        Slot slot, const engine::AssetLibrary& library);
    // A sign set. Each template adds a Sign with its slot and icons; `look` then gives
    // the copy its boards and trigger.
    using SignLook = std::function<void(engine::GameObject& root, Sign& sign)>;
    static std::vector<engine::Template> SignTemplates(bool fullOutfit,
                                                       const engine::AssetLibrary& library,
                                                       const SignLook& look = {});
};
