/*
 * Builds the runway for a match and takes it back to its starting state afterwards. BuildLevel
 * picks a record, places four signs from it and sets sky, props and ground; EndGround plays the
 * sinking, falling and dancing once the result is known. LevelCom and LevelTry both clear, reset,
 * rebuild and then initialise the score, but LevelCom first moves the level number on. ResetLevel
 * relies on the ground positions that Start records, so Start has to run before it.
 */
#include "game/match/LevelManager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "engine/world/RenderSettings.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Sign.hpp"

void LevelManager::Start() {
    // Recorded before a sink can move the grounds; ResetLevel puts them back to these local
    // positions.
    if (ground1) groung1P = ground1->transform.localPosition;
    if (ground2) groung2P = ground2->transform.localPosition;
    if (DataManager::instance) DataManager::instance->Load();
    BuildLevel();
}

void LevelManager::BuildLevel() {
    // With 40 records, levels 0 to 39 play in order and level 40 brings the first random pick.
    if (level < static_cast<int>(levels.size())) {
        currenLevel = level;
    } else {
        RandomLevel();
        // The oldest pick leaves only after the draw, so all ten held were still excluded from it;
        // the new pick then makes ten again.
        if (levelGrounp.size() >= kRecentPicks) levelGrounp.pop_front();
        levelGrounp.push_back(currenLevel);
    }

    // A negative level can only come from a tampered preference file.
    if (currenLevel < 0 || currenLevel >= static_cast<int>(levels.size()))
        throw std::runtime_error("LevelManager: no level record at index " +
                                 std::to_string(currenLevel) + " (" +
                                 std::to_string(levels.size()) + " authored)");
    const game::Level& rec = levels[static_cast<std::size_t>(currenLevel)];
    const auto& set = rec.整装 ? SignsNoPanch : Signs;
    if (set.size() < 4)
        throw std::runtime_error(std::string("LevelManager: ") +
                                 (rec.整装 ? "SignsNoPanch" : "Signs") + " holds " +
                                 std::to_string(set.size()) + " templates, four are needed");
    if (!SignStartPosition) throw std::runtime_error("LevelManager: SignStartPosition is not set");
    const engine::Vec3 start = SignStartPosition->transform.Position();
    const engine::Quat rotation = SignStartPosition->transform.Rotation();

    // With a SignOffset of 10 the signs stand 0, 10, 20 and 30 units from the start toward world
    // -z, the way the runner walks, so it meets them in index order.
    for (int i = 0; i < 4; ++i) {
        // Along the world's backward axis whatever way the start object faces.
        const engine::Vec3 at = start - engine::Vec3(0, 0, 1) * SignOffset * static_cast<float>(i);
        engine::GameObject& copy =
            scene().Instantiate(set[static_cast<std::size_t>(i)], at, rotation);
        Sign* sign = copy.GetComponent<Sign>();
        if (!sign)
            throw std::runtime_error("LevelManager: sign template \"" + copy.name +
                                     "\" has no Sign");
        sign->SetTitle(rec.LevelTitles);
        sign->SetIcon();

        engine::RenderSettings::skybox = rec.天空盒;
        if (rec.场景道具) {
            // A theme missing from the map throws here, while an entry holding null just shows no
            // props. The member keeps the object so that ResetLevel can hide it.
            当前场景道具 = 场景道具.at(ThemeName(rec.LevelTitles));
            if (当前场景道具) 当前场景道具->SetActive(true);
        }
        const engine::Material* ground = rec.地面材质 ? rec.地面材质 : 默认材质;
        DressLand(Land1, ground);
        DressLand(Land2, ground);
    }
}

void LevelManager::EndGround(bool b) {
    engine::GameObject* sinking = b ? ground2 : ground1;
    if (!sinking)
        throw std::runtime_error(std::string("LevelManager: ") + (b ? "ground2" : "ground1") +
                                 " is not set");
    // The target is measured from the director, not from the ground itself: with the director at
    // height 5 the ground ends at -15.
    engine::tween::MoveY(sinking->transform, transform().Position().y - kSinkDepth, kSinkSeconds);
    if (b) {
        PlayerManager::instance->setDance(true);
        NpcController::instance->setFall();
    } else {
        NpcController::instance->setDance(true);
        PlayerManager::instance->setFall();
    }
    CameraManager::instance->SetWinPosition(b);
}

void LevelManager::NextLevel() {
    level = SaturatingAdd(level, 1);
    // The win is paid and behind us.
    if (GameManager::instance) GameManager::instance->win = GameManager::Win::None;
}

// ClearLevel has to come before BuildLevel, since it destroys the signs it finds in the scene and
// would take the new ones too. ResetLevel also goes first, since it hides the props held in
// 当前场景道具.
void LevelManager::LevelCom() {
    NextLevel();
    ClearLevel();
    ResetLevel();
    ResetPlayer();
    BuildLevel();
    ScoreManager::instance->init();
}

// level stays, so within the authored list the same record is built again; past it BuildLevel
// draws a different one, the last pick being excluded.
void LevelManager::LevelTry() {
    ClearLevel();
    ResetLevel();
    ResetPlayer();
    BuildLevel();
    ScoreManager::instance->init();
}

void LevelManager::ClearLevel() {
    for (Sign* sign : scene().FindObjectsOfType<Sign>(true)) scene().Destroy(&sign->gameObject());
}

void LevelManager::ResetLevel() {
    if (当前场景道具) 当前场景道具->SetActive(false);
    CameraManager::instance->isScore = false;
    CameraManager::instance->ResetCamera();
    // A sink still under way would pull the ground down again after the reset.
    for (engine::GameObject* ground : {ground1, ground2}) {
        if (!ground) continue;
        scene().Tweens().KillAll(ground);
    }
    if (ground1) ground1->transform.localPosition = groung1P;
    if (ground2) ground2->transform.localPosition = groung2P;
    if (coll) coll->SetEnabled(true);
}

void LevelManager::ResetPlayer() {
    if (Player && PlayerPosition)
        Player->transform.SetPosition(PlayerPosition->transform.Position());
    if (Model1 && Model1P) Model1->transform.SetPosition(Model1P->transform.Position());
    if (Model2 && Model2P) Model2->transform.SetPosition(Model2P->transform.Position());
    PlayerManager::instance->ResetAll();
    NpcController::instance->ResetAll();
}

void LevelManager::RandomLevel() {
    // The content check at load refuses such a list; a director filled by hand must not
    // draw a record that is not there.
    if (levels.size() < static_cast<std::size_t>(kRandomRange))
        throw std::runtime_error("LevelManager: the random pick draws from " +
                                 std::to_string(kRandomRange) + " level records, " +
                                 std::to_string(levels.size()) + " authored");
    // The loop can end because at most ten of the 36 records are excluded, which leaves 26 or more
    // to hit.
    do {
        currenLevel = engine::Random::Range(0, kRandomRange);
    } while (std::find(levelGrounp.begin(), levelGrounp.end(), currenLevel) != levelGrounp.end());
}

// The renderers found under the land all get the same material pointer; a null land is skipped.
void LevelManager::DressLand(engine::GameObject* land, const engine::Material* material) {
    if (!land) return;
    std::vector<engine::MeshRenderer*> renderers;
    land->GetComponentsInChildren(renderers);
    for (auto* renderer : renderers) renderer->material = material;
}
