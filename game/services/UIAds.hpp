#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
class Image;
class Text;
class Button;
}  // namespace engine
namespace platform {
class HttpClient;
}

// The cross-promotion panel on the main menu. Whenever it is enabled it asks the ad
// server for a campaign, shows its pictures and button text with one of three attention
// animations, reports the impression, and on a tap opens the landing page and reports
// the click. While it stays active it asks again every 15.5 s.
class UIAds : public engine::Component {
  public:
    // The ad server's answer, read by field name.
    struct Campaign {
        std::string ImgMain;
        std::string ImgVice;  // empty when the campaign has none
        std::string CtaText;  // empty: "Play"; bounded as it is read (BoundServerText)
        std::string LandingPage;
        std::vector<std::string> ImpTracking;
        std::vector<std::string> ClickTracking;

        // Reads the JSON text; false (with the reason in `error`) for anything but an
        // object whose known fields have the right types.
        static bool FromJson(const std::string& text, Campaign& out, std::string* error);
    };

    static constexpr float kRefreshSeconds = 15.5f;
    static constexpr auto kMinRefreshInterval = std::chrono::seconds(15);
    // Trackers are the server's to name, so they are held in check: of each list a
    // campaign names, the first kMaxTrackers are called; and the panel calls trackers at
    // kTrackerBurst at once, then one a kTrackerInterval of wall-clock time.
    static constexpr std::size_t kMaxTrackers = 5;
    static constexpr int kTrackerBurst = 20;
    static constexpr auto kTrackerInterval = std::chrono::seconds(1);
    // At most this many tracker calls wait for their servers at once (the next wait their
    // turn), so slow trackers leave the client room for campaigns and pictures.
    static constexpr int kMaxTrackersInFlight = 4;

    engine::Animator* animator = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Image* viceIconImage = nullptr;
    const engine::Sprite* defaultSprite = nullptr;
    engine::Text* ctaText = nullptr;
    engine::Button* button = nullptr;

    // Deployment settings: the ad server's scheme and host, and our publisher id. With
    // no address the panel asks nothing.
    std::string serverAddress;
    std::string publisherId;
    // The client requests go through; null means the game's own.
    platform::HttpClient* http = nullptr;

    // Local wall-clock time; tests move it.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static Clock Now;
    // What Now is unless a test moves it.
    static std::chrono::system_clock::time_point SystemClock();

    void LoadAd();
    void RefreshCampaign();
    engine::Sequence GetCampaign(std::string url);
    void UpdateCampaign(const Campaign& result);
    engine::Sequence FireLink(std::string url);
    engine::Sequence UpdateSprite(engine::Image* img, std::string mediaUrl);

    // The request address LoadAd sends, with the keys in the ad server's order.
    std::string RequestUrl() const;

  protected:
    void OnEnable() override;

  private:
    // Takes one tracker call from the budget; false when it is spent.
    bool TakeTrackerCall();

    std::chrono::system_clock::time_point _lastRefreshTime{};
    int trackerCalls_ = kTrackerBurst;                       // left in the budget
    std::chrono::system_clock::time_point trackerRefill_{};  // when the budget last grew
    // Shared with the calls themselves: a call stopped with the panel still counts out.
    std::shared_ptr<int> trackersInFlight_ = std::make_shared<int>(0);
    // The downloaded pictures live as long as the panel; their objects stay put so that
    // images keep pointing at them while new pixels arrive.
    engine::Sprite mainPicture_;
    engine::Sprite vicePicture_;
};
