/*
 * Fetches cross-promotion campaigns over HTTP and puts them on the panel. OnEnable leads through
 * LoadAd to the GetCampaign sequence, which waits for the answer, has Campaign::FromJson check it
 * and hands it to UpdateCampaign; that starts further sequences for pictures and trackers and
 * rewires the button. Tracker calls pass a budget and a limit on calls in flight; campaign and
 * picture requests pass neither.
 */
#include "game/services/UIAds.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ImageDecode.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/ServerText.hpp"
#include "game/services/TrafficInfo.hpp"
#include "platform/HttpClient.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/Url.hpp"
#include "platform/UrlOpener.hpp"

std::chrono::system_clock::time_point UIAds::SystemClock() {
    return std::chrono::system_clock::now();
}

UIAds::Clock UIAds::Now = UIAds::SystemClock;

namespace {

// One request's answer, shared between the client's callback and the waiting sequence,
// so either may end first.
struct Pending {
    bool done = false;
    platform::HttpResponse response;
};

std::shared_ptr<Pending> Send(platform::HttpClient& http, const std::string& url,
                              std::size_t limit) {
    auto pending = std::make_shared<Pending>();
    platform::HttpRequest request;
    request.url = url;
    request.maxBytes = limit;
    http.Get(request, [pending](const platform::HttpResponse& r) {
        // The response goes in before done is set, because done is what releases the sequence that
        // reads it.
        pending->response = r;
        pending->done = true;
    });
    return pending;
}

// Counts a call while it lives, however it ends.
struct InFlight {
    std::shared_ptr<int> count;
    explicit InFlight(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~InFlight() { --*count; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

// Awaiters come from functions, as Answered's does: g++ 12 mishandles a lambda built
// inside a co_await expression (its captures were destroyed twice).
engine::detail::ConditionAwaiter Room(const std::shared_ptr<int>& inFlight, int most) {
    return engine::WaitUntil([inFlight, most] { return *inFlight < most; });
}

engine::detail::ConditionAwaiter Answered(const std::shared_ptr<Pending>& pending) {
    return engine::WaitUntil([pending] { return pending->done; });
}

// A missing or null key succeeds and leaves out untouched, so the field keeps its empty default; a
// value of another type, such as 5, fails.
bool ReadText(const platform::Json& j, const char* key, std::string& out, std::string* error) {
    if (!j.contains(key) || j[key].is_null()) return true;
    if (!j[key].is_string()) {
        if (error) *error = std::string("field \"") + key + "\" is not a text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

bool ReadList(const platform::Json& j, const char* key, std::vector<std::string>& out,
              std::string* error) {
    if (!j.contains(key) || j[key].is_null()) return true;
    bool ok = j[key].is_array();
    // Checks the whole list before copying: ["a", 1] turns ok false at the 1 with out still
    // untouched. A value that is no array is replaced by an empty one here, so its contents are
    // not walked.
    for (const auto& v : ok ? j[key] : platform::Json::array()) ok = ok && v.is_string();
    if (!ok) {
        if (error) *error = std::string("field \"") + key + "\" is not a list of texts";
        return false;
    }
    for (const auto& v : j[key]) out.push_back(v.get<std::string>());
    return true;
}

}  // namespace

bool UIAds::Campaign::FromJson(const std::string& text, Campaign& out, std::string* error) {
    std::optional<platform::Json> json = platform::ParseJson(text, error);
    if (!json) return false;
    if (!json->is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    Campaign c;
    const platform::Json& j = *json;
    // The && chain stops at the first bad field, so error names that one. Reading into c and not
    // straight into out keeps the caller's campaign as it was when a field fails.
    bool ok = ReadText(j, "ImgMain", c.ImgMain, error) &&
              ReadText(j, "ImgVice", c.ImgVice, error) &&
              ReadText(j, "CtaText", c.CtaText, error) &&
              ReadText(j, "LandingPage", c.LandingPage, error) &&
              ReadList(j, "ImpTracking", c.ImpTracking, error) &&
              ReadList(j, "ClickTracking", c.ClickTracking, error);
    if (!ok) return false;
    c.CtaText = BoundServerText(c.CtaText);
    out = std::move(c);
    return true;
}

void UIAds::OnEnable() {
    LoadAd();
}

std::string UIAds::RequestUrl() const {
    std::string base = serverAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string bundle = TrafficInfo::Bundle();
    // Idfa and the publisher id are escaped here because they come raw; the other facts arrive
    // escaped, and a second pass would turn their "%" into "%25". The channel is the escaped
    // bundle, an escaped colon and the size: bundle a.b gives a.b%3A512x512.
    return base + "/get_ads?placementwidth=512&placementheight=512&os=" + TrafficInfo::OS() +
           "&devicemodel=" + TrafficInfo::DeviceModel() +
           "&ifa=" + TrafficInfo::UrlEncode(TrafficInfo::Idfa()) +
           "&deviceid=" + TrafficInfo::DeviceId() + "&appname=" + TrafficInfo::AppName() +
           "&bundle=" + bundle + "&appversion=" + TrafficInfo::AppVersion() +
           "&publisher_id=" + TrafficInfo::UrlEncode(publisherId) + "&channel=" + bundle +
           "%3A512x512&adtype=native";
}

void UIAds::LoadAd() {
    // Without a server (the shipped settings) the panel sends nothing.
    if (serverAddress.empty()) return;
    StartSequence(GetCampaign(RequestUrl()));
    _lastRefreshTime = Now();
    // Not tied to this component's activity: a refresh left over from an earlier enabling
    // must still find the 15-second guard.
    engine::Ref<UIAds> self(this);
    scene().Invoke(
        [self] {
            if (UIAds* ads = self.Get()) ads->RefreshCampaign();
        },
        kRefreshSeconds);
}

// A refresh that passes calls LoadAd, which books the next one; one that does not pass books
// nothing, so its chain ends. With both clocks in step, a panel enabled at 0 s and again at 10 s
// gets its first refresh at 15.5 s, only 5.5 s after the last load, and skips it; the second, at
// 25.5 s, passes.
void UIAds::RefreshCampaign() {
    if (gameObject().ActiveInHierarchy() && Now() - _lastRefreshTime >= kMinRefreshInterval)
        LoadAd();
}

engine::Sequence UIAds::GetCampaign(std::string url) {
    platform::HttpClient& client = http ? *http : platform::HttpClient::Global();
    std::shared_ptr<Pending> pending = Send(client, url, platform::HttpClient::kJsonLimit);
    co_await Answered(pending);
    const platform::HttpResponse& r = pending->response;
    if (!r.ok) {
        platform::LogWarning("cross-promotion: " + r.error);
        co_return;
    }
    // Comes before the parse, so such an answer leaves the panel as it is and logs nothing.
    if (r.body.find("not match") != std::string::npos) co_return;
    Campaign campaign;
    std::string error;
    if (!Campaign::FromJson(r.body, campaign, &error)) {
        platform::LogWarning("cross-promotion: the answer is not a campaign: " + error);
        co_return;
    }
    UpdateCampaign(campaign);
}

// The result belongs to GetCampaign's frame and may be gone before the work started here ends, so
// the sequences take their strings by value and the tap listener captures copies.
void UIAds::UpdateCampaign(const Campaign& result) {
    if (iconImage) StartSequence(UpdateSprite(iconImage, result.ImgMain));
    if (ctaText) {
        ctaText->text = result.CtaText;
        if (ctaText->text.empty()) {
            std::string play = LanguageRepo::GetTextByLabel(labels::kPlay);
            ctaText->text = play.empty() ? "Play" : play;
        }
    }
    const bool vice = !result.ImgVice.empty();
    if (vice && viceIconImage) StartSequence(UpdateSprite(viceIconImage, result.ImgVice));
    const int pick = engine::Random::Range(0, 2);
    // Only a pick of 1 ignores the second picture; otherwise the clip must match the campaign,
    // because UIAdsMotion keeps the second picture's object active in "3 Parts" alone.
    const char* clip = pick == 1 ? "Shake" : (vice ? "3 Parts" : "2 Parts");
    if (animator) animator->SetTrigger(clip);
    platform::LogInfo("cross-promotion: showing " + result.LandingPage + " with \"" + clip + "\"");

    // A list longer than the limit calls its first few, and says so once.
    auto firstFew = [&](const std::vector<std::string>& list, const char* kind) {
        if (list.size() > kMaxTrackers)
            platform::LogWarning(
                "cross-promotion: the campaign names " + std::to_string(list.size()) + " " + kind +
                " trackers; the first " + std::to_string(kMaxTrackers) + " are called");
        return std::vector<std::string>(
            list.begin(),
            list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), kMaxTrackers)));
    };
    if (button) {
        // Without this, a tap would also run the listeners of earlier campaigns, opening their
        // pages and reporting their clicks.
        button->RemoveAllListeners();
        engine::Ref<UIAds> self(this);
        std::string landing = result.LandingPage;
        std::vector<std::string> clicks = firstFew(result.ClickTracking, "click");
        button->AddListener([self, landing, clicks] {
            UIAds* ads = self.Get();
            if (!ads) return;
            platform::OpenUrl(landing);
            for (const std::string& url : clicks) ads->StartSequence(ads->FireLink(url));
        });
    }
    for (const std::string& url : firstFew(result.ImpTracking, "impression"))
        StartSequence(FireLink(url));
}

// A budget that refills with time. trackerRefill_ starts at the clock's epoch, so with the system
// clock the first call earns far more than kTrackerBurst and the cap cuts it to 20.
bool UIAds::TakeTrackerCall() {
    const auto now = Now();
    if (now < trackerRefill_) trackerRefill_ = now;  // a clock set back earns nothing
    const auto earned = (now - trackerRefill_) / kTrackerInterval;
    if (earned > 0) {
        trackerCalls_ = static_cast<int>(
            std::min<long long>(kTrackerBurst, trackerCalls_ + static_cast<long long>(earned)));
        // Moves on by whole intervals instead of to now, so the remainder is kept: 2.7 s after the
        // last refill, 2 calls are earned, the mark moves 2 s and the other 0.7 s counts towards
        // the next.
        trackerRefill_ += earned * std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                       kTrackerInterval);
    }
    if (trackerCalls_ == 0) return false;
    --trackerCalls_;
    return true;
}

engine::Sequence UIAds::FireLink(std::string url) {
    // Tracker addresses come from the server: web addresses only.
    if (!platform::IsWebUrl(url)) {
        platform::LogWarning("cross-promotion: tracker dropped, not an http or https address: \"" +
                             url + "\"");
        co_return;
    }
    // Follows the address check, so a dropped address costs nothing from the budget, and precedes
    // the wait, so a burst is cut here instead of piling up in line.
    if (!TakeTrackerCall()) {
        platform::LogDebug("cross-promotion: tracker dropped, too many at once: " + url);
        co_return;
    }
    // Waits its turn behind the trackers still out.
    co_await Room(trackersInFlight_, kMaxTrackersInFlight);
    // No co_await stands between the end of the wait and this count, so two waiting sequences
    // cannot both take the last free place.
    InFlight counted(trackersInFlight_);
    platform::HttpClient& client = http ? *http : platform::HttpClient::Global();
    std::shared_ptr<Pending> pending = Send(client, url, platform::HttpClient::kJsonLimit);
    co_await Answered(pending);
    if (pending->response.ok) platform::LogInfo("link reported : " + url);
}

engine::Sequence UIAds::UpdateSprite(engine::Image* img, std::string mediaUrl) {
    engine::Ref<engine::Image> target(img);
    platform::HttpClient& client = http ? *http : platform::HttpClient::Global();
    std::shared_ptr<Pending> pending = Send(client, mediaUrl, platform::HttpClient::kImageLimit);
    co_await Answered(pending);
    engine::Image* image = target.Get();
    if (!image) co_return;
    // Set before the outcome is looked at, so a failed download or an unreadable picture leaves
    // the default showing and not the previous campaign's picture.
    image->sprite = defaultSprite;
    const platform::HttpResponse& r = pending->response;
    if (!r.ok) {
        platform::LogError("cross-promotion picture: " + r.error);
        co_return;
    }
    engine::Sprite& picture = image == viceIconImage ? vicePicture_ : mainPicture_;
    std::string error;
    if (!engine::DecodeImage(r.body, picture, &error)) {
        platform::LogError("cross-promotion picture " + mediaUrl + ": " + error);
        co_return;
    }
    picture.name = mediaUrl;
    image->sprite = &picture;
}
