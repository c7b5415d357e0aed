/*
 * Runs the showdown countdown and lets a single ending through: the walk-on, the time-out or a
 * paid attack. ended_ is the latch they share; each ending sets it before acting, and only Init
 * clears it. canClick is the narrower gate for taps and closes earlier, in the last moments of the
 * countdown. The follow-up is handed to GameManager, since the panel is being hidden by then.
 */
#include "game/match/EndAction.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/TrackingProxy.hpp"

void EndAction::Init() {
    time = Maxtime;
    if (line) line->SetFillAmount(1);
    canClick = true;
    ended_ = false;
}

void EndAction::Update() {
    // The hide animation still runs frames: an ending already started must not time out.
    if (ended_) return;
    time -= scene().DeltaTime();
    if (line) line->SetFillAmount(time / (Maxtime - kDeadTime));
    // From here taps are refused while the countdown goes on, so a late tap cannot compete with
    // the time-out.
    if (time <= kDeadTime) canClick = false;
    if (time <= 0) {
        // Latched before the calls below, so later frames of the hiding panel return at the top of
        // Update.
        ended_ = true;
        UIManager::instance->HideEndAciton();
        LevelManager::instance->EndGround(true);
        PlayerManager::instance->DelectPeiShi();
        NpcController::instance->DelectPeiShi();
        GameManager::instance->StartSequence(GameManager::instance->EndWait(kWalkOnSeconds));
        time = Maxtime;
    }
}

void EndAction::Click1() {
    if (!canClick || ended_) return;
    WalkOn();
}

void EndAction::Click2() {
    if (!canClick || ended_) return;
    Attack(false);
}

void EndAction::Click3() {
    if (!canClick || ended_) return;
    Attack(true);
}

void EndAction::WalkOn() {
    ended_ = true;
    canClick = false;
    PlayerManager::instance->DelectPeiShi();
    NpcController::instance->DelectPeiShi();
    UIManager::instance->HideEndAciton();
    LevelManager::instance->EndGround(true);
    GameManager::instance->StartSequence(GameManager::instance->EndWait(kWalkOnSeconds));
}

// Starts the rewarded video for a punch (false) or a kick (true). The tap is counted even when no
// video is ready; in that case nothing else happens and the panel stays open for another choice.
void EndAction::Attack(bool kick) {
    TrackingProxy::TrackCount("Rv Button");
    if (!AdManager::IsRvReady()) return;
    TrackingProxy::TrackCount("Show Ad Rv");
    engine::Time::SetTimeScale(0);
    AdManager::MuteAllSounds(true);
    // The video may outlast the panel, so the callback holds a reference it can test instead of a
    // bare this.
    engine::Ref<EndAction> self(this);
    AdManager::ShowRv([self, kick] {
        // Sound and game time are restored before the panel is checked, so they come back even
        // when the reward no longer applies.
        AdManager::MuteAllSounds(false);
        engine::Time::SetTimeScale(1);
        EndAction* panel = self.Get();
        // Paid out after another ending began (or twice): the video changes nothing more.
        if (!panel || panel->ended_) return;
        panel->ended_ = true;
        panel->canClick = false;
        PlayerManager::instance->DelectPeiShi();
        NpcController::instance->DelectPeiShi();
        UIManager::instance->HideEndAciton();
        if (kick)
            PlayerManager::instance->Kick();
        else
            PlayerManager::instance->Punch();
        // The attack gets 6 seconds before the end, against 4 for the walk-on.
        GameManager::instance->StartEnd(kAttackSeconds);
    });
}
