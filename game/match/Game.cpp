/*
 * Carries one gate choice from its options to the points it earns. Init takes the options and
 * restarts the countdown, Click and the delayed npcDress set the two pending scores, and Update
 * moves those into ScoreManager once little time is left. A pick writes the pending scores and the
 * close empties them, so they link the steps. The printed totals follow half a second later, read
 * from ScoreManager at that moment.
 */
#include "game/match/Game.hpp"

#include <stdexcept>

#include "engine/core/Random.hpp"
#include "engine/core/Required.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/Counter.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/services/LabelText.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"

namespace {

using engine::Required;

}  // namespace

// The icon and theme come from currenLevel but the number from level, because the two part once
// records are drawn at random: with 40 records, level 40 can play record 12 and still reads 41.
// LevelManager must have chosen its record first.
void Game::InitTitle() {
    LevelManager& levels = Required(LevelManager::instance, "Game", "LevelManager");
    const game::Level& record = levels.levels.at(static_cast<std::size_t>(levels.currenLevel));
    Required(TitleIcon, "Game", "TitleIcon").sprite = record.LevelIcons;
    Required(levelTitle, "Game", "levelTitle").text =
        LabelWithNumber(labels::kLevel, "Level {0}", SaturatingAdd(levels.level, 1));
    Required(PlayerScore, "Game", "PlayerScore").text = "0";
    Required(NpcScore, "Game", "NpcScore").text = "0";
    // A repeated theme label gives no title rather than the last level's.
    Required(Title, "Game", "Title").text =
        LanguageRepo::GetTextByLabel(game::TitleEunm::ThemeName(record.LevelTitles));
}

// The three lists run in parallel and need at least three entries, or at() throws. 部位 is not
// passed in, so the caller has to set it before a tap or the rival's pick builds a piece name from
// it.
void Game::Init(const std::vector<const engine::Sprite*>& i, const std::vector<int>& s,
                const std::vector<game::TitleEunm::衣服主题>& t) {
    canClick = true;
    Icon = i;
    Score = s;
    for (std::size_t k = 0; k < 3; ++k) {
        Required(Images.at(k), "Game", "an option image").sprite = Icon.at(k);
        Icontitles.at(k) = game::TitleEunm::ThemeName(t.at(k));
    }
    time = maxTime;
    setNpc();
    currentScore = 0;
}

void Game::setNpc() {
    StartSequence(npcDress());
}

engine::Sequence Game::npcDress() {
    co_await engine::Wait(kNpcDelay);
    // One index serves both the score and the piece, so the rival's points match what it wears.
    const auto a = static_cast<std::size_t>(engine::Random::Range(0, 3));
    currentNpcScore = Score.at(a);
    Required(NpcController::instance, "Game", "rival avatar").Dress(Icontitles.at(a) + "_" + 部位);
}

void Game::Click(std::size_t k) {
    if (!canClick) return;
    Required(PlayerManager::instance, "Game", "player avatar").Dress(Icontitles.at(k) + "_" + 部位);
    Required(CameraManager::instance, "Game", "CameraManager").setWatch(部位);
    currentScore = Score.at(k);
}

void Game::Update() {
    time -= engine::Time::DeltaTime();
    if (time > 0 && time <= kCloseSeconds) {
        canClick = false;
        // The pieces worn now stay on when the next gate dresses the models.
        Required(PlayerManager::instance, "Game", "player avatar").上一次点击.Reset();
        Required(NpcController::instance, "Game", "rival avatar").上一次点击.Reset();
        ScoreManager& scores = Required(ScoreManager::instance, "Game", "ScoreManager");
        scores.playerScore += currentScore;
        scores.npcScore += currentNpcScore;
        // Tested before the pending scores are emptied below, so a pick is counted once: 5 or 6
        // raises the counter, 4 does not.
        if (currentScore > kGoodPick) ++scores.玩家正确数量;
        if (currentNpcScore > kGoodPick) ++scores.对手正确数量;
        PlayerPs();
        NpcPs();
        // Later frames of the window repeat the above without adding anything.
        currentScore = 0;
        currentNpcScore = 0;
    }
    if (time <= 0 && onClose) onClose();
    // With 2.35 s left the bar stands at 2.35 / 4.7 = 0.5.
    Required(Line, "Game", "Line").SetFillAmount(time / kBarSeconds);
}

void Game::PlayerPs() {
    engine::ParticleSystem& ps = Required(PlayerPS, "Game", "PlayerPS");
    ps.Play();
    StartSequence(ScorePsWait(engine::Ref<engine::ParticleSystem>(ps)));
    StartSequence(waitSeacond());
}

void Game::NpcPs() {
    engine::ParticleSystem& ps = Required(NpcPS, "Game", "NpcPS");
    ps.Play();
    StartSequence(ScorePsWait(engine::Ref<engine::ParticleSystem>(ps)));
    StartSequence(waitSeacond2());
}

// The handle is passed by value, so it lives in the sequence's own frame after the caller's local
// is gone. Get is checked because the particle system may not outlast the two seconds.
engine::Sequence Game::ScorePsWait(engine::Ref<engine::ParticleSystem> ps) {
    co_await engine::Wait(2.0f);
    if (engine::ParticleSystem* p = ps.Get()) p->Stop();
}

engine::Sequence Game::waitSeacond() {
    co_await engine::Wait(0.5f);
    Required(PlayerScore, "Game", "PlayerScore").text =
        std::to_string(Required(ScoreManager::instance, "Game", "ScoreManager").playerScore);
}

engine::Sequence Game::waitSeacond2() {
    co_await engine::Wait(0.5f);
    Required(NpcScore, "Game", "NpcScore").text =
        std::to_string(Required(ScoreManager::instance, "Game", "ScoreManager").npcScore);
}
