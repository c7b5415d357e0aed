#pragma once
#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/scene/MatchFinish.hpp"
#include "platform/CommandLine.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class Game;

// Plays matches through the screen like a player: it waits for the play button, taps it,
// and at every gate taps an option card (the level theme's, a random one, or none),
// always by pointer taps that go through the UI's hit testing. After each match it
// prints one JSON line with the level, every gate's options and picks, and the totals.
class AutoplayBot : public engine::Component {
  public:
    int matches = 1;
    platform::Options::Bot kind = platform::Options::Bot::Theme;
    std::uint64_t seed = 0;
    float tapDelay = 0.35f;      // seconds a gate is open before the bot taps
    std::FILE* report = stdout;  // where the JSON lines go

    engine::Button* play = nullptr;
    Game* game = nullptr;
    std::array<engine::Button*, 3> options{};
    engine::GameObject* choice = nullptr;

    // The bot of the running scene, if any.
    static AutoplayBot* Active() { return active_.Get(); }

    void MatchEnded(const MatchFinish::Result& result);
    bool Done() const { return finished_ >= matches; }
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
    int PickFor(const Gate& gate);
    int IndexOf(const Gate& gate, const std::string& itemKey) const;

    static inline engine::Ref<AutoplayBot> active_;
    std::mt19937_64 rng_;
    bool inMatch_ = false;
    bool gateOpen_ = false;
    bool tapped_ = false;
    float openFor_ = 0;
    int finished_ = 0;
    int level_ = 0;
    int currenLevel_ = 0;
    std::string theme_;
    std::vector<Gate> gates_;
};
