#include "game/meta/LeaderBoard.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Required.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/services/LabelText.hpp"

namespace {

DataManager& Data() {
    return engine::Required(DataManager::instance, "LeaderBoard", "DataManager");
}

// A gap between neighbours on the board: 10 to 19.
int Gap() {
    return engine::Random::Range(10, 20);
}

engine::Text* LabelOf(engine::GameObject& o) {
    return o.GetComponent<engine::Text>();
}

void Show(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void LeaderBoard::Start() {
    std::size_t from = 0;
    while (from <= nameConfig.size()) {
        std::size_t to = nameConfig.find('\n', from);
        if (to == std::string::npos) to = nameConfig.size();
        std::string line = nameConfig.substr(from, to - from);
        // Line length is counted in characters, so a one-letter name in any script is out.
        std::size_t chars = 0;
        for (unsigned char c : line)
            if ((c & 0xC0) != 0x80) ++chars;
        if (chars > 1) nameList.push_back(std::move(line));
        from = to + 1;
    }
    Init();
    FillNamePool();
    countJ = Data().奖杯;
    countP = static_cast<float>(Data().排名);
    for (int row = 0; row < kRows; ++row) {
        if (!RankPrefeb || !scorllBar) break;
        engine::GameObject& r = scene().Instantiate(RankPrefeb, scorllBar);
        countP += static_cast<float>(Gap());
        Show(LabelOf(r.Child(0)), FloatText(countP));
        Show(LabelOf(r.Child(1)), RandomName());
        countJ -= static_cast<float>(Gap());
        Show(LabelOf(r.Child(2).Child(1)), FloatText(countJ > 0 ? countJ : 0));
        rankList.push_back(&r);
    }
    Show(T奖杯, FloatText(Data().奖杯 + static_cast<float>(Gap())));
    Show(T排名, IntText(Data().排名 - Gap()));
    Show(Tname, RandomName());
    if (Scroll) {
        // Canvas y runs down: the list starts scrolled far along and slides back up to
        // the player's neighbours.
        Scroll->gameObject().transform.localPosition = {0, -kSlideFrom, 0};
        engine::tween::Move(Scroll->gameObject().transform, {0, 0, 0}, kSlideSeconds, true);
    }
    StartSequence(showBack());
}

void LeaderBoard::FillNamePool() {
    // The first hundred names, each once, and never the player's own (as stored or as
    // shown).
    namePool_.clear();
    const std::string& stored = Data().playerName;
    const std::string shown = PlayerNameText(stored);
    const std::size_t usable = std::min<std::size_t>(kNameDraw, nameList.size());
    for (std::size_t i = 0; i < usable; ++i) {
        const std::string& n = nameList[i];
        if (n == stored || n == shown) continue;
        if (std::find(namePool_.begin(), namePool_.end(), n) != namePool_.end()) continue;
        namePool_.push_back(n);
    }
}

std::string LeaderBoard::RandomName() {
    // One draw per name, as many as before, so the generator's sequence stays the same;
    // a name drawn leaves the pool, so no two rivals on one board share one. A list too
    // short for the board starts over once spent.
    if (namePool_.empty()) FillNamePool();
    if (namePool_.empty()) return placeholderName;
    const auto at =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(namePool_.size())));
    std::string drawn = std::move(namePool_[at]);
    namePool_.erase(namePool_.begin() + static_cast<std::ptrdiff_t>(at));
    return drawn;
}

engine::Sequence LeaderBoard::showBack() {
    if (Back) Back->SetActive(false);
    co_await engine::Wait(kBackDelay);
    if (Back) Back->SetActive(true);
}

void LeaderBoard::Credit(DataManager& data, float medalPoints) {
    data.奖杯 += medalPoints;
    data.排名 -= Gap();
}

void LeaderBoard::Init() {
    DataManager& data = Data();
    本奖杯 = engine::Required(ScoreManager::instance, "LeaderBoard", "ScoreManager").奖牌分;
    Credit(data, 本奖杯);
    if (GameManager::instance) GameManager::instance->win = GameManager::Win::Ranked;
    Show(主奖杯, FloatText(data.奖杯));
    Show(奖杯, FloatText(data.奖杯));
    Show(排名, IntText(data.排名));
    Show(name, PlayerNameText(data.playerName));
}

void LeaderBoard::Continue() {
    engine::Required(LevelManager::instance, "LeaderBoard", "LevelManager").LevelCom();
    engine::Required(UIManager::instance, "LeaderBoard", "UIManager").HideG();
    UIManager::instance->ShowM();
    // Saving after LevelCom means the data is written with the trophies and rank from Init already
    // in it.
    Data().Save();
    if (auto* popup = gameObject().GetComponent<engine::Popup>()) popup->Close();
}

void LeaderBoard::Rename() {
    if (UIManager::instance) UIManager::instance->ShowIfExists("Rename");
}

void LeaderBoard::InitName() {
    Show(name, PlayerNameText(Data().playerName));
}
