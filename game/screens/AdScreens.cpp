/*
 * Builds the ad layer under a canvas and redraws it each frame from the state of a LocalAdNetwork.
 * BuildAds sets up the layer and a MaxAd object; both use one network, which the AdScreens
 * component owns and MaxAd reaches through a raw pointer. LateUpdate polls that network: a new ad
 * serial refills the card, the countdown text is rewritten when it changes, and the two strips are
 * moved to their placements. Taps run the other way, from button listeners into the network, and
 * show on screen once a later poll sees the changed state. BuildAdScreens has to fill in the
 * full-screen widget pointers before LateUpdate runs with a network, because they are used there
 * without null checks.
 */
#include "game/screens/AdScreens.hpp"

#include <cmath>

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/TextFormat.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/MaxAd.hpp"
#include "game/services/RtlLayout.hpp"

using engine::Color;
using engine::GameObject;
using platform::AdViewPosition;
using platform::LocalAdNetwork;
using uibuild::Box;
using uibuild::Label;
using uibuild::Panel;
using uibuild::Picture;

namespace {

const Color kCover(28, 10, 44, 255);
const Color kCard = Color::Hex(0xFFF2F8);
const Color kBand = Color::Hex(0xFF5FA2);
const Color kInk = Color::Hex(0x3C1858);
const Color kTag = Color::Hex(0xFFD23F);
const Color kQuestion(60, 24, 92, 240);
const Color kKeep = Color::Hex(0x3CC98A);
const Color kLose = Color::Hex(0x9A8AA8);

constexpr float kW = 1080, kH = 1920;
// The card's three piece tiles: a picture in the middle of each, swaying up and down
// while a video plays, never past its tile's edge.
constexpr float kPieceTile = 240, kPiecePicture = 180, kPieceSway = 24;
// A centred picture has (240 - 180) / 2 = 30 units free above and below, so a sway of 24 leaves 6
// to spare. Changing one of the three sizes has to keep this true.
static_assert(kPieceSway <= (kPieceTile - kPiecePicture) / 2, "a swaying piece stays in its tile");
constexpr float kMrecW = 600, kMrecH = 500;

// Restyles the label in place and returns the same reference, so it can wrap a Label call whose
// result is still needed.
engine::Text& Dark(engine::Text& t) {
    t.color = kInk;
    t.outline = 0;
    return t;
}

// A small yellow "Ad" tag, as every ad wears one: wide enough for "Реклама" or "Werbung"
// at the smallest legible size.
constexpr float kAdTagWidth = 150;
// Returns the tag's rect so the caller can list it for right-to-left mirroring. The panel takes no
// raycasts, so it does not catch taps meant for what lies under it.
engine::RectTransform* AdTag(GameObject& parent, float x, float y) {
    GameObject& tag = Box(parent, "AdTag", x, y, kAdTagWidth, 60);
    Panel(tag, kTag, 18, false).raycastTarget = false;
    Dark(Label(uibuild::Fill(tag, "caption"), "Ad", 36, labels::kAd));
    return tag.GetComponent<engine::RectTransform>();
}

// Where a strip of `w` x `h` goes for a placement, in canvas units.
engine::UiPoint Place(AdViewPosition p, float w, float h) {
    const int i = static_cast<int>(p);
    // Starts centred on both axes, and the cases below move only the axis that differs. A 600 x
    // 500 strip starts at (240, 710); a right-hand placement changes x to 480.
    float x = (kW - w) / 2, y = (kH - h) / 2;
    switch (p) {
        case AdViewPosition::TopLeft:
        case AdViewPosition::CenterLeft:
        case AdViewPosition::BottomLeft:
            x = 0;
            break;
        case AdViewPosition::TopRight:
        case AdViewPosition::CenterRight:
        case AdViewPosition::BottomRight:
            x = kW - w;
            break;
        default:
            break;
    }
    // The vertical part reads the enum's number, not its names: up to 2 is the top row, 6 and
    // above the bottom row, and the rest stay centred. A 130-high banner in the bottom row gets y
    // = 1790. Reordering the enum would break this without a compile error.
    if (i <= 2) y = 0;
    if (i >= 6) y = kH - h;
    return {x, y};
}

// A line that names the game and the theme, for the banner and the medium rectangle.
void HouseLine(GameObject& parent, float w, float h, float size) {
    // The widths are derived so that the title ends at w - 180 and the tag starts at w - 170,
    // whatever the height. For the 1080 x 130 banner the title spans 150 to 900 and the tag begins
    // at 910.
    Panel(parent, Color::Hex(0xFFFFFF), 0, false);
    auto* icon = &parent.scene().CreateObject("Icon", &parent).AddComponent<engine::Image>();
    icon->gameObject().AddComponent<engine::RectTransform>().Anchored({0, 0}, h - 20, h - 20, 24,
                                                                      10);
    // Needs at least one theme name, since front() on an empty list is undefined.
    icon->sprite = Picture("icon_" + game::TitleEunm::ThemeNames().front());
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    engine::Text& title = Dark(Label(Box(parent, "Title", h + 20, 0, w - h - kAdTagWidth - 50, h),
                                     "", size, labels::kGameTitle, engine::Text::Align::Left));
    // Arabic reads the game's name from the right, its tag trailing on the left.
    auto& rtl = parent.AddComponent<RtlLayout>();
    rtl.mirrored = {icon->GetComponent<engine::RectTransform>(),
                    title.GetComponent<engine::RectTransform>(),
                    AdTag(parent, w - kAdTagWidth - 20, (h - 60) / 2)};
    rtl.aligned = {&title};
}

}  // namespace

void AdScreens::Strip(StripParts& parts, GameObject* view,
                      const std::vector<LocalAdNetwork::Strip>& strips, float w, float h) {
    if (!view) return;
    // Just the first entry counts, and an empty list is treated as hidden.
    const bool shown = !strips.empty() && strips.front().shown;
    view->SetActive(shown);
    if (!shown) return;
    const std::uint64_t version = scene().ComponentsVersion();
    // The cached pointers are raw, so they are trusted only while the view and the scene's
    // component version both match. The first call with a view misses the cache because parts.view
    // starts null.
    if (parts.view != view || parts.version != version) {
        parts = {view, version, view->GetComponent<engine::RectTransform>(),
                 view->GetComponent<engine::Image>()};
    }
    // Written on each call while the strip is shown, so a changed placement takes effect on the
    // next frame without rebuilding anything.
    engine::UiPoint at = Place(strips.front().position, w, h);
    parts.rect->Anchored({0, 0}, w, h, at.x, at.y);
    if (parts.back) parts.back->color = Color::Hex(strips.front().background);
}

// A linear search where the first match wins: if two units share one id, the earlier entry in
// placements names both. An id that is not listed comes back unchanged, so a report still has
// something to print.
std::string AdScreens::PlacementOf(const std::string& unit) const {
    for (const auto& [id, name] : placements)
        if (id == unit) return name;
    return unit;
}

const std::string& AdScreens::ThemeOf(int serial) const {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::string kNone;
    if (themes.empty()) return kNone;
    // Serials walk through the themes and wrap around: with 5 themes, serial 7 picks index 2.
    return themes[static_cast<std::size_t>(serial) % themes.size()];
}

void AdScreens::ShowCard(const LocalAdNetwork::FullScreen& ad) {
    // LateUpdate compares against this value, so storing it here keeps the card from being
    // refilled on each frame of the same ad.
    cardSerial_ = ad.serial;
    const std::string& name = ThemeOf(ad.serial);
    theme->text = LanguageRepo::GetTextByLabel(name);
    // A theme without a translated label shows its raw name instead of a blank line.
    if (theme->text.empty()) theme->text = name;
    icon->sprite = Picture("icon_" + name);
    const auto& slots = game::TitleEunm::SlotNames();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // The serial shifts the starting slot so that successive cards show different pieces. With
        // 4 slots, serial 5 gives slots 1, 2 and 3. The slot list must not be empty, or the modulo
        // divides by zero.
        const std::string& slot = slots[(k + static_cast<std::size_t>(ad.serial)) % slots.size()];
        pieces[k]->sprite = Picture(name + "_" + slot);
    }
}

void AdScreens::ShowCountdown(const LocalAdNetwork::FullScreen& ad) {
    const double length = network->GetSettings().rewardedSeconds;
    // Clamped at zero, since the ad can stay up after its length has passed.
    const double left = std::max(0.0, length - ad.shownFor);
    // Rounding up means 4.2 seconds left reads as 5, and 0 appears only once the full length has
    // run. After the reward is earned the seconds are pinned to 0, so the passing time no longer
    // changes the key. The language is part of the key, so switching it rewrites the line.
    const Countdown now{ad.rewarded, ad.rewarded ? 0 : static_cast<int>(std::ceil(left)),
                        static_cast<int>(LanguageRepo::CurrentLanguage())};
    // The stored seconds start at -1, which the computed value never is, so the first call writes
    // the text.
    if (now == countdownShown_) return;
    countdownShown_ = now;
    countdown->text = now.earned ? LanguageRepo::GetTextByLabel(labels::kAdRewardEarned)
                                 : FormatText(LanguageRepo::GetTextByLabel(labels::kAdRewardIn),
                                              std::to_string(now.seconds));
}

void AdScreens::LateUpdate() {
    if (!network) return;
    const LocalAdNetwork::FullScreen* ad = network->Showing();
    fullScreen->SetActive(ad != nullptr);
    if (ad) {
        // The card's content depends on the serial, so it is filled once per ad, while the
        // visibility flags below are set again each frame.
        if (ad->serial != cardSerial_) ShowCard(*ad);
        const bool rewarded = ad->kind == LocalAdNetwork::Kind::Rewarded;
        // Hidden while the question is up, which leaves keep watching and close anyway as the
        // visible choices.
        close->gameObject().SetActive(ad->closeShown && !ad->asking);
        question->SetActive(ad->asking);
        video->SetActive(rewarded);
        if (rewarded) {
            const double length = network->GetSettings().rewardedSeconds;
            // A length of zero would divide by zero, so the bar is simply full then. With a length
            // of 30, 12 seconds shown gives 0.4.
            progress->SetFillAmount(length > 0 ? static_cast<float>(ad->shownFor / length) : 1);
            ShowCountdown(*ad);
        }
        // The "video": the pieces sway up and down in their tiles while it plays.
        const float t = static_cast<float>(scene().RealTime());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            auto& tr = pieces[k]->gameObject().transform;
            // At 3 radians a second one sway takes about 2.1 seconds. The 2.1 radian step per tile
            // is close to a third of a cycle, so the three pieces move evenly out of step.
            const float phase = t * 3.0f + static_cast<float>(k) * 2.1f;
            // Other kinds of ad write 0, which brings back to rest a piece that an earlier
            // rewarded ad left in mid-sway.
            tr.localPosition.y = rewarded ? std::sin(phase) * kPieceSway : 0.0f;
        }
        if (auto* keys = fullScreen->GetComponent<engine::DialogKeys>()) {
            // Retargeted each frame, so the keys follow the question: while it is open they choose
            // between its two answers, otherwise both go to the close control.
            keys->primary = ad->asking ? keepWatching : close;
            keys->decline = ad->asking ? closeAnyway : close;
        }
    }
    // The game has one banner and one medium rectangle unit.
    Strip(bannerParts_, banner, network->Banners(), kW, AdScreens::kBannerHeight);
    Strip(mrecParts_, mrec, network->MRecs(), kMrecW, kMrecH);
}

// Children are created in drawing order: the strips first, then the full-screen cover over them,
// and within it the question over the card and the close control. Moving a block changes what
// covers what.
AdScreens& BuildAdScreens(GameObject& canvas, std::unique_ptr<LocalAdNetwork> network) {
    engine::Scene::BuildScope build(canvas.scene());
    GameObject& root = canvas.scene().CreateObject("Ads", &canvas);
    root.AddComponent<engine::RectTransform>().Stretch();
    AdScreens& ads = root.AddComponent<AdScreens>();
    // Filled before the strips are built, because the medium rectangle's art below reads
    // themes.front().
    for (const std::string& name : game::TitleEunm::ThemeNames()) ads.themes.push_back(name);

    // The banner and the medium rectangle move to their placements when shown.
    {
        GameObject& strip =
            Box(root, "Banner", 0, kH - AdScreens::kBannerHeight, kW, AdScreens::kBannerHeight);
        HouseLine(strip, kW, AdScreens::kBannerHeight, 48);
        strip.SetActive(false);
        ads.banner = &strip;
    }
    {
        const float w = kMrecW, h = kMrecH;
        GameObject& card = Box(root, "MediumRectangle", (kW - w) / 2, (kH - h) / 2, w, h);
        Panel(card, Color::Hex(0xFFFFFF), 24, true);
        GameObject& line = Box(card, "Line", 0, h - 120, w, 120);
        // The line has a white panel of its own, so the background colour that Strip sets on the
        // card does not show through behind this text.
        HouseLine(line, w, 120, 40);
        auto& art = Box(card, "Art", 150, 40, 300, 300).AddComponent<engine::Image>();
        art.sprite = Picture("icon_" + ads.themes.front());
        art.preserveAspect = true;
        art.raycastTarget = false;
        card.SetActive(false);
        ads.mrec = &card;
    }

    // Full screen: an opaque cover that catches every tap.
    GameObject& full = uibuild::Fill(root, "FullScreen");
    Panel(full, kCover, 0, false);
    ads.fullScreen = &full;
    GameObject& card = Box(full, "Card", 90, 230, 900, 1400);
    Panel(card, kCard, 48, true);
    GameObject& band = Box(card, "Band", 0, 0, 900, 200);
    Panel(band, kBand, 48, false).raycastTarget = false;
    Label(Box(band, "Title", 0, 20, 900, 160), "", 72, labels::kGameTitle);
    engine::RectTransform* cardTag = AdTag(card, 40, 230);
    auto& icon = Box(card, "Icon", 300, 240, 300, 300).AddComponent<engine::Image>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    ads.icon = &icon;
    ads.theme = &Dark(Label(Box(card, "Theme", 40, 560, 820, 110), "", 72));
    for (int k = 0; k < 3; ++k) {
        // Tiles start at 60, 330 and 600 and are 240 wide, which leaves gaps of 30 and a margin of
        // 60 on both sides of the 900-wide card.
        GameObject& tile = Box(card, "Piece", 60.0f + 270.0f * static_cast<float>(k), 700,
                               kPieceTile, kPieceTile);
        Panel(tile, Color::Hex(0xFFFFFF), 28, false).raycastTarget = false;
        GameObject& picture = tile.scene().CreateObject("Picture", &tile);
        picture.AddComponent<engine::RectTransform>().Centered(kPiecePicture, kPiecePicture);
        auto& piece = picture.AddComponent<engine::Image>();
        piece.preserveAspect = true;
        piece.raycastTarget = false;
        ads.pieces.push_back(&piece);
    }
    Dark(Label(Box(card, "Pitch", 40, 950, 820, 170), "", 56, labels::kAdPitch));

    GameObject& video = Box(card, "Video", 60, 1150, 780, 200);
    GameObject& bar = Box(video, "Bar", 0, 0, 780, 40);
    Panel(bar, Color(60, 24, 92, 60), 20, false).raycastTarget = false;
    auto& fill = Panel(Box(bar, "Fill", 0, 0, 780, 40), kBand, 20, false);
    fill.fillMethod = engine::Image::Fill::Horizontal;
    fill.raycastTarget = false;
    ads.progress = &fill;
    ads.countdown = &Dark(Label(Box(video, "Countdown", 0, 60, 780, 120), "", 64));
    ads.video = &video;

    // The close control in the cover's corner, out of the card.
    GameObject& closeBox = Box(full, "Close", kW - 170, 60, 130, 130);
    Panel(closeBox, Color(255, 255, 255, 230), 65, false);
    auto& x = Box(closeBox, "X", 25, 25, 80, 80).AddComponent<engine::Image>();
    x.sprite = Picture("ui_close");
    x.preserveAspect = true;
    x.raycastTarget = false;
    ads.close = &closeBox.AddComponent<engine::Button>();

    GameObject& ask = uibuild::Fill(full, "Question");
    Panel(ask, Color(20, 8, 32, 150), 0, false);
    GameObject& box = Box(ask, "Panel", 90, 700, 900, 520);
    Panel(box, kQuestion, 44);
    Label(Box(box, "Text", 40, 40, 820, 200), "", 64, labels::kAdCloseQuestion);
    ads.keepWatching = &uibuild::Button(box, "KeepWatching", 40, 300, 400, 160, kKeep, "",
                                        labels::kAdKeepWatching, 50);
    ads.closeAnyway =
        &uibuild::Button(box, "CloseAnyway", 460, 300, 400, 160, kLose, "", labels::kClose, 50);
    ads.question = &ask;
    // Right to left, the close control sits top left, the tag opens the card from the
    // right, the video's bar fills from there and keep watching is read first.
    auto& rtl = full.AddComponent<RtlLayout>();
    rtl.mirrored = {closeBox.GetComponent<engine::RectTransform>(), cardTag,
                    ads.keepWatching->GetComponent<engine::RectTransform>(),
                    ads.closeAnyway->GetComponent<engine::RectTransform>()};
    rtl.filled = {&fill};

    // The listeners hold the raw pointer because the unique_ptr is moved into the component below.
    // Moving ownership does not move the network itself, so the pointer stays valid for as long as
    // the component keeps it. The listeners do not check it, so a network has to be passed in.
    LocalAdNetwork* net = network.get();
    ads.close->AddListener([net] { net->TapClose(); });
    // The answer is to the question of closing: false carries on with the video, true gives it up.
    ads.keepWatching->AddListener([net] { net->AnswerClose(false); });
    ads.closeAnyway->AddListener([net] { net->AnswerClose(true); });
    full.AddComponent<engine::DialogKeys>();
    full.SetActive(false);
    ads.network = std::move(network);
    return ads;
}

AdScreens* BuildAds(GameObject& canvas, const DeploymentSettings& settings, bool on,
                    std::uint64_t seed) {
    if (!on) return nullptr;
    const DeploymentSettings::Ads& s = settings.ads;
    LocalAdNetwork::Settings network = s.network;
    // Set on a copy, so the deployment settings keep their own seed.
    network.seed = seed;
    AdScreens& screens = BuildAdScreens(canvas, std::make_unique<LocalAdNetwork>(network));

    engine::Scene::BuildScope build(canvas.scene());
    MaxAd& ad = canvas.scene().CreateObject("MaxAd").AddComponent<MaxAd>();
    ad.settings = s;
    // A borrowed pointer: the AdScreens component has to keep its network for as long as the
    // adapter uses it.
    ad.client = screens.network.get();
    screens.placements = {{s.androidInterstitialAdUnitId, "regular"},
                          {s.androidInterstitialAdUnitId2, "gameOver"},
                          {s.androidRvAdUnitId, "rewarded"}};
    return &screens;
}
