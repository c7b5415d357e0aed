#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Singleton.hpp"

// The one door through which the game asks for ads. It has no ad logic of its own: the
// mediation adapter registers its operations into the slots below once the ad service is
// ready. Until then, and for any kind of ad the adapter leaves out, requests do nothing.
class AdManager : public engine::Singleton<AdManager> {
  public:
    // Passing an empty callback is allowed wherever one is taken.
    using Callback = std::function<void()>;

    inline static std::function<void()> ShowBannerAction;
    inline static std::function<void()> HideBannerAction;
    inline static std::function<void()> ShowMediumBannerAction;
    inline static std::function<void()> HideMediumBannerAction;
    inline static std::function<void(Callback)> ShowInterstitialAction;
    inline static std::function<void(Callback)> ShowInterstitialActionGameOver;
    inline static std::function<bool()> IsInterstitialFunc;
    inline static std::function<bool()> IsGameOverInterstitialFunc;
    inline static std::function<bool()> IsRvFunc;
    // Reward callback, then the not-ready callback.
    inline static std::function<void(Callback, Callback)> ShowRvAction;
    // Set by the adapter once the ad service is up and the slots are registered.
    inline static bool IsInitialized = false;
    // Empties every slot above and marks the facade uninitialized, as before any adapter.
    static void ClearSlots();

    // Guarded: before initialization they only log "Sdk Init fail!".
    static void ShowBanner();
    static void HideBanner();
    static void ShowMediumBanner();
    static void HideMediumBanner();
    static void ShowRv(Callback rewardCallback, Callback adsNotReadyCallback = {});

    // Slot only: an empty slot does nothing and runs no callback.
    static void ShowInterstitial(Callback callback);
    static void ShowInterstitialGameOver(Callback callback);
    static bool IsInterstitialReady();
    static bool IsInterstitialReadyGameOver();
    static bool IsRvReady();

    // The initialization guard.
    static void ActionProxy(const std::function<void()>& action);
    static void ActionProxy(const std::function<void(Callback, Callback)>& action,
                            Callback callback1, Callback callback2);

    enum class Placement { Regular, GameOver };

    // Reports, counts and shows an interstitial. Callers run it only after the readiness
    // query of `placement` said yes. `beforeShow` runs right before the ad is asked for,
    // after the sounds are muted. `callback` must unmute and resume what the caller
    // stopped.
    static void ShowCountedInterstitial(Placement placement, Callback callback,
                                        const Callback& beforeShow = {});

    // The sound manager's global mute, around full-screen ads.
    static void MuteAllSounds(bool mute);
    // Wired by the scene to the sound manager; empty leaves the sound alone.
    inline static std::function<void(bool)> MuteHandler;
};
