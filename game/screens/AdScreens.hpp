#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "platform/ads/LocalAdNetwork.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The game's own ad network on screen: the full-screen house card above every view and
// popup (it takes every tap and key while it is up), the banner strip and the medium
// rectangle. It owns the network and mirrors its state each frame; the close controls
// go back to it.
class AdScreens : public engine::Component {
  public:
    // Height of the banner strip in canvas units: the screens keep their controls out
    // of it.
    static constexpr float kBannerHeight = 130;

    std::unique_ptr<platform::LocalAdNetwork> network;
    std::vector<std::string> themes;  // the house cards advertise these in turn

    engine::GameObject* fullScreen = nullptr;
    engine::Text* theme = nullptr;
    engine::Image* icon = nullptr;
    std::vector<engine::Image*> pieces;
    engine::GameObject* video = nullptr;  // the rewarded ad's countdown
    engine::Text* countdown = nullptr;
    engine::Image* progress = nullptr;
    engine::Button* close = nullptr;
    engine::GameObject* question = nullptr;
    engine::Button* keepWatching = nullptr;
    engine::Button* closeAnyway = nullptr;
    engine::GameObject* banner = nullptr;
    engine::GameObject* mrec = nullptr;

    static AdScreens* Active() { return active_.Get(); }
    const platform::LocalAdNetwork::FullScreen* Showing() const {
        return network ? network->Showing() : nullptr;
    }
    bool Busy() const { return network && network->FullScreenBusy(); }
    // What the game uses each unit for ("regular", "gameOver", "rewarded"), for reports.
    std::vector<std::pair<std::string, std::string>> placements;
    std::string PlacementOf(const std::string& unit) const;
    // The theme the card on screen advertises.
    const std::string& ThemeOf(int serial) const;

  protected:
    void Awake() override { active_ = engine::Ref<AdScreens>(this); }
    // After the adapter's Update delivered the network's events.
    void LateUpdate() override;

  private:
    void ShowCard(const platform::LocalAdNetwork::FullScreen& ad);
    void ShowCountdown(const platform::LocalAdNetwork::FullScreen& ad);
    // A strip's rect and backdrop, looked up again when its object changes or a component
    // joins or leaves the scene.
    struct StripParts {
        const engine::GameObject* view = nullptr;
        std::uint64_t version = 0;
        engine::RectTransform* rect = nullptr;
        engine::Image* back = nullptr;
    };
    // Shows `view` where and while the network shows the first of `strips`.
    void Strip(StripParts& parts, engine::GameObject* view,
               const std::vector<platform::LocalAdNetwork::Strip>& strips, float w, float h);
    StripParts bannerParts_, mrecParts_;
    static inline engine::Ref<AdScreens> active_;
    int cardSerial_ = -1;
    // What the countdown line says now; it is written again only when this changes.
    struct Countdown {
        bool earned = false;
        int seconds = -1;
        int language = -1;
        bool operator==(const Countdown&) const = default;
    };
    Countdown countdownShown_;
};

struct DeploymentSettings;

// Builds the ad layer as the last child of `canvas`, so it draws over everything.
AdScreens& BuildAdScreens(engine::GameObject& canvas,
                          std::unique_ptr<platform::LocalAdNetwork> network);

// With ads on: the game's own network with its screens, and the adapter on its own
// object, set from the settings. Off: nothing, so no ad is ever ready. Null when off.
AdScreens* BuildAds(engine::GameObject& canvas, const DeploymentSettings& settings, bool on,
                    std::uint64_t seed);
