/*
 * Simulates an ad network with timers, random draws and a queue of events. A load request starts a
 * countdown for its unit, Poll runs it down and draws the outcome, and a show request spends the
 * ready ad to fill the single full-screen slot. Outcomes are queued as closures and raised only at
 * the end of Poll, so load, show and close requests never call a handler themselves, and time
 * stands still unless Poll is called. Banners and MRecs are plain records that Poll leaves alone.
 */
#include "platform/ads/LocalAdNetwork.hpp"

#include <algorithm>

#include "platform/Log.hpp"

namespace platform {

LocalAdNetwork::LocalAdNetwork(Settings settings) : settings_(settings), rng_(settings.seed) {}

void LocalAdNetwork::Initialize() {
    // Only a flag: the next Poll raises the event, once, even if this was called twice before it.
    initializing_ = true;
}

// The pointer leads into the vector, so use it before anything is added: a push_back may move the
// strips.
LocalAdNetwork::Strip* LocalAdNetwork::Find(std::vector<Strip>& strips, const std::string& unit) {
    for (Strip& s : strips)
        if (s.unit == unit) return &s;
    return nullptr;
}

void LocalAdNetwork::CreateBanner(const std::string& unit, AdViewPosition position) {
    if (Strip* s = Find(banners_, unit)) {
        // Creating an existing banner only moves it; its colour and whether it is shown stay as
        // they were.
        s->position = position;
        return;
    }
    banners_.push_back({unit, position, 0xFFFFFF, false});
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& unit, std::uint32_t rgb) {
    if (Strip* s = Find(banners_, unit)) s->background = rgb;
}

void LocalAdNetwork::ShowBanner(const std::string& unit) {
    if (Strip* s = Find(banners_, unit)) s->shown = true;
}

void LocalAdNetwork::HideBanner(const std::string& unit) {
    if (Strip* s = Find(banners_, unit)) s->shown = false;
}

void LocalAdNetwork::CreateMRec(const std::string& unit, AdViewPosition position) {
    if (Strip* s = Find(mrecs_, unit)) {
        s->position = position;
        return;
    }
    mrecs_.push_back({unit, position, 0xFFFFFF, false});
}

void LocalAdNetwork::ShowMRec(const std::string& unit) {
    if (Strip* s = Find(mrecs_, unit)) s->shown = true;
}

void LocalAdNetwork::HideMRec(const std::string& unit) {
    if (Strip* s = Find(mrecs_, unit)) s->shown = false;
}

void LocalAdNetwork::LoadInterstitial(const std::string& unit) {
    Load(unit, Kind::Interstitial);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.kind == Kind::Interstitial && it->second.ready &&
           CapLeft() <= 0;
}

double LocalAdNetwork::CapLeft() const {
    if (!sinceFullScreen_) return 0;
    // With a 45-second cap, 30 seconds after a close leave 15, and 60 leave 0.
    return std::max(0.0, settings_.interstitialCapSeconds - *sinceFullScreen_);
}

void LocalAdNetwork::ShowInterstitial(const std::string& unit) {
    Show(unit, Kind::Interstitial);
}

void LocalAdNetwork::LoadRewardedAd(const std::string& unit) {
    Load(unit, Kind::Rewarded);
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.kind == Kind::Rewarded && it->second.ready;
}

void LocalAdNetwork::ShowRewardedAd(const std::string& unit) {
    Show(unit, Kind::Rewarded);
}

void LocalAdNetwork::Load(const std::string& unit, Kind kind) {
    Unit& u = units_[unit];
    // A unit holds one ad: asking again while it loads or waits changes nothing.
    if (u.loading || (u.ready && u.kind == kind)) return;
    // Reached with a ready ad only when that ad is of the other kind: the new request discards it.
    u.kind = kind;
    u.ready = false;
    u.loading = true;
    u.due = settings_.latencySeconds;
}

bool LocalAdNetwork::Draw(double share) {
    // Certain outcomes take no number from the generator, so they don't shift the draws that
    // follow.
    if (share >= 1) return true;
    if (share <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < share;
}

void LocalAdNetwork::Finish(const std::string& unit, Kind kind, bool loaded) {
    if (kind == Kind::Interstitial) {
        if (loaded)
            OnInterstitialLoaded.Raise(unit);
        else
            OnInterstitialLoadFailed.Raise(unit, kNoFill);
    } else {
        if (loaded)
            OnRewardedAdLoaded.Raise(unit);
        else
            OnRewardedAdLoadFailed.Raise(unit, kNoFill);
    }
}

void LocalAdNetwork::Ending(std::function<void()> event) {
    // Counted rather than flagged, since several endings can wait in the queue at once.
    ++closing_;
    Later([this, event = std::move(event)] {
        // Lowered before the event runs, so its handler can already show the next ad; the other
        // way round, that show would find the screen busy and fail.
        --closing_;
        event();
    });
}

void LocalAdNetwork::Show(const std::string& unit, Kind kind) {
    auto it = units_.find(unit);
    const bool ready = it != units_.end() && it->second.kind == kind && it->second.ready;
    // One full-screen ad at a time; a second one, one not loaded, or an interstitial under
    // the frequency cap fails to display. A capped one stays loaded for later.
    const bool capped = kind == Kind::Interstitial && CapLeft() > 0;
    if (capped) {
        LogInfo("ads: " + unit + " failed to display");
        Ending([this, unit] { OnInterstitialDisplayFailed.Raise(unit, kDisplayError); });
        return;
    }
    // The draw comes last, so a show that fails anyway uses up no random number.
    const bool fails = !ready || FullScreenBusy() || Draw(settings_.displayFailureRate);
    // `ready` also guards the iterator, which is end() for a unit never loaded.
    if (ready) it->second.ready = false;  // shown or spent by the failure: load another
    if (fails) {
        LogInfo("ads: " + unit + " failed to display");
        Ending([this, unit, kind] {
            if (kind == Kind::Interstitial)
                OnInterstitialDisplayFailed.Raise(unit, kDisplayError);
            else
                OnRewardedAdDisplayFailed.Raise(unit, kDisplayError);
        });
        return;
    }
    FullScreen f;
    f.kind = kind;
    f.unit = unit;
    f.serial = shown_++;
    // A video can be closed early at any moment; it asks before it costs the reward.
    f.closeShown = kind == Kind::Rewarded;
    showing_ = f;
    if (kind == Kind::Rewarded) Later([this, unit] { OnRewardedAdDisplayed.Raise(unit); });
}

void LocalAdNetwork::TapClose() {
    if (!showing_ || !showing_->closeShown) return;
    if (showing_->kind == Kind::Rewarded && !showing_->rewarded) {
        showing_->asking = true;
        return;
    }
    AnswerClose(true);
}

void LocalAdNetwork::AnswerClose(bool close) {
    if (!showing_) return;
    if (!close) {
        showing_->asking = false;
        return;
    }
    // Copied because the slot is emptied now, while the event that needs the unit and the reward
    // state runs later.
    const FullScreen f = *showing_;
    showing_.reset();
    // Restarts the cap for both kinds; a display failure never gets here and leaves it running.
    sinceFullScreen_ = 0;
    Ending([this, f] {
        if (f.kind == Kind::Interstitial) {
            OnInterstitialHidden.Raise(f.unit);
            return;
        }
        // The reward comes once the video is off the screen, so what it buys is seen.
        if (f.rewarded) OnRewardedAdReceivedReward.Raise(f.unit, "reward", 1);
        OnRewardedAdHidden.Raise(f.unit);
    });
}

void LocalAdNetwork::Poll(double realSeconds) {
    const double dt = std::max(0.0, realSeconds);
    if (initializing_) {
        initializing_ = false;
        Later([this] { OnSdkInitialized.Raise(); });
    }
    for (auto& [name, u] : units_) {
        if (!u.loading) continue;
        u.due -= dt;
        if (u.due > 0) continue;
        u.loading = false;
        // Counts finished loads, failed ones too. With failFirstLoads at 2, loads 1 and 2 fail
        // without a draw and the third is the first to depend on the fill rate.
        ++u.loads;
        u.ready = u.loads > settings_.failFirstLoads && Draw(settings_.fillRate);
        // Queued, not called: a handler that loads a new unit here would change the map during the
        // loop.
        Later([this, unit = name, kind = u.kind, loaded = u.ready] { Finish(unit, kind, loaded); });
    }
    if (showing_) {
        FullScreen& f = *showing_;
        // The countdown pauses while the player is being asked.
        if (!f.asking) f.shownFor += dt;
        if (f.kind == Kind::Interstitial) {
            f.closeShown = f.shownFor >= settings_.interstitialCloseSeconds;
        } else if (f.rewarded) {
            f.rewardedFor += dt;
            // This empties showing_, so `f` must not be used afterwards.
            if (f.rewardedFor >= settings_.rewardedLingerSeconds) AnswerClose(true);
        } else if (f.shownFor >= settings_.rewardedSeconds) {
            f.rewarded = true;  // "Reward earned!": paid as the video closes
            f.closeShown = true;
            f.asking = false;
        }
    } else if (sinceFullScreen_) {
        *sinceFullScreen_ += dt;
    }
    // Most polls have nothing to raise: a deque allocates even when empty.
    if (pending_.empty()) return;
    // Handlers may ask for more (a load after a close): those wait for the next poll.
    std::deque<std::function<void()>> due;
    // Taking the whole batch first also keeps the loop valid, as handlers may append to pending_
    // while it runs.
    due.swap(pending_);
    for (auto& event : due) event();
}

}  // namespace platform
