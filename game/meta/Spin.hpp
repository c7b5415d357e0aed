#pragma once
#include <array>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The lucky wheel popup: a rewarded video buys one roll; the prize is chosen as the
// reward arrives, the wheel turns, slows and stops on the prize's sector, and the menu
// takes the prize. At most two rolls in a row go without an outfit piece. Every opening
// is a fresh copy, so the wheel's state never needs resetting.
class Spin final : public engine::Component {
  public:
    // The wheel's angle in degrees, kept in 0..360.
    float rSpeed = 0;
    // The wheel that turns about its local z axis.
    engine::GameObject* spin = nullptr;
    engine::Button* roll = nullptr;
    // Rolls since the last outfit prize, 0..2 between rolls.
    int rollCount = 0;
    bool isRoll = false;
    // Seconds at full speed before the wheel slows.
    float rollTime = 2.0f;
    // Degrees per frame; lowered while slowing.
    float r = 12.0f;
    // The angle the wheel stops at.
    float result = 0;
    bool isend = false;
    // The prize pictures, one per row of the prize table.
    std::vector<const engine::Sprite*> sprites;
    // Where the prize flies from.
    engine::GameObject* midPosition = nullptr;
    const engine::Sprite* resultS = nullptr;
    bool isCloth = false;
    // Rolls left until the outfit piece is sure.
    engine::Text* timesText = nullptr;
    // The close control; gone while the wheel turns, so a prize is never left behind.
    engine::GameObject* closeButton = nullptr;

    // One row of the prize table: draws up to `lastDraw` (from the row before) stop at
    // `angle` and pay `diamonds`, or an outfit piece when that is 0.
    struct Prize {
        int lastDraw;
        float angle;
        int diamonds;
    };
    static constexpr std::array<Prize, 6> kPrizes{{
        {5, 300, 0},
        {20, 240, 800},
        {40, 180, 500},
        {60, 120, 300},
        {80, 60, 200},
        {100, 0, 100},
    }};
    // The row a draw of 1..100 falls in.
    static std::size_t PrizeIndex(int draw);
    // The row paid when an outfit piece is won but none is left to give.
    static constexpr std::size_t kTopDiamonds = 1;
    // The preference key of rollCount.
    static constexpr const char* kRollKey = "roll";
    static constexpr int kForcedAfter = 3;
    static constexpr float kSlowdown = 0.05f;
    static constexpr float kEndDelay = 1.0f;

    void Init();
    void SpinRoll();
    void Roll();
    // Roll with the given draw of 1..100.
    void Roll(int draw);
    void end();
    // The diamonds this roll pays; 0 for an outfit piece.
    int Diamonds() const { return diamonds_; }
    // A roll's prize is decided but not yet handed to the menu (the wheel still turns or
    // has just stopped).
    bool PrizeUndelivered() const { return undelivered_; }

  protected:
    void OnEnable() override { Init(); }
    void OnDisable() override;
    void Update() override;

  private:
    // The roll can be pressed exactly while a video is ready.
    void FollowVideo();
    engine::Sequence RollEnd();
    // Turns the wheel by `step` degrees, wrapping at 360.
    void Advance(float step);
    int diamonds_ = 0;
    bool undelivered_ = false;
};
