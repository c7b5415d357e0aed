/*
 * Ends a run when the tagged player reaches the finish: one trigger starts a sequence that halts
 * both contestants, takes the scores, pauses, then resets the runway and returns to the menu. The
 * work goes through shared manager instances, so they must exist before the trigger fires.
 */
#include "game/scene/MatchFinish.hpp"

#include "engine/physics/Collider.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Sign.hpp"
#include "game/meta/MainMenu.hpp"

void MatchFinish::OnTriggerEnter(engine::Collider& other) {
    if (running_ || other.gameObject().tag != "Player") return;
    running_ = true;
    StartSequence(Finish());
}

engine::Sequence MatchFinish::Finish() {
    GameManager::instance->isMove = false;
    CameraManager::instance->isRun = false;
    CameraManager::instance->isScore = true;
    PlayerManager::instance->setWalk(false);
    NpcController::instance->setWalk(false);
    PlayerManager::instance->setShow(true);
    NpcController::instance->setShow(true);

    // The numbers are copied out now because NextMatch calls init on this same ScoreManager.
    // Totals of 40 to 40 give playerWon true, 39 to 40 false.
    const ScoreManager& score = *ScoreManager::instance;
    Result r;
    r.playerTotal = score.playerScore;
    r.npcTotal = score.npcScore;
    r.playerGood = score.玩家正确数量;
    r.npcGood = score.对手正确数量;
    r.playerWon = r.playerTotal >= r.npcTotal;
    if (onFinished) onFinished(r);

    co_await engine::Wait(pauseSeconds);
    NextMatch(r.playerWon);
    // Cleared last: a second entry during the pause would otherwise start another sequence and
    // could raise the level twice.
    running_ = false;
}

void MatchFinish::NextMatch(bool playerWon) {
    LevelManager& director = *LevelManager::instance;
    for (Sign* sign : scene().FindObjectsOfType<Sign>(true)) scene().Destroy(&sign->gameObject());
    director.Player->transform.localPosition = director.PlayerPosition->transform.localPosition;
    director.Model1->transform.localPosition = director.Model1P->transform.localPosition;
    director.Model2->transform.localPosition = director.Model2P->transform.localPosition;
    PlayerManager::instance->setShow(false);
    NpcController::instance->setShow(false);
    PlayerManager::instance->ResetAll();
    NpcController::instance->ResetAll();
    CameraManager::instance->isScore = false;
    CameraManager::instance->ResetCamera();
    ScoreManager::instance->init();
    if (director.当前场景道具) director.当前场景道具->SetActive(false);
    // The level changes before BuildLevel and Save, so both run with the new number. A loss keeps
    // the same level, and the saturating add stops at the limit instead of overflowing.
    if (playerWon) director.level = SaturatingAdd(director.level, 1);
    director.BuildLevel();
    UIManager::instance->HideG();
    UIManager::instance->ShowM();
    if (MainMenu* menu = scene().FindObjectOfType<MainMenu>(true)) menu->Init();
    DataManager::instance->Save();
}
