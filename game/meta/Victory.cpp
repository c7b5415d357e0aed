/*
 * Shows what a match earned and pays it into the store, either from a claim in the popup or when a
 * won match is left unfinished. Init copies the totals out of ScoreManager and both claims pay
 * from those copies, while SettleWin reads ScoreManager itself because it needs no popup. Pay
 * marks the win as Claimed, which tells a later SettleWin not to pay it again.
 */
#include "game/meta/Victory.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Required.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/TrackingProxy.hpp"

namespace {

DataManager& Data() {
    return engine::Required(DataManager::instance, "Victory", "DataManager");
}

}  // namespace

void Victory::Init() {
    if (B1) B1->SetActive(false);
    if (B2) B2->SetActive(false);
    // Required throws the check for ScoreManager here, before the plain dereferences below rely on
    // it.
    本钻石 = engine::Required(ScoreManager::instance, "Victory", "ScoreManager").总分;
    本奖杯 = ScoreManager::instance->奖牌分;
    if (奖杯) 奖杯->text = FloatText(ScoreManager::instance->奖牌分);
    if (钻石) 钻石->text = FloatText(ScoreManager::instance->总分);
    FollowVideo();
    engine::Required(ClothManager::instance, "Victory", "ClothManager").GetCloth();
}

void Victory::FollowVideo() {
    if (rvButton) rvButton->interactable = AdManager::IsRvReady();
}

void Victory::ShowButton() {
    if (B1) B1->SetActive(true);
    if (B2) B2->SetActive(true);
}

void Victory::Pay(DataManager& data, float trophies, float diamonds) {
    data.奖杯 += trophies;
    data.钻石 += diamonds;
    if (GameManager::instance) GameManager::instance->win = GameManager::Win::Claimed;
}

void Victory::Claim() {
    Pay(Data(), 本奖杯, 本钻石);
    if (UIManager::instance) UIManager::instance->ShowRank();
}

void Victory::SettleWin() {
    GameManager* game = GameManager::instance;
    if (!game || game->win == GameManager::Win::None) return;
    if (game->win == GameManager::Win::Won) game->TakeReward();
    DataManager& data = Data();
    const ScoreManager& score =
        engine::Required(ScoreManager::instance, "Victory", "ScoreManager");
    // Read after TakeReward, so a stage changed by that call counts, and before Pay overwrites it.
    // A Claimed win skips the payout but still gets its leaderboard credit.
    const GameManager::Win stage = game->win;
    if (stage == GameManager::Win::Rewarded) Pay(data, score.奖牌分, score.总分);
    if (stage == GameManager::Win::Rewarded || stage == GameManager::Win::Claimed)
        LeaderBoard::Credit(data, score.奖牌分);
    engine::Required(LevelManager::instance, "Victory", "LevelManager").NextLevel();
}

void Victory::RvClaim() {
    const std::string value = FormatText("count : {0},type:dc", IntText(Data().LevelStart));
    TrackingProxy::Track("Rv Button", value);
    // A press is tracked even with no video ready; the "show" event only once one can play.
    if (!AdManager::IsRvReady()) return;
    TrackingProxy::Track("Show Ad Rv", value);
    AdManager::MuteAllSounds(true);
    engine::Ref<Victory> self(this);
    AdManager::ShowRv([self] {
        // Sound comes back before the check on self, so it returns even if the popup is gone by
        // then.
        AdManager::MuteAllSounds(false);
        if (!self) return;
        // Earnings of 3 trophies and 40 diamonds pay 6 and 80 here.
        Pay(Data(), self->本奖杯 * 2, self->本钻石 * 2);
        if (auto* popup = self->gameObject().GetComponent<engine::Popup>()) popup->Close();
        if (UIManager::instance) UIManager::instance->ShowRank();
    });
}
