#include "game/match/Game.hpp"

#include <stdexcept>

#include "engine/core/Random.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/Counter.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/CameraManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/services/LanguageRepo.hpp"

namespace {

template <class T>
T& Required(T* singleton, const char* name) {
    if (!singleton) throw std::runtime_error(std::string("Game: there is no ") + name);
    return *singleton;
}

template <class T>
T& Field(T* field, const char* name) {
    if (!field) throw std::runtime_error(std::string("Game: ") + name + " is not set");
    return *field;
}

}  // namespace

void Game::InitTitle() {
    LevelManager& levels = Required(LevelManager::instance, "LevelManager");
    const game::Level& record = levels.levels.at(static_cast<std::size_t>(levels.currenLevel));
    Field(TitleIcon, "TitleIcon").sprite = record.LevelIcons;
    Field(levelTitle, "levelTitle").text =
        "Level " + std::to_string(SaturatingAdd(levels.level, 1));
    Field(PlayerScore, "PlayerScore").text = "0";
    Field(NpcScore, "NpcScore").text = "0";
    // A repeated theme label gives no title rather than the last level's.
    Field(Title, "Title").text =
        LanguageRepo::GetTextByLabel(game::TitleEunm::ThemeName(record.LevelTitles));
}

void Game::Init(const std::vector<const engine::Sprite*>& i, const std::vector<int>& s,
                const std::vector<game::TitleEunm::衣服主题>& t) {
    canClick = true;
    Icon = i;
    Score = s;
    for (std::size_t k = 0; k < 3; ++k) {
        Field(Images.at(k), "an option image").sprite = Icon.at(k);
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
    const auto a = static_cast<std::size_t>(engine::Random::Range(0, 3));
    currentNpcScore = Score.at(a);
    Required(NpcController::instance, "rival avatar").Dress(Icontitles.at(a) + "_" + 部位);
}

void Game::Click(std::size_t k) {
    if (!canClick) return;
    Required(PlayerManager::instance, "player avatar").Dress(Icontitles.at(k) + "_" + 部位);
    Required(CameraManager::instance, "CameraManager").setWatch(部位);
    currentScore = Score.at(k);
}

void Game::Update() {
    time -= engine::Time::DeltaTime();
    if (time > 0 && time <= kCloseSeconds) {
        canClick = false;
        // The pieces worn now stay on when the next gate dresses the models.
        Required(PlayerManager::instance, "player avatar").上一次点击.Reset();
        Required(NpcController::instance, "rival avatar").上一次点击.Reset();
        ScoreManager& scores = Required(ScoreManager::instance, "ScoreManager");
        scores.playerScore += currentScore;
        scores.npcScore += currentNpcScore;
        if (currentScore > kGoodPick) ++scores.玩家正确数量;
        if (currentNpcScore > kGoodPick) ++scores.对手正确数量;
        PlayerPs();
        NpcPs();
        // Later frames of the window repeat the above without adding anything.
        currentScore = 0;
        currentNpcScore = 0;
    }
    if (time <= 0) Required(UIManager::instance, "UIManager").HideC();
    Field(Line, "Line").SetFillAmount(time / kBarSeconds);
}

void Game::PlayerPs() {
    engine::ParticleSystem& ps = Field(PlayerPS, "PlayerPS");
    ps.Play();
    StartSequence(ScorePsWait(engine::Ref<engine::ParticleSystem>(ps)));
    StartSequence(waitSeacond());
}

void Game::NpcPs() {
    engine::ParticleSystem& ps = Field(NpcPS, "NpcPS");
    ps.Play();
    StartSequence(ScorePsWait(engine::Ref<engine::ParticleSystem>(ps)));
    StartSequence(waitSeacond2());
}

engine::Sequence Game::ScorePsWait(engine::Ref<engine::ParticleSystem> ps) {
    co_await engine::Wait(2.0f);
    if (engine::ParticleSystem* p = ps.Get()) p->Stop();
}

engine::Sequence Game::waitSeacond() {
    co_await engine::Wait(0.5f);
    Field(PlayerScore, "PlayerScore").text =
        std::to_string(Required(ScoreManager::instance, "ScoreManager").playerScore);
}

engine::Sequence Game::waitSeacond2() {
    co_await engine::Wait(0.5f);
    Field(NpcScore, "NpcScore").text =
        std::to_string(Required(ScoreManager::instance, "ScoreManager").npcScore);
}
