/*
 * Leads a finished match to its popups. StartEnd takes the delayed way after a win, End the
 * immediate one for either result. Both count the reward through TakeReward, and on a win both let
 * the rating prompt take over before they turn to an interstitial or a popup of their own.
 */
#include "game/match/GameManager.hpp"

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/services/AdManager.hpp"

namespace {

// The rating level hands the rest of the road to the rating prompt. A game without that
// prompt goes on as on any other level, or the match would end on nothing.
bool RatingPromptTakesOver() {
    // level is 0-based, so it is compared plus one: a ratingLevel of 5 matches level 4. The
    // saturating add keeps the largest level from overflowing.
    if (SaturatingAdd(LevelManager::instance->level, 1) != DataManager::instance->ratingLevel)
        return false;
    if (!engine::PopupRegistry::Has("Rate")) return false;
    UIManager::instance->ShowIfExists("Rate");
    return true;
}

}  // namespace

void GameManager::Start() {
    engine::SoundManager::Instance().Play("General", "BGM");
}

void GameManager::TakeReward() {
    ScoreManager& score = *ScoreManager::instance;
    score.GetReward();
    score.总分 = static_cast<float>(score.playerScore);
    win = Win::Rewarded;
}

void GameManager::StartEnd(float s) {
    StartSequence(EndWait(s));
}

engine::Sequence GameManager::EndWait(float s) {
    co_await engine::Wait(s);
    TakeReward();
    if (RatingPromptTakesOver()) co_return;
    if (AdManager::IsInterstitialReadyGameOver())
        AdManager::ShowCountedInterstitial(AdManager::Placement::GameOver,
                                           [] { AdManager::MuteAllSounds(false); });
    // This wait runs whether or not an interstitial was ready, so the skip popup is reached by one
    // path.
    co_await engine::Wait(kSkipDelay);
    UIManager::instance->ShowSkip();
}

void GameManager::End() {
    TakeReward();
    const bool won = ScoreManager::instance->End();
    // TakeReward has just set Rewarded whatever the result, so a loss has to be put back to None
    // here.
    win = won ? Win::Rewarded : Win::None;
    if (won) {
        if (RatingPromptTakesOver()) return;
        if (!AdManager::IsInterstitialReadyGameOver()) {
            UIManager::instance->ShowV();
            return;
        }
        AdManager::ShowCountedInterstitial(
            AdManager::Placement::GameOver,
            [] {
                AdManager::MuteAllSounds(false);
                UIManager::instance->HideSkip();
                UIManager::instance->ShowV();
            },
            [] { UIManager::instance->ShowSkip(); });
        return;
    }
    if (!AdManager::IsInterstitialReadyGameOver()) {
        UIManager::instance->ShowDefeat();
        return;
    }
    AdManager::ShowCountedInterstitial(AdManager::Placement::GameOver, [] {
        AdManager::MuteAllSounds(false);
        UIManager::instance->ShowDefeat();
    });
}

