/*
 * Gathers the running game's state into one JSON object and writes it out as text. Managers are
 * reached through their static instance pointers, and one that is null leaves its key out instead
 * of writing a null, so a reader must test for the key first; the signs, the finish and the frame
 * count come from the scene passed in. The signs and popups arrays are there even when empty. A
 * bot's own last report takes precedence over a replayed one, and either is parsed so that it
 * nests as JSON rather than as a quoted string.
 */
#include "devtools/StateDump.hpp"

#include "engine/ui/PopupRegistry.hpp"

#include <algorithm>

#include "devtools/AutoplayBot.hpp"
#include "devtools/ReplaySession.hpp"
#include "engine/core/Scene.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/EndTrigger.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Sign.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"

using platform::Json;

// Reads without changing anything: the scene is const and the managers are held by pointers to
// const, so a dump can be taken in the middle of a run.
std::string StateDumpJson(const engine::Scene& scene) {
    Json root;
    if (const DataManager* d = DataManager::instance) {
        Json j;
        j["钻石"] = d->钻石;
        j["奖杯"] = d->奖杯;
        j["level"] = d->level;
        j["playerName"] = d->playerName;
        j["排名"] = d->排名;
        j["主题框"] = d->主题框;
        j["部件"] = d->部件;
        j["LevelStart"] = d->LevelStart;
        j["LevelPlay"] = d->LevelPlay;
        j["ShowIntCount"] = d->ShowIntCount;
        j["midInterStartLevel"] = d->midInterStartLevel;
        j["midInterFrequency"] = d->midInterFrequency;
        j["ratingLevel"] = d->ratingLevel;
        j["currentFre"] = d->currentFre;
        j["SO"] = d->SO;
        j["Level_Archieved_1"] = d->Level_Archieved_1;
        j["Level_Archieved_2"] = d->Level_Archieved_2;
        j["Level_Archieved_3"] = d->Level_Archieved_3;
        j["Level_Archieved_4"] = d->Level_Archieved_4;
        j["Level_Archieved_5"] = d->Level_Archieved_5;
        j["Level_Archieved_10"] = d->Level_Archieved_10;
        j["ShowAdInt_5"] = d->ShowAdInt_5;
        j["ShowAdInt_7"] = d->ShowAdInt_7;
        j["ShowAdInt_10"] = d->ShowAdInt_10;
        j["ShowAdRv_2"] = d->ShowAdRv_2;
        root["DataManager"] = j;
    }
    if (const ClothManager* c = ClothManager::instance) {
        Json j;
        j["当前解锁服装序号"] = c->当前解锁服装序号;
        j["解锁进度"] = c->解锁进度;
        // Starts as an explicit object, because a Json that is never given a key stays null: with
        // no themes in the map the dump shows {} and not null.
        Json red = Json::object();
        for (const auto& [theme, isNew] : c->红色) red[theme] = isNew;
        j["红色"] = red;
        root["ClothManager"] = j;
    }
    if (const LevelManager* l = LevelManager::instance) {
        Json j;
        j["level"] = l->level;
        j["currenLevel"] = l->currenLevel;
        j["levelGrounp"] = Json(std::vector<int>(l->levelGrounp.begin(), l->levelGrounp.end()));
        // The sign is tested before the cast to an unsigned type. With three levels, 0 to 2 pass,
        // while -1 or 3 leaves out the theme and 整装 but keeps the fields above.
        if (l->currenLevel >= 0 && static_cast<std::size_t>(l->currenLevel) < l->levels.size()) {
            const game::Level& rec = l->levels[static_cast<std::size_t>(l->currenLevel)];
            j["theme"] = game::TitleEunm::ThemeName(rec.LevelTitles);
            j["整装"] = rec.整装;
        }
        root["LevelManager"] = j;
    }
    // Signs in runway order: the run goes towards -z.
    std::vector<Sign*> signs = scene.FindObjectsOfType<Sign>(true);
    // Larger z comes first: signs at -12, -5 and -20 come out as -5, -12, -20. The comparison must
    // stay strict, as std::sort requires; signs at the same z have no promised order between them.
    std::sort(signs.begin(), signs.end(), [](const Sign* a, const Sign* b) {
        return a->transform().Position().z > b->transform().Position().z;
    });
    Json list = Json::array();
    for (const Sign* s : signs) {
        Json j;
        j["slot"] = game::TitleEunm::SlotName(s->部位);
        j["z"] = s->transform().Position().z;
        Json opts = Json::array();
        // Stops at the shorter of the two lists, so three titles with two scores give two options
        // and neither list is read past its end.
        for (std::size_t k = 0; k < s->title.size() && k < s->Score.size(); ++k)
            opts.push_back(
                {{"theme", game::TitleEunm::ThemeName(s->title[k])}, {"score", s->Score[k]}});
        j["options"] = opts;
        list.push_back(j);
    }
    root["signs"] = list;
    // A position becomes a plain array in the order x, y, z.
    auto vec = [](engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); };
    if (const CameraManager* c = CameraManager::instance) {
        root["camera"] = {{"isRun", c->isRun},     {"isWatch", c->isWatch},
                          {"isScore", c->isScore}, {"iswin", c->iswin},
                          {"isFail", c->isFail},   {"position", vec(c->transform().Position())}};
    }
    // Looked up again because the earlier pointer ended with its block; the runner also needs a
    // Player, which may be null while the manager exists.
    if (const LevelManager* l = LevelManager::instance; l && l->Player)
        root["runner"] = {{"position", vec(l->Player->transform.Position())}};
    // Sits at the top level of the dump, not under a key for its manager.
    if (const GameManager* g = GameManager::instance) root["isMove"] = g->isMove;
    if (const ScoreManager* s = ScoreManager::instance) {
        root["score"] = {{"playerScore", s->playerScore},
                         {"npcScore", s->npcScore},
                         {"玩家正确数量", s->玩家正确数量},
                         {"对手正确数量", s->对手正确数量},
                         {"pScoreBorad", s->pScoreBorad},
                         {"nScoreBorad", s->nScoreBorad},
                         {"奖牌分", s->奖牌分},
                         {"总分", s->总分}};
    }
    if (const EndTrigger* finish = scene.FindObjectOfType<EndTrigger>(true))
        root["finish"] = {{"armed", finish->Armed()}, {"Iswin", finish->IsWin()}};
    // The bot's last match line: result, showdown, marks, points and the progress after.
    // A replay has no bot: it prints the recorded bot's lines, and keeps the last here.
    if (const AutoplayBot* bot = AutoplayBot::Active(); bot && !bot->LastReport().empty())
        root["lastMatch"] = Json::parse(bot->LastReport());
    else if (const std::string& replayed = ReplayedLastReport(scene); !replayed.empty())
        root["lastMatch"] = Json::parse(replayed);
    // The game's named popups that are open.
    Json popups = Json::array();
    // The open popups are listed in this fixed order, not in the order they were opened, so two
    // dumps compare directly.
    for (const char* name :
         {"Victory", "Defeat", "NewUnlocked", "Rank", "Rename", "Rate", "so", "Spin"})
        if (engine::PopupRegistry::FindOpen(name)) popups.push_back(name);
    root["popups"] = popups;
    root["frame"] = scene.FrameCount();
    // A renamed player or a hand-edited save may hold bytes that are not UTF-8.
    return platform::DumpJson(root, 2);
}

bool WriteStateDump(const engine::Scene& scene, const std::string& path) {
    std::string error;
    // The closing newline belongs to the file; StateDumpJson returns the text without it.
    if (!platform::WriteTextFileAtomic(path, StateDumpJson(scene) + "\n", &error)) {
        platform::LogError("cannot write the state dump " + path + ": " + error);
        return false;
    }
    return true;
}
