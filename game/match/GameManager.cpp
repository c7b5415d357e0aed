#include "game/match/GameManager.hpp"

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Scene.hpp"
#include "game/data/Counter.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/services/AdManager.hpp"

namespace {

bool IsRatingLevel() {
    return SaturatingAdd(LevelManager::instance->level, 1) == DataManager::instance->ratingLevel;
}

void ShowRate() {
    UIManager::instance->ShowIfExists("Rate");
}

void TakeReward() {
    ScoreManager& score = *ScoreManager::instance;
    score.GetReward();
    score.总分 = static_cast<float>(score.playerScore);
}

}  // namespace

void GameManager::Start() {
    engine::SoundManager::Instance().Play("General", "BGM");
}

void GameManager::StartEnd(float s) {
    StartSequence(EndWait(s));
}

engine::Sequence GameManager::EndWait(float s) {
    co_await engine::Wait(s);
    TakeReward();
    if (IsRatingLevel()) {
        ShowRate();
        co_return;
    }
    if (AdManager::IsInterstitialReadyGameOver())
        AdManager::ShowCountedInterstitial(AdManager::Placement::GameOver,
                                           [] { AdManager::MuteAllSounds(false); });
    co_await engine::Wait(kSkipDelay);
    UIManager::instance->ShowSkip();
}

void GameManager::End() {
    TakeReward();
    const bool won = ScoreManager::instance->End();
    if (won) {
        if (IsRatingLevel()) {
            ShowRate();
            return;
        }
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
