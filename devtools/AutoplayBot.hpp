#pragma once
#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CachedFind.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/scene/GameScene.hpp"
#include "platform/CommandLine.hpp"

namespace engine {
class Button;
class DialogKeys;
class GameObject;
class Popup;
class View;
}  // namespace engine
class AdScreens;
class EndAction;
class EndTrigger;
class Game;
class MainMenu;
class NewUnlocked;
class SpecialOffer;
class Skip;
class Spin;
class Victory;

// Plays the whole loop through the screen like a player, always by pointer taps that go
// through the UI's hit testing: play on the menu, an option card at every gate (the
// level theme's, a random one, or none), then whatever the match's end puts on top:
// the showdown (walk on, or punch and kick in turn when a video is ready), the skip
// popup, the rating prompt (no), the defeat popup (try again), the victory popup, the
// new-piece popup and the leaderboard; on the menu, the special offer (claimed by video,
// closed by the idle bot). The idle bot taps nothing during a match and only what it
// must to go on. When the menu is back it prints one JSON line per match.
// Every third time it is on the menu it first visits the fitting room, taps each theme
// there and goes back; the next match's line lists those themes under "room".
// A new screen of the match's end is one handler and one row in EndScreens(); a popup
// it acts on is found through a CachedFind member, since the bot looks every frame.
// At the menu, before each match, it spins the lucky wheel once when a video is ready
// (unless `spinWheel` is off) and waits for the prize to land.
// The controls it taps are the built scene's own (GameSceneControls), handed over whole.
class AutoplayBot : public engine::Component, public GameSceneControls {
  public:
    int matches = 1;
    platform::Options::Bot kind = platform::Options::Bot::Theme;
    std::uint64_t seed = 0;
    float tapDelay = 0.35f;      // seconds a gate is open before the bot taps
    float lookDelay = 1.0f;      // seconds an end screen is up before the bot taps it
    std::FILE* report = stdout;  // where the JSON lines go

    static constexpr int kRoomEvery = 3;
    bool spinWheel = true;

    // The bot of the running scene, if any.
    static AutoplayBot* Active() { return active_.Get(); }
    // True while a bot is in its update: the events reaching the UI then are its taps.
    static bool Updating() { return updating_; }

    bool Done() const { return finished_ >= matches; }
    // The last match's report line (JSON), empty before the first.
    const std::string& LastReport() const { return lastReport_; }
    int Finished() const { return finished_; }

  protected:
    void Awake() override { active_ = engine::Ref<AutoplayBot>(this); }
    void Start() override;
    void Update() override;

  private:
    struct Gate {
        std::string slot;
        std::array<std::string, 3> themes;
        std::array<int, 3> scores{};
        int player = -1;
        int rival = -1;
        int playerScore = 0;
        int rivalScore = 0;
    };
    // What one match showed, for its report line.
    struct Match {
        int startLevel = 0;
        int currenLevel = 0;
        std::string theme;
        std::vector<Gate> gates;
        bool crossed = false;
        std::vector<int> playerMarks, rivalMarks;
        int playerTotal = 0, rivalTotal = 0, playerGood = 0, rivalGood = 0;
        float medalPoints = 0, totalPoints = 0;
        std::string showdown;  // empty: none (a loss)
        std::vector<float> unlockBefore;
        std::string newPieceAction;
        std::string newPiece;  // the piece whose popup opened, whatever became of it
        std::vector<std::pair<std::string, std::string>> ads;  // kind, placement
        bool visitedRoom = false;
        std::vector<std::string> roomThemes;  // tapped in the room before the match
        int rewards = 0;
        std::string wheel;  // the wheel's prize before this match, as JSON; empty: none
    };

    // One update's look at the screen and what it taps.
    void Play();
    void StartMatch();
    // The fitting room on every kRoomEvery-th menu visit: true while it is going on.
    bool VisitRoom();
    void WatchGate();
    void WatchScores();
    // One handler per screen the loop can stop on; true when that screen is up (tapped
    // or still waiting for its moment).
    // A full-screen ad takes every tap: close it once it lets go, let videos pay first.
    bool HandleAd();
    bool HandleShowdown();
    bool HandleSkip();
    // The new piece: buy it when affordable, else take it by video when one is ready,
    // else let it go. The victory popup: the doubled claim when a video is ready.
    bool HandleNewPiece();
    bool HandleVictory();
    // The special offer on the menu: claimed when a video is ready, else closed.
    bool HandleOffer();
    bool HandleOtherPopup();
    // Some popup on screen holds a dialog's keys: only then can one be answered.
    bool DialogOnShownPopup();
    using Handler = bool (AutoplayBot::*)();
    // The handlers above in the order the bot tries them; the first that is up takes
    // the frame.
    static const std::vector<Handler>& EndScreens();
    // The first shown one of type T on a popup (or on no popup at all), if any.
    template <class T>
    T* Shown(engine::CachedFind<T>& find);
    void ReportMatch();
    // At the menu: true while the wheel is open or its prize is still on its way.
    bool HandleWheel();

    int PickFor(const Gate& gate);
    int IndexOf(const Gate& gate, const std::string& itemKey) const;
    // Taps once `what` has been on screen for lookDelay; true when it tapped.
    bool TapWhenReady(const void* what, engine::Button* button);
    bool Idle() const { return kind == platform::Options::Bot::Idle; }
    // No tap can reach the menu yet: spare the tap checks (a layout each) until one can.
    bool MenuCovered() const;

    static inline engine::Ref<AutoplayBot> active_;
    static inline bool updating_ = false;
    std::mt19937_64 rng_;
    bool inMatch_ = false;
    bool gateOpen_ = false;
    bool tapped_ = false;
    bool kickNext_ = false;
    bool skipped_ = false;
    float openFor_ = 0;
    const void* seen_ = nullptr;
    float seenFor_ = 0;
    int finished_ = 0;
    int adSeen_ = -1;
    int adPaid_ = -1;
    std::string lastVideo_;  // the reward control tapped last
    // The special offer met on the menu since the last report line: its piece and index.
    std::string offerPiece_;
    int offerIndex_ = -1;
    Match match_;
    // One spin per menu visit; what it won, until the next match takes it.
    bool wheelTried_ = false;
    bool wheelRolled_ = false;
    float wheelWaited_ = 0;  // seconds at the menu waiting for a video
    static constexpr float kWheelWait = 3.0f;
    std::size_t piecesBefore_ = 0;
    std::string wheelPrize_;
    std::string lastReport_;
    engine::CachedFind<Skip> skips_;
    engine::CachedFind<NewUnlocked> pieces_;
    engine::CachedFind<Victory> victories_;
    engine::CachedFind<engine::Popup> popups_;
    engine::CachedFind<engine::DialogKeys> dialogs_;
    engine::CachedFind<SpecialOffer> offers_;
    enum class RoomStep { Enter, Tap, Leave };
    RoomStep roomStep_ = RoomStep::Enter;
    int roomVisitedAt_ = -1;  // finished_ when the last visit ended
    std::size_t roomRow_ = 0;  // the list row the visit's taps have reached
    std::vector<std::string> roomThemes_;
    engine::CachedFind<Spin> spins_;
};
