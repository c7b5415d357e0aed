/*
 * Plays the game from menu to menu by tapping its buttons and writes what it saw of each match as
 * one line of JSON. Every update goes through Play, which looks for a full-screen ad first, then
 * the special offer, then either the menu's errands (room, wheel, play) or, in a match, the gates,
 * the scores and the end screens. inMatch_ divides the two halves: StartMatch sets it when the
 * play tap lands, and ReportMatch clears it when the menu is back. match_ gathers the facts in
 * between. Taps made through TapWhenReady share a single clock, so one target is waited for at a
 * time.
 */
#include "devtools/AutoplayBot.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/match/EndAction.hpp"
#include "game/match/EndTrigger.hpp"
#include "game/match/Game.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/NpcController.hpp"
#include "game/match/ScoreManager.hpp"
#include "game/match/Skip.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/meta/FittingRoom.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/NewUnlocked.hpp"
#include "game/meta/RoomButton.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "game/meta/Spin.hpp"
#include "game/meta/Victory.hpp"
#include "game/screens/AdScreens.hpp"
#include "game/services/AdManager.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Taps the centre of a button; true when the tap landed on that very button.
bool Tap(engine::Button* button) {
    // A null button, or no UI root, gives false, so callers can pass a control the scene does not
    // have.
    engine::UiRoot* ui = engine::UiRoot::Main();
    return ui && button && ui->TapButton(*button);
}

// The popup a component sits on, if any.
engine::Popup* PopupOf(engine::Component& c) {
    // The walk starts at the component's own object, so a popup on that same object counts, and
    // the nearest one wins over an outer one.
    for (engine::GameObject* o = &c.gameObject(); o; o = o->Parent())
        if (auto* popup = o->GetComponent<engine::Popup>()) return popup;
    return nullptr;
}

Json OrNull(const std::string& s) {
    return s.empty() ? Json() : Json(s);
}

// Scrolls a row of a list into its visible part first, as a player would: a row below
// the fold takes no tap. The wheel turns over the list's middle by just as much as it
// takes, an event like a player's (and so recorded like one).
void ScrollIntoView(engine::GameObject& row) {
    // Expects the nesting list, content, row: the ScrollRect is looked for on the row's
    // grandparent and nowhere else.
    engine::GameObject* viewport = row.Parent() ? row.Parent()->Parent() : nullptr;
    auto* list = viewport ? viewport->GetComponent<engine::ScrollRect>() : nullptr;
    auto* rowRect = row.GetComponent<engine::RectTransform>();
    auto* viewRect = viewport ? viewport->GetComponent<engine::RectTransform>() : nullptr;
    engine::UiRoot* ui = engine::UiRoot::Main();
    // wheelStep divides the distance below, so a list with a step of zero is left as it is.
    if (!list || !rowRect || !viewRect || !ui || list->wheelStep == 0) return;
    ui->Layout();
    const engine::UiRect r = rowRect->CanvasRect(), v = viewRect->CanvasRect();
    // Example: with a view from y 100 to 500, a row from 520 to 580 gives 500 - 580 = -80, which
    // at a wheelStep of 40 is a wheel of -2. A row whose top is at 60 gives +40, a wheel of +1. A
    // row that sticks out at both ends is lined up by its bottom edge, since that test comes
    // first.
    float by = 0;
    if (r.y + r.h > v.y + v.h)
        by = v.y + v.h - (r.y + r.h);
    else if (r.y < v.y)
        by = v.y - r.y;
    if (by == 0) return;
    engine::InputEvent wheel;
    wheel.type = engine::InputEvent::Type::Wheel;
    wheel.x = v.CenterX();
    wheel.y = v.CenterY();
    wheel.wheel = by / list->wheelStep;
    ui->HandleEvent(wheel);
}

}  // namespace

void AutoplayBot::Start() {
    // Only the Random bot draws from rng_, at most once per gate, so the seed fixes its whole
    // sequence of picks.
    rng_.seed(seed);
}

// Gives a card index from 0 to 2, or -1 for no tap at this gate. The Theme bot takes the first
// card of the level's theme and lets the gate pass when no card has it.
int AutoplayBot::PickFor(const Gate& gate) {
    switch (kind) {
        case platform::Options::Bot::Theme:
            for (int k = 0; k < 3; ++k)
                if (gate.themes[static_cast<std::size_t>(k)] == match_.theme) return k;
            return -1;
        case platform::Options::Bot::Random:
            return static_cast<int>(rng_() % 3);
        case platform::Options::Bot::Idle:
            return -1;
    }
    return -1;
}

// Example: "Red_shoes_2" and "Red" both match a card of theme "Red", because without an underscore
// find gives npos and substr takes the whole key. No match gives -1, which the report writes as
// null.
int AutoplayBot::IndexOf(const Gate& gate, const std::string& itemKey) const {
    // The key's theme: what comes before its first underscore (asked every frame).
    const std::string_view theme = std::string_view(itemKey).substr(0, itemKey.find('_'));
    for (int k = 0; k < 3; ++k)
        if (gate.themes[static_cast<std::size_t>(k)] == theme) return k;
    return -1;
}

// The clock is tied to the address in `what`: a new address starts it at zero, and the same one
// adds this frame's time. With a lookDelay of 1.0 and frames of 0.25 s, the first tap is tried on
// the fourth call. A tap that misses keeps the clock, so it is tried again on the next call.
bool AutoplayBot::TapWhenReady(const void* what, engine::Button* button) {
    if (seen_ != what) {
        seen_ = what;
        seenFor_ = 0;
    }
    seenFor_ += scene().UnscaledDeltaTime();
    if (seenFor_ < lookDelay || !Tap(button)) return false;
    // Forgetting the target after a tap makes a screen that stays up wait the full delay again
    // before its next tap.
    seen_ = nullptr;
    return true;
}

bool AutoplayBot::HandleAd() {
    if (!ads || !ads->Busy()) return false;
    const platform::LocalAdNetwork::FullScreen* ad = ads->Showing();
    if (!ad) return true;  // closed; its end reaches the game this frame
    const bool video = ad->kind == platform::LocalAdNetwork::Kind::Rewarded;
    // This runs every frame an ad is up; the serial makes sure each ad is listed once.
    if (ad->serial != adSeen_) {
        adSeen_ = ad->serial;
        std::string placement = ads->PlacementOf(ad->unit);
        // The reward button tapped last names a video's placement in place of its ad unit: after a
        // "wheel" tap the entry reads rewarded, wheel. The note is cleared for an interstitial
        // too, so it cannot stick to a later video.
        if (video && !lastVideo_.empty()) placement = lastVideo_;
        lastVideo_.clear();
        match_.ads.emplace_back(video ? "rewarded" : "interstitial", placement);
    }
    // The reward is seen on many frames in a row; adPaid_ counts it once per ad.
    if (video && ad->rewarded && adPaid_ != ad->serial) {
        adPaid_ = ad->serial;
        ++match_.rewards;
    }
    if (video && !ad->rewarded) return true;
    // The close button is its own clock key, so its wait starts only when it may be tapped, not
    // when the ad opened.
    if (ad->closeShown && !ad->asking) TapWhenReady(ads->close, ads->close);
    return true;
}

bool AutoplayBot::MenuCovered() const {
    return loading && loading->IsShown();
}

void AutoplayBot::Update() {
    if (Done()) return;
    updating_ = true;
    // The destructor clears the flag on every way out of Play, an exception included, so
    // Updating() cannot stay true after the update.
    struct Ended {
        ~Ended() { updating_ = false; }
    } ended;
    Play();
}

void AutoplayBot::Play() {
    if (HandleAd()) return;
    // The offer opens only over the menu, before a match or once one is back there.
    if ((!menu || menu->IsShown()) && HandleOffer()) return;
    // The room and the wheel give true for as long as they need the menu, so play is tapped only
    // on a frame when both have let go.
    if (!inMatch_) {
        if (menu && !menu->IsShown()) return;
        if (VisitRoom()) return;
        if (HandleWheel()) return;
        if (MenuCovered() || !Tap(play)) return;  // still loading, or the menu is animating in
        StartMatch();
        return;
    }
    WatchGate();
    WatchScores();
    // Until the score boards have been seen, no end screen is handled and a shown menu does not
    // end the match. Without this, a menu still up just after the play tap would be reported as a
    // finished match.
    if (!match_.crossed) return;
    for (Handler handle : EndScreens())
        if ((this->*handle)()) return;
    if (menu && menu->IsShown()) ReportMatch();
}

const std::vector<AutoplayBot::Handler>& AutoplayBot::EndScreens() {
    // HandleOtherPopup has to stay last: it answers the topmost dialog on a shown popup by a
    // standard control, so placed earlier it could take popups that have a handler with choices of
    // their own.
    static const std::vector<Handler> handlers = {
        &AutoplayBot::HandleShowdown, &AutoplayBot::HandleSkip,       &AutoplayBot::HandleNewPiece,
        &AutoplayBot::HandleVictory,  &AutoplayBot::HandleOtherPopup,
    };
    return handlers;
}

template <class T>
T* AutoplayBot::Shown(engine::CachedFind<T>& find) {
    T* found = find.First(scene());
    if (!found) return nullptr;
    engine::Popup* popup = PopupOf(*found);
    return popup && !popup->IsShown() ? nullptr : found;
}

// With kRoomEvery at 3 the test holds when finished_ is 2, 5 or 8, so before the third, sixth and
// ninth match. roomVisitedAt_ prevents a second visit during the same stay at the menu, because
// finished_ moves on only in ReportMatch.
bool AutoplayBot::VisitRoom() {
    if (!roomControl || !room || (finished_ + 1) % kRoomEvery != 0 || roomVisitedAt_ == finished_)
        return false;
    FittingRoom* fitting = room->gameObject().GetComponent<FittingRoom>();
    auto* keys = room->gameObject().GetComponent<engine::DialogKeys>();
    switch (roomStep_) {
        case RoomStep::Enter:
            if (TapWhenReady(room, roomControl)) {
                roomStep_ = RoomStep::Tap;
                roomRow_ = 0;
            }
            return true;
        case RoomStep::Tap: {
            if (!room->IsShown() || room->IsAnimating() || !fitting || !fitting->Content)
                return true;
            // The next theme not tapped yet, in list order, from the row the last tap
            // left off at: the rows before it are all tapped.
            const auto& rows = fitting->Content->Children();
            // A tap does not step roomRow_ on. On the next frame the row's theme is found in
            // roomThemes_ and passed over, and the same test passes over a second row with a theme
            // already tapped.
            for (; roomRow_ < rows.size(); ++roomRow_) {
                engine::GameObject* child = rows[roomRow_];
                RoomButton* theme = child->GetComponent<RoomButton>();
                if (!theme || child->IsDestroying() || theme->主题.empty()) continue;
                if (std::find(roomThemes_.begin(), roomThemes_.end(), theme->主题) !=
                    roomThemes_.end())
                    continue;
                // Scrolled to once, when its wait starts: a layout of the whole UI each
                // frame of the wait would cost more than the rest of the bot's frame.
                if (seen_ != theme) ScrollIntoView(*child);
                if (TapWhenReady(theme, theme->GetComponent<engine::Button>()))
                    roomThemes_.push_back(theme->主题);
                return true;
            }
            // No row is left, so the room is closed by its decline control, which as a new target
            // gets a full wait of its own.
            if (keys && TapWhenReady(keys, keys->decline)) roomStep_ = RoomStep::Leave;
            return true;
        }
        case RoomStep::Leave:
            if (room->gameObject().ActiveSelf()) return true;  // still closing
            roomStep_ = RoomStep::Enter;
            // StartMatch compares this with finished_ to tell whether the room was visited. The
            // false below lets the wheel or play have this same frame.
            roomVisitedAt_ = finished_;
            return false;
    }
    return false;
}

// One spin takes many frames: tap the menu's wheel, tap roll in the popup, note the prize while it
// turns, then wait for it to land once the popup is gone. wheelRolled_ carries the spin over from
// the popup to the landing. True holds back the play tap.
bool AutoplayBot::HandleWheel() {
    if (Spin* spin = spins_.First(scene())) {
        engine::Popup* popup = PopupOf(*spin);
        if (popup && !popup->IsShown()) return true;  // closing: the prize is on its way
        if (spin->isRoll || wheelRolled_) {
            if (spin->isRoll && !wheelRolled_) {
                wheelRolled_ = true;
                // Counted while the wheel still turns, since the landing is recognised by growth:
                // 12 pieces before and 13 after make the last one the prize, while 12 after leaves
                // the piece null.
                piecesBefore_ = DataManager::instance ? DataManager::instance->部件.size() : 0;
                Json prize;
                prize["prize"] = spin->isCloth ? "piece" : "diamonds";
                if (!spin->isCloth) prize["diamonds"] = spin->Diamonds();
                wheelPrize_ = prize.dump();
            }
            return true;  // turning, or stopped and about to hand the prize over
        }
        // A video that went away while the popup opened: close it and play on.
        const bool canRoll = AdManager::IsRvReady() && spin->roll && spin->roll->interactable &&
                             spin->roll->gameObject().ActiveInHierarchy();
        auto* keys = spin->GetComponent<engine::DialogKeys>();
        engine::Button* button = canRoll ? spin->roll : (keys ? keys->decline : nullptr);
        // Only a landed roll names the coming video; closing the popup leaves lastVideo_ alone.
        if (TapWhenReady(spin, button) && canRoll) lastVideo_ = "wheel";
        return true;
    }
    if (wheelRolled_) {
        if (mainMenu && mainMenu->PrizeOnItsWay()) return true;
        // Landed: name the piece that joined the wardrobe.
        Json prize = Json::parse(wheelPrize_);
        if (prize["prize"] == "piece") {
            const DataManager* data = DataManager::instance;
            prize["piece"] =
                data && data->部件.size() > piecesBefore_ ? Json(data->部件.back()) : Json();
        }
        wheelPrize_ = prize.dump();
        wheelRolled_ = false;
        // wheelTried_ is still set from the tap that opened the popup, so there is no second spin
        // before the next match.
        return false;
    }
    if (!spinWheel || wheelTried_ || !wheel) return false;
    if (!AdManager::IsRvReady()) {
        // The game's own network loads a video in a second or two after the last one.
        wheelWaited_ += scene().UnscaledDeltaTime();
        // Play is held back until 3 seconds have added up, and not at all without an ad network
        // object. The sum goes back to zero only in StartMatch.
        return ads && wheelWaited_ < kWheelWait;
    }
    // When the wheel's tap misses, the result is false and Play goes on to try the play button in
    // the same frame.
    if (!MenuCovered() && Tap(wheel)) wheelTried_ = true;
    return wheelTried_;
}

void AutoplayBot::StartMatch() {
    inMatch_ = true;
    gateOpen_ = false;
    skipped_ = false;
    // The menu's wheel video and prize belong to the match that follows.
    Match next;
    // ReportMatch emptied match_ when the last match ended, so what it holds now was met at the
    // menu. It has to be moved out before match_ is replaced below.
    next.ads = std::move(match_.ads);
    next.rewards = match_.rewards;
    next.wheel = std::move(wheelPrize_);
    match_ = std::move(next);
    wheelPrize_.clear();
    wheelTried_ = false;
    wheelWaited_ = 0;
    // Example: a visit that ended after two matches left roomVisitedAt_ at 2, and finished_ is
    // still 2 here. The initial -1 equals no count.
    match_.visitedRoom = roomVisitedAt_ == finished_;
    match_.roomThemes = std::move(roomThemes_);
    roomThemes_.clear();
    // The LevelManager must exist by the time play is tapped, and currenLevel must be an index
    // into its levels.
    const LevelManager& director = *LevelManager::instance;
    match_.startLevel = director.level;
    match_.currenLevel = director.currenLevel;
    match_.theme = game::TitleEunm::ThemeName(
        director.levels.at(static_cast<std::size_t>(match_.currenLevel)).LevelTitles);
    // Taken before the match can raise any progress; ReportMatch compares against it to find the
    // piece that was completed.
    if (ClothManager::instance) match_.unlockBefore = ClothManager::instance->解锁进度;
}

// Follows a gate by the edges of `open`: the first open frame adds a record, the frames after it
// refresh the scores, and the first closed frame ends it.
void AutoplayBot::WatchGate() {
    if (!game) return;
    bool open = game->canClick && choice && choice->ActiveInHierarchy();
    if (open && !gateOpen_) {
        Gate g;
        g.slot = game->部位;
        for (std::size_t k = 0; k < 3; ++k) {
            g.themes[k] = game->Icontitles.at(k);
            g.scores[k] = game->Score.at(k);
        }
        match_.gates.push_back(g);
        gateOpen_ = true;
        tapped_ = false;
        openFor_ = 0;
    }
    if (!gateOpen_) return;
    // Taken after the push_back above, which may move the vector's elements and would leave an
    // earlier reference dangling.
    Gate& g = match_.gates.back();
    // Read before the close is acted on, so a rival's pick that first shows on the closing frame
    // still gets into the record.
    if (NpcController::instance && NpcController::instance->上一次点击)
        g.rival = IndexOf(g, NpcController::instance->上一次点击->name);
    if (!open) {
        gateOpen_ = false;  // both picks are locked and scored
        return;
    }
    // The pick scores are cleared at the close: keep the latest ones.
    g.playerScore = g.player >= 0 ? game->CurrentScore() : 0;
    g.rivalScore = game->CurrentNpcScore();
    openFor_ += scene().DeltaTime();
    if (!tapped_ && openFor_ >= tapDelay) {
        // Set before the pick, so there is one try per gate. If no card is chosen or the tap
        // misses, player stays -1.
        tapped_ = true;
        int k = PickFor(g);
        if (k >= 0 && Tap(options[static_cast<std::size_t>(k)])) g.player = k;
    }
}

void AutoplayBot::WatchScores() {
    // The boards are drawn at the crossing and cleared by the next level's reset: keep
    // the latest.
    const ScoreManager* score = ScoreManager::instance;
    // An empty board returns before anything is written, which is what preserves the last copy
    // after the reset.
    if (!score || score->pScoreBorad.empty()) return;
    // Done on the first sight of the boards only. Example: a playerScore of 120 with marks 8, 7
    // and 5 gives a run total of 100.
    if (!match_.crossed) {
        // The run's totals: the marks were just added and the reward is still to come.
        match_.playerTotal = score->playerScore;
        match_.rivalTotal = score->npcScore;
        for (int mark : score->pScoreBorad) match_.playerTotal -= mark;
        for (int mark : score->nScoreBorad) match_.rivalTotal -= mark;
    }
    match_.crossed = true;
    match_.playerMarks = score->pScoreBorad;
    match_.rivalMarks = score->nScoreBorad;
    match_.medalPoints = score->奖牌分;
    match_.totalPoints = score->总分;
    match_.playerGood = score->玩家正确数量;
    match_.rivalGood = score->对手正确数量;
}

bool AutoplayBot::HandleShowdown() {
    if (!showdown || !showdown->gameObject().ActiveInHierarchy()) return false;
    // With no choice of the bot's own noted, the showdown ran out. False lets the next handlers
    // look at the same frame.
    if (showdown->Ended()) {
        if (match_.showdown.empty()) match_.showdown = "timeout";
        return false;
    }
    // The idle bot taps nothing here, yet true keeps the other handlers waiting until the showdown
    // has ended.
    if (Idle() || !showdown->canClick) return true;
    const bool video = AdManager::IsRvReady();
    // kickNext_ starts false and flips only after a landed tap, so the first video is a punch and
    // the next a kick. It belongs to the bot, not to match_, so the turns carry on across matches.
    engine::Button* button = !video ? walkOn : (kickNext_ ? kick : punch);
    if (!TapWhenReady(showdown, button)) return true;
    if (video) {
        match_.showdown = kickNext_ ? "kick" : "punch";
        lastVideo_ = match_.showdown;
        kickNext_ = !kickNext_;
    } else {
        match_.showdown = "walk";
    }
    return true;
}

bool AutoplayBot::HandleSkip() {
    Skip* skip = Shown(skips_);
    if (!skip) return false;
    auto* keys = skip->GetComponent<engine::DialogKeys>();
    if (keys && TapWhenReady(skip, keys->primary)) skipped_ = true;
    return true;
}

// The choice is made anew each frame, but the wait is tied to the popup: a button that becomes
// usable during the wait is taken without starting the clock again.
bool AutoplayBot::HandleNewPiece() {
    NewUnlocked* piece = Shown(pieces_);
    if (!piece) return false;
    const char* action = "decline";
    engine::Button* button = piece->decline;
    if (piece->buy && piece->buy->interactable) {
        action = "buy";
        button = piece->buy;
    } else if (piece->rvButton && piece->rvButton->interactable) {
        action = "video";
        button = piece->rvButton;
    }
    // Read before the tap, which may change or close the popup.
    const std::string key = piece->Icon && piece->Icon->sprite ? piece->Icon->sprite->name : "";
    if (TapWhenReady(piece, button)) {
        if (button == piece->rvButton) lastVideo_ = "newPiece";
        match_.newPieceAction = action;
        match_.newPiece = key;
    }
    return true;
}

// The claim is not noted in match_. A doubled one shows up in the report as the placement of the
// video that follows.
bool AutoplayBot::HandleVictory() {
    Victory* victory = Shown(victories_);
    if (!victory) return false;
    const bool video = victory->rvButton && victory->rvButton->interactable;
    if (TapWhenReady(victory, video ? victory->rvButton : victory->claimButton) && video)
        lastVideo_ = "doubledClaim";
    return true;
}

bool AutoplayBot::HandleOffer() {
    SpecialOffer* offer = Shown(offers_);
    if (!offer) return false;
    // The offer is noted while it is up, in members outside match_, because StartMatch replaces
    // match_ and would lose an offer met before the match.
    if (offer->r >= 0 && ClothManager::instance) {
        const auto& pieces = ClothManager::instance->服装;
        const auto i = static_cast<std::size_t>(offer->r);
        if (i < pieces.size() && pieces[i]) offerPiece_ = pieces[i]->name;
        offerIndex_ = offer->r;
    }
    auto* keys = offer->GetComponent<engine::DialogKeys>();
    const bool video = !Idle() && AdManager::IsRvReady();
    engine::Button* button = video ? offer->claim : (keys ? keys->decline : nullptr);
    if (TapWhenReady(offer, button) && video) lastVideo_ = "specialOffer";
    return true;
}

bool AutoplayBot::DialogOnShownPopup() {
    const std::vector<engine::DialogKeys*>& dialogs = dialogs_.All(scene());
    // Walks up from the dialog instead of asking for its nearest popup, so a dialog inside a
    // nested popup counts for the outer one too.
    auto within = [](const engine::DialogKeys* d, const engine::Popup* popup) {
        for (const engine::GameObject* o = &d->gameObject(); o; o = o->Parent())
            if (o == &popup->gameObject()) return true;
        return false;
    };
    for (engine::Popup* popup : popups_.All(scene()))
        if (popup->IsShown())
            for (engine::DialogKeys* d : dialogs)
                if (within(d, popup)) return true;
    return false;
}

bool AutoplayBot::HandleOtherPopup() {
    engine::UiRoot* ui = engine::UiRoot::Main();
    if (!ui) return false;
    // Only a dialog on a shown popup is answered here: with none up (a shown board
    // without controls, say), spare the walk of the whole UI.
    if (!DialogOnShownPopup()) return false;
    engine::DialogKeys* top = engine::DialogKeys::Topmost(ui->gameObject());
    if (!top) return false;
    engine::Popup* popup = PopupOf(*top);
    // A dialog on no popup, or on one that is closing, gives false, and Play can then check for
    // the menu.
    if (!popup || !popup->IsShown()) return false;
    // The rating prompt is answered no; every other popup of the loop goes on by its
    // primary control. Popups with choices of their own (the victory popup's doubled
    // claim, the new piece's buy or video) get a handler of their own here.
    engine::Button* button = popup->popupName == "Rate" ? top->decline : top->primary;
    TapWhenReady(popup, button);
    // True even while the tap is still waiting, so the match is not reported under an open popup.
    return true;
}

void AutoplayBot::ReportMatch() {
    inMatch_ = false;
    gateOpen_ = false;
    // Raised before the line is built, so the first match is number 1. Done() and the room's turn
    // count from the new value.
    ++finished_;
    // An ordered_json keeps its keys in the order they are set, so the order of these statements
    // is the order in the printed line.
    Json line;
    line["match"] = finished_;
    line["seed"] = seed;
    line["level"] = match_.startLevel;
    line["currenLevel"] = match_.currenLevel;
    line["theme"] = match_.theme;
    Json gates = Json::array();
    for (const Gate& g : match_.gates) {
        Json gate;
        gate["slot"] = g.slot;
        Json opts = Json::array();
        for (std::size_t k = 0; k < 3; ++k)
            opts.push_back({{"theme", g.themes[k]}, {"score", g.scores[k]}});
        gate["options"] = opts;
        // Index 0 is a real card, so no pick is written as null and not as a number.
        gate["player"] = g.player >= 0 ? Json(g.player) : Json();
        gate["rival"] = g.rival >= 0 ? Json(g.rival) : Json();
        gate["playerScore"] = g.playerScore;
        gate["rivalScore"] = g.rivalScore;
        gates.push_back(gate);
    }
    line["gates"] = gates;
    line["playerTotal"] = match_.playerTotal;
    line["rivalTotal"] = match_.rivalTotal;
    line["playerGood"] = match_.playerGood;
    line["rivalGood"] = match_.rivalGood;
    const bool won = finish && finish->IsWin();
    line["result"] = won ? "win" : "lose";
    line["showdown"] = OrNull(match_.showdown);
    line["playerMarks"] = match_.playerMarks;
    line["rivalMarks"] = match_.rivalMarks;
    line["medalPoints"] = match_.medalPoints;
    Json shown = Json::array();
    for (const auto& [kind, placement] : match_.ads)
        shown.push_back({{"kind", kind}, {"placement", placement}});
    line["ads"] = shown;
    line["rewards"] = match_.rewards;
    // Null means no visit; an empty list means a visit in which no theme was tapped.
    line["room"] = match_.visitedRoom ? Json(match_.roomThemes) : Json();
    // The prize was kept as text, so it is parsed again to sit in the line as an object and not as
    // a quoted string.
    line["wheel"] = match_.wheel.empty() ? Json() : Json::parse(match_.wheel);
    line["totalPoints"] = match_.totalPoints;

    // After the match, as the progress store and the wardrobe hold it.
    Json after;
    if (const LevelManager* director = LevelManager::instance) after["level"] = director->level;
    if (const DataManager* data = DataManager::instance) {
        after["trophies"] = data->奖杯;
        after["diamonds"] = data->钻石;
        after["rank"] = data->排名;
    }
    std::string newPiece;
    if (const ClothManager* cloth = ClothManager::instance) {
        const int index = cloth->当前解锁服装序号;
        const auto& progress = cloth->解锁进度;
        Json unlock;
        unlock["index"] = index;
        unlock["progress"] = index >= 0 && static_cast<std::size_t>(index) < progress.size()
                                 ? Json(progress[static_cast<std::size_t>(index)])
                                 : Json();
        after["unlock"] = unlock;
        // A piece is new when its progress went from below 100 to 100 or more: 80 to 100 counts,
        // 100 to 100 does not. If several did, the last in the list is named. A piece missing from
        // the earlier copy counts as 0 before.
        for (std::size_t i = 0; i < progress.size() && i < cloth->服装.size(); ++i) {
            const float before = i < match_.unlockBefore.size() ? match_.unlockBefore[i] : 0;
            if (progress[i] >= 100 && before < 100 && cloth->服装[i])
                newPiece = cloth->服装[i]->name;
        }
    }
    // The piece whose popup the bot answered takes precedence over the one worked out from
    // progress.
    if (!match_.newPiece.empty()) newPiece = match_.newPiece;
    after["newPiece"] = OrNull(newPiece);
    after["newPieceAction"] = OrNull(match_.newPieceAction);
    line["after"] = after;
    line["offer"] = Json();
    if (!offerPiece_.empty()) {
        const ClothManager* cloth = ClothManager::instance;
        // Judged by the piece's progress now, not by whether the bot tapped claim.
        const bool claimed = cloth && offerIndex_ >= 0 &&
                             static_cast<std::size_t>(offerIndex_) < cloth->解锁进度.size() &&
                             cloth->解锁进度[static_cast<std::size_t>(offerIndex_)] >= 100;
        line["offer"] = {{"piece", offerPiece_}, {"claimed", claimed}};
    }
    offerPiece_.clear();
    offerIndex_ = -1;
    // Stored before the check of `report`, so LastReport() works with printing turned off.
    lastReport_ = line.dump();
    // From here on, ads and rewards gathered at the menu count for the next match.
    match_ = Match{};
    if (!report) return;
    std::fprintf(report, "%s\n", lastReport_.c_str());
    // Flushed per match, so finished lines are already out if the process dies later.
    std::fflush(report);
}
