#pragma once
#include "engine/core/Component.hpp"

class DataManager;

namespace engine {
class Button;
class GameObject;
class Image;
class ProgressBar;
class Text;
}  // namespace engine

// The victory popup: what the match earned, the piece in progress filling up, and the
// claim, plain or doubled after a rewarded video. Both claims open the leaderboard.
class Victory final : public engine::Component {
  public:
    engine::Text* 奖杯 = nullptr;
    engine::Text* 钻石 = nullptr;
    float 本奖杯 = 0;
    float 本钻石 = 0;
    engine::Image* 背景 = nullptr;
    engine::Image* 图片 = nullptr;
    engine::ProgressBar* 进度条 = nullptr;
    // The claim controls, hidden until the unlock animation ends.
    engine::GameObject* B1 = nullptr;
    engine::GameObject* B2 = nullptr;
    engine::Button* rvButton = nullptr;
    // The plain claim (inside B1 or B2), for keys and the autoplay bot.
    engine::Button* claimButton = nullptr;

    void Init();
    void ShowButton();
    void Claim();
    void RvClaim();
    // A claim's payout into the store.
    static void Pay(DataManager& data, float trophies, float diamonds);
    // At an exit: a won match not yet continued is paid as a plain claim would be (with
    // the leaderboard's share) and its level moves on; a lost one changes nothing. The
    // caller saves.
    static void SettleWin();

  protected:
    // Once per opening: every opening is a fresh copy of the popup.
    void Start() override { Init(); }
    // A video may load, or be used up, while the popup is up.
    void Update() override { FollowVideo(); }

  private:
    // The doubled claim can be pressed exactly while a video is ready.
    void FollowVideo();
};
