/*
 * Plays matches as a small state machine stepped once a frame, and reports each as a JSON line.
 * Outside a match, Update taps play until a tap lands; inside one, it watches the choice open and
 * close and keeps one Gate record per opening. MatchEnded is called from outside: it ends the
 * match, counts it and prints the record. That count is what stops Update once enough matches are
 * done.
 */
#include "game/scene/AutoplayBot.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/match/Game.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"

namespace {

// Taps the centre of a button; true when the tap landed on that very button.
bool Tap(engine::Button* button) {
    // A missing UI root or button counts as a missed tap, so Update can simply try again next
    // frame.
    engine::UiRoot* ui = engine::UiRoot::Main();
    return ui && button && ui->TapButton(*button);
}

}  // namespace

void AutoplayBot::Start() {
    // The seed is read at Start, so one set after the component is created still counts. Equal
    // seeds give the same sequence of random picks.
    rng_.seed(seed);
}

int AutoplayBot::PickFor(const Gate& gate) {
    switch (kind) {
        case platform::Options::Bot::Theme:
            for (int k = 0; k < 3; ++k)
                if (gate.themes[static_cast<std::size_t>(k)] == theme_) return k;
            // No card carries the level's theme: the gate passes without a tap.
            return -1;
        case platform::Options::Bot::Random:
            return static_cast<int>(rng_() % 3);
        case platform::Options::Bot::Idle:
            return -1;
    }
    return -1;
}

// The first part of a split item key is compared with the cards' themes; -1 means no card matches.
int AutoplayBot::IndexOf(const Gate& gate, const std::string& itemKey) const {
    std::vector<std::string> parts = game::TitleEunm::SplitItemKey(itemKey);
    if (parts.empty()) return -1;
    for (int k = 0; k < 3; ++k)
        if (gate.themes[static_cast<std::size_t>(k)] == parts[0]) return k;
    return -1;
}

void AutoplayBot::Update() {
    if (Done()) return;
    if (!inMatch_) {
        if (!Tap(play)) return;  // still loading, or the menu is animating in
        inMatch_ = true;
        gates_.clear();
        // Copied as the match begins, so the report names the level played whatever the manager
        // holds at the end.
        const LevelManager& director = *LevelManager::instance;
        level_ = director.level;
        currenLevel_ = director.currenLevel;
        theme_ = game::TitleEunm::ThemeName(
            director.levels.at(static_cast<std::size_t>(currenLevel_)).LevelTitles);
        return;
    }
    if (!game) return;
    bool open = game->canClick && choice && choice->ActiveInHierarchy();
    if (open && !gateOpen_) {
        Gate g;
        g.slot = game->部位;
        for (std::size_t k = 0; k < 3; ++k) {
            g.themes[k] = game->Icontitles.at(k);
            g.scores[k] = game->Score.at(k);
        }
        gates_.push_back(g);
        gateOpen_ = true;
        tapped_ = false;
        openFor_ = 0;
    }
    if (gateOpen_) {
        Gate& g = gates_.back();
        // Outside the check on `open`, so it also runs on the closing frame and catches a rival
        // pick made just before the close.
        if (NpcController::instance && NpcController::instance->上一次点击)
            g.rival = IndexOf(g, NpcController::instance->上一次点击->name);
        if (open) {
            // The pick scores are cleared at the close: keep the latest ones.
            g.playerScore = g.player >= 0 ? game->CurrentScore() : 0;
            g.rivalScore = game->CurrentNpcScore();
            openFor_ += scene().DeltaTime();
            if (!tapped_ && openFor_ >= tapDelay) {
                // Set before the tap, so each gate gets one attempt: after a miss, player stays
                // -1.
                tapped_ = true;
                int k = PickFor(g);
                if (k >= 0 && Tap(options[static_cast<std::size_t>(k)])) g.player = k;
            }
        } else {
            // The choice closed: both picks are locked and scored.
            gateOpen_ = false;
        }
    }
}

void AutoplayBot::MatchEnded(const MatchFinish::Result& r) {
    // The end of a match the bot did not start is neither counted nor printed.
    if (!inMatch_) return;
    inMatch_ = false;
    gateOpen_ = false;
    ++finished_;
    nlohmann::ordered_json line;
    line["match"] = finished_;
    line["seed"] = seed;
    line["level"] = level_;
    line["currenLevel"] = currenLevel_;
    line["theme"] = theme_;
    nlohmann::ordered_json gates = nlohmann::ordered_json::array();
    for (const Gate& g : gates_) {
        nlohmann::ordered_json gate;
        gate["slot"] = g.slot;
        nlohmann::ordered_json opts = nlohmann::ordered_json::array();
        for (std::size_t k = 0; k < 3; ++k)
            opts.push_back({{"theme", g.themes[k]}, {"score", g.scores[k]}});
        gate["options"] = opts;
        // A default JSON value is null, so a gate without a pick prints null rather than -1.
        gate["player"] =
            g.player >= 0 ? nlohmann::ordered_json(g.player) : nlohmann::ordered_json();
        gate["rival"] = g.rival >= 0 ? nlohmann::ordered_json(g.rival) : nlohmann::ordered_json();
        gate["playerScore"] = g.playerScore;
        gate["rivalScore"] = g.rivalScore;
        gates.push_back(gate);
    }
    line["gates"] = gates;
    line["playerTotal"] = r.playerTotal;
    line["rivalTotal"] = r.npcTotal;
    line["playerGood"] = r.playerGood;
    line["rivalGood"] = r.npcGood;
    if (!report) return;
    std::fprintf(report, "%s\n", line.dump().c_str());
    // Flushed per match, so finished lines survive if the run is cut short.
    std::fflush(report);
}
