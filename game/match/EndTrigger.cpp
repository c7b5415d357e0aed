/*
 * Turns the runner's crossing into the end of the match. OnTriggerEnter stops both walkers, hands
 * the camera to the score view and starts EndGame, a sequence that settles the result first and
 * then paces the poses, boards and sounds by timed waits. After them it branches: a win goes on to
 * the showdown panel, a loss to the sinking ground and the defeat popup.
 */
#include "game/match/EndTrigger.hpp"

#include <stdexcept>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Tween.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/Game.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/services/AdManager.hpp"

void EndTrigger::Awake() {
    coll = gameObject().GetComponent<engine::BoxCollider>();
}

bool EndTrigger::Armed() const {
    return coll && coll->Enabled();
}

void EndTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    // Switched off before the rest, so a second contact cannot start EndGame again over the
    // running one.
    if (coll) coll->SetEnabled(false);
    if (Npc) NpcPositon = Npc->transform.Position();
    if (Player) PlayerPosition = Player->transform.Position();
    CameraManager::instance->isRun = false;
    CameraManager::instance->isScore = true;
    GameManager::instance->isMove = false;
    PlayerManager::instance->setWalk(false);
    NpcController::instance->setWalk(false);
    StartSequence(EndGame());
}

void EndTrigger::BoardSound(int goodPicks) {
    engine::SoundManager::Instance().Play("General", goodPicks >= kCheerFrom ? "结算欢呼" : "yu");
}

engine::Sequence EndTrigger::EndGame() {
    if (!Npc || !Player || !ShowPostition || !game)
        throw std::runtime_error("EndTrigger: Npc, Player, ShowPostition and game must be set");
    ScoreManager& score = *ScoreManager::instance;
    // The result is fixed before the first wait; the branch at the end reads this stored value and
    // does not ask the score again.
    Iswin = score.End();
    co_await engine::Wait(kNpcTurn);

    engine::tween::LookAt(Npc->transform, ShowPostition->transform.Position(), kTurnSeconds);
    NpcController::instance->setShow(true);
    // The constants count from the crossing, so each wait is the gap between two of them: here 3 -
    // 1 = 2 seconds.
    co_await engine::Wait(kNpcBoard - kNpcTurn);

    UIManager::instance->ShowBroad(score.nScoreBorad, Broad::Contestant::Rival);
    BoardSound(score.对手正确数量);
    game->NpcPs();
    co_await engine::Wait(kPlayerTurn - kNpcBoard);

    engine::tween::LookAt(Player->transform, ShowPostition->transform.Position(), kTurnSeconds);
    PlayerManager::instance->setShow(true);
    co_await engine::Wait(kNpcPoseEnd - kPlayerTurn);

    NpcController::instance->setShow(false);
    co_await engine::Wait(kPlayerBoard - kNpcPoseEnd);

    UIManager::instance->ShowBroad(score.pScoreBorad, Broad::Contestant::Player);
    BoardSound(score.玩家正确数量);
    game->PlayerPs();
    co_await engine::Wait(kPlayerPoseEnd - kPlayerBoard);

    PlayerManager::instance->setShow(false);
    co_await engine::Wait(kOutcome - kPlayerPoseEnd);

    if (Iswin) {
        GameManager::instance->Won();
        UIManager::instance->ShowEndAciton();
        co_return;
    }
    PlayerManager::instance->DelectPeiShi();
    NpcController::instance->DelectPeiShi();
    // False means the player lost: ground1 sinks, the player falls and the rival dances.
    LevelManager::instance->EndGround(false);
    co_await engine::Wait(kDefeat - kOutcome);

    if (!AdManager::IsInterstitialReadyGameOver()) {
        UIManager::instance->ShowDefeat();
        co_return;
    }
    // The second callback sets the time scale to 0, so the first has to put it back to 1 before
    // the defeat popup opens.
    AdManager::ShowCountedInterstitial(
        AdManager::Placement::GameOver,
        [] {
            engine::Time::SetTimeScale(1);
            AdManager::MuteAllSounds(false);
            UIManager::instance->ShowDefeat();
        },
        [] { engine::Time::SetTimeScale(0); });
}
