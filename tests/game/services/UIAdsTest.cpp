/*
 * Runs the cross-promotion panel against a real HTTP server on this machine and checks what it
 * shows, requests, logs and opens. A test writes a campaign with Serve, makes the scene with
 * Build, lets the network come to rest with Settle, then reads the widgets and the calls the
 * server recorded. Two clocks matter: scene ticks move game time, while wallClock moves when a
 * test or Play advances it, and the refresh depends on both. Build may be called again in one
 * test; the server's recorded calls then carry on from the earlier scene, so counts are
 * cumulative.
 */
#include "game/services/UIAds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ImageDecode.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/GameTestEnvironment.hpp"
#include "game/screens/CrossPromotionPanel.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/ServerText.hpp"
#include "game/services/TrafficInfo.hpp"
#include "game/services/UIAdsMotion.hpp"
#include "game/services/VonuManager.hpp"
#include "platform/Files.hpp"
#include "platform/HttpClient.hpp"
#include "platform/HttpTransportModule.hpp"
#include "platform/UrlOpener.hpp"
#include "support/LocalServer.hpp"
#include "tools/server/OperatorServer.hpp"

using platform::LogLevel;
using Clock = std::chrono::system_clock;

namespace {

// A header row and one "play" row, 14 tab-separated columns each; the empty cell between Jouer and
// Oyna belongs to Note. With the system language overridden to "fr" in SetUp, "play" reads
// "Jouer".
const char* kTable =
    "Label\tChinese\tEnglish\tArabic\tKorean\tRussian\tJapanese\tChineseTraditional\tSpanish\t"
    "Portuguese\tFrench\tNote\tTurkish\tGerman\n"
    "play\t开始\tPlay\tالعب\t플레이\tИграть\tプレイ\t開始\tJugar\tJogar\tJouer\t\tOyna\tSpielen\n";

// The tests compare these two by address. Build puts kAuthored on both images and makes kDefault
// the fallback, so an image still holding kAuthored was never written, while kDefault means the
// panel gave up on a picture.
const engine::Sprite kDefault{"default", 1, 1, {0xFF00FF00u}};
const engine::Sprite kAuthored{"authored", 1, 1, {0xFF0000FFu}};

// The split query of a recorded request, in the order it was sent.
std::vector<std::pair<std::string, std::string>> Query(const std::string& query) {
    // Values stay percent-encoded, so callers compare the exact bytes sent.
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    // The bound is inclusive, so an empty piece counts too: "a=1&" gives {"a","1"} and then
    // {"",""}, and an empty query gives one empty pair. A stray separator therefore shows up in a
    // comparison.
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        std::string part = query.substr(at, end - at);
        // Splits at the first '=' alone; a later one stays in the value. "ifa=" gives an empty
        // value, and so does a key with no '=' at all.
        std::size_t eq = part.find('=');
        out.emplace_back(part.substr(0, eq), eq == std::string::npos ? "" : part.substr(eq + 1));
        at = end + 1;
    }
    return out;
}

// The panel as the menu builds it, talking to the operator's server on 127.0.0.1, with
// the wall clock, the device facts and the URL opener in the test's hands.
class UIAdsTest : public GameTestEnvironment {
  protected:
    // The network module and the picture codecs, which a process loads with its first
    // request and picture, are loaded before any test's clocks start.
    static void SetUpTestSuite() {
        std::string error;
        platform::HttpTransportModule::Make(error);
        const std::uint8_t pixel[3] = {0, 0, 0};
        // One black RGB pixel goes out through the PNG writer and back through the decoder. If the
        // write fails the decoding is skipped, and the tests still run.
        TempDir dir;
        engine::Sprite warm;
        if (engine::WritePngRgb(dir / "warm.png", pixel, 1, 1, 3))
            engine::DecodeImage(platform::ReadTextFile(dir / "warm.png").value_or(""), warm);
    }
    void SetUp() override {
        GameTestEnvironment::SetUp();
        ASSERT_TRUE(server.Start());
        // Records the address and reports success, so no browser starts and a test can count the
        // openings.
        platform::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Both hooks read the fixture's fields when called, so changing wallClock in the middle of
        // a test takes effect at the panel's next look at the clock.
        UIAds::Now = [this] { return wallClock; };
        TrafficInfo::Source = [this] { return facts; };
        LanguageRepo::SetConfigLoader([] { return std::string(kTable); });
        LanguageRepo::SetSystemLanguageOverride("fr");
        // The two pictures differ in size, which lets a test tell from the width alone which one
        // landed in which image.
        Picture("main.png", 0x20B2AA, 64, 48);
        Picture("vice.png", 0xFF8C3C, 32, 32);
    }
    void TearDown() override {
        // The scene goes while the HTTP client its panel points to and the rest of the fixture are
        // still alive.
        scene.reset();
        GameTestEnvironment::TearDown();
    }

    // Writes a single-colour picture, taking rgb as 0xRRGGBB: 0x20B2AA becomes the bytes 20 B2 AA.
    // A row is w * 3 bytes with no padding. A failed ASSERT here returns from this helper and not
    // from its caller.
    void Picture(const std::string& name, std::uint32_t rgb, int w, int h) {
        std::filesystem::create_directories(operatorDir.Path() / "images");
        std::vector<std::uint8_t> px;
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(),
                      {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
        ASSERT_TRUE(engine::WritePngRgb((operatorDir.Path() / "images" / name).string(), px.data(),
                                        w, h, w * 3));
    }
    // Serving the same name again replaces the file, which is how a test changes the campaign. The
    // stream is a temporary, so the file is flushed and closed when the statement ends, before the
    // panel can ask for it.
    void Serve(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(operatorDir.Path() / "campaigns");
        std::ofstream(operatorDir.Path() / "campaigns" / name) << json;
    }
    // The "{server}" marks go into the file as they are; the tests expect the server's base
    // address in their place by the time the panel uses them. An empty vice or cta leaves the key
    // present with an empty string.
    static std::string Campaign(const std::string& vice, const std::string& cta,
                                const std::string& landing = "{server}/landing/a") {
        return R"({"ImgMain": "{server}/images/main.png", "ImgVice": ")" + vice +
               R"(", "CtaText": ")" + cta + R"(", "LandingPage": ")" + landing +
               R"(", "ImpTracking": ["{server}/track/imp?n=1", "{server}/track/imp?n=2"],
                  "ClickTracking": ["{server}/track/click?n=1"]})";
    }

    // Replaces the previous scene, so ui, ads and motion taken from an earlier Build must not be
    // kept. Calling it again gives a fresh panel with kAuthored back on both images.
    void Build(const std::string& appId = "") {
        scene = std::make_unique<engine::Scene>();
        // The assignment above destroys the old scene after the new one is constructed, so the new
        // one is made current once the old one is gone.
        scene->MakeCurrent();
        // The scope lasts until Build returns, so the client and sprites assigned to the panel
        // below are in place before it closes.
        engine::Scene::BuildScope build(*scene);
        engine::GameObject& canvas = scene->CreateObject("Canvas");
        ui = &canvas.AddComponent<engine::UiRoot>();
        engine::GameObject& menu = scene->CreateObject("MainMenu", &canvas);
        menu.AddComponent<engine::RectTransform>().Stretch();
        scene->CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
        DeploymentSettings settings;
        settings.crossPromotionAddress = server.BaseUrl();
        // The slash makes the publisher id need escaping; the request test expects "pub%2F1".
        settings.crossPromotionPublisherId = "pub/1";
        settings.crossPromotionAppId = appId;
        BuildVonuManager(scene->CreateObject("VonuManager"), settings);
        ads = &BuildCrossPromotionPanel(menu, settings);
        // With the fixture's own client, answers reach the panel when Settle, Play or a test
        // delivers them, and Pending and Started count this panel's requests.
        ads->http = &http;
        ads->defaultSprite = &kDefault;
        ads->iconImage->sprite = &kAuthored;
        ads->viceIconImage->sprite = &kAuthored;
        motion = ads->GetComponent<UIAdsMotion>();
    }
    // Every request answered, a frame after each round of answers for the requests that
    // frame makes. Waiting moves no game time, however slow the machine: the panel's
    // timers see only the frames that act on the answers.
    void Settle() {
        // A campaign's answer leads to picture and tracker requests, whose answers may need
        // another frame, so one round is not enough. It ends once a frame leaves nothing pending;
        // the limit of 20 turns an endless chain of requests into a failure.
        for (int round = 0; round < 20; ++round) {
            ASSERT_TRUE(testing_support::DeliverUntil(http, [&] { return http.Pending() == 0; }));
            scene->Tick(1.0f / 60);
            if (http.Pending() == 0) return;
        }
        FAIL() << "each frame asks for more";
    }
    // Game time and wall-clock time pass together.
    void Play(float seconds) {
        // Rounds to whole frames: 15.1 s is 906 of them. A frame adds 16667 microseconds, a little
        // over 1/60 s, so wall time never falls behind game time. Unlike Settle this doesn't wait
        // for the network: an answer that has not arrived stays pending.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            wallClock += std::chrono::microseconds(16667);
            http.Deliver();
            scene->Tick(1.0f / 60);
        }
    }
    void Tap() {
        // Goes through the UI root at the button's centre instead of calling its handler, so the
        // button's place on the canvas is tested as well.
        engine::UiPoint at = engine::UiRoot::CenterOf(*ads->button);
        ui->Tap(at.x, at.y);
    }
    // Tests also pass a folder such as "/images/" or "/track/" to count the calls below it.
    std::size_t Calls(const std::string& path) { return server.CallsTo(path).size(); }

    TempDir operatorDir;
    // Built from operatorDir, which must stay declared above it, since members are initialized in
    // order of declaration.
    OperatorServer server{operatorDir.Path()};
    platform::HttpClient http;
    // Declared after http, so it is also destroyed before http if a test ends without reaching
    // TearDown's reset.
    std::unique_ptr<engine::Scene> scene;
    engine::UiRoot* ui = nullptr;
    UIAds* ads = nullptr;
    UIAdsMotion* motion = nullptr;
    std::vector<std::string> opened;
    // A fixed start, 50 times 365 days after the clock's epoch, keeps runs independent of the
    // machine's date and leaves room to set the clock back.
    Clock::time_point wallClock = Clock::time_point(std::chrono::hours(24 * 365 * 50));
    // The values hold spaces, '&', '=', ':', '?', '#' and a non-ASCII letter, which would break or
    // change the query if sent unescaped.
    TrafficInfo::Facts facts{"Linux 6.1",          "Pixel 7 & Co=1", "d1",
                             "Runway Duel: Fête?", "1.0#2",          "org.example.duel"};

  private:
};

}  // namespace

TEST_F(UIAdsTest, RequestCarriesTheKeysInOrderWithEachValueEscaped) {
    struct Case {
        const char* appId;
        const char* bundle;
    };
    // With no app id the bundle is the one from the device facts; a configured id replaces it, in
    // the channel value too.
    for (Case c : {Case{"", "org.example.duel"}, Case{"com.promo.app", "com.promo.app"}}) {
        Build(c.appId);
        Settle();
        auto sent = server.CallsTo("/get_ads");
        ASSERT_FALSE(sent.empty());
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"placementwidth", "512"},
            {"placementheight", "512"},
            {"os", "Linux%206.1"},
            {"devicemodel", "Pixel%207%20%26%20Co%3D1"},
            {"ifa", ""},
            {"deviceid", "d1"},
            {"appname", "Runway%20Duel%3A%20F%C3%AAte%3F"},
            {"bundle", c.bundle},
            {"appversion", "1.0%232"},
            {"publisher_id", "pub%2F1"},
            {"channel", std::string(c.bundle) + "%3A512x512"},
            {"adtype", "native"},
        };
        // The last call is the one to check, because the server still holds the first case's
        // request during the second. Escaping works on UTF-8 bytes, so the one letter ê becomes
        // %C3%AA.
        EXPECT_EQ(Query(sent.back().query), expected) << "appId \"" << c.appId << "\"";
    }
}

TEST_F(UIAdsTest, ACampaignShowsItsPicturesAndTextAndOneOfItsAnimations) {
    Serve("a.json", Campaign("{server}/images/vice.png", "Install"));
    std::set<std::string> clips;
    // The animation is picked at random, so seeds are tried until two different clips have been
    // seen, 39 at most. The set compared at the end fails both when one clip never comes up and
    // when an unexpected one does.
    for (std::uint64_t seed = 1; seed < 40 && clips.size() < 2; ++seed) {
        engine::Random::Seed(seed);
        Build();
        Settle();
        ASSERT_NE(ads->iconImage->sprite, nullptr);
        EXPECT_EQ(ads->iconImage->sprite->width, 64);
        EXPECT_EQ(ads->iconImage->sprite->height, 48);
        // Read as a 32-bit number the bytes appear reversed: the low byte 0x20 is red, then 0xB2
        // green, 0xAA blue and 0xFF alpha.
        EXPECT_EQ(ads->iconImage->sprite->Pixels().at(0), 0xFFAAB220u) << "RGBA bytes, teal";
        EXPECT_EQ(ads->viceIconImage->sprite->width, 32);
        EXPECT_EQ(ads->ctaText->text, "Install");
        clips.insert(motion->State());
    }
    EXPECT_EQ(clips, (std::set<std::string>{"Shake", "3 Parts"}));
}

TEST_F(UIAdsTest, WithoutASecondPictureItIsLeftAloneAndAnEmptyTextReadsPlay) {
    Serve("a.json", Campaign("", ""));
    std::set<std::string> clips;
    for (std::uint64_t seed = 1; seed < 40 && clips.size() < 2; ++seed) {
        engine::Random::Seed(seed);
        Build();
        Settle();
        EXPECT_EQ(ads->viceIconImage->sprite, &kAuthored) << "never touched";
        EXPECT_EQ(ads->ctaText->text, "Jouer") << "the localized Play";
        EXPECT_FALSE(ads->viceIconImage->gameObject().ActiveSelf());
        clips.insert(motion->State());
    }
    EXPECT_EQ(clips, (std::set<std::string>{"Shake", "2 Parts"}));
    // Holds however many seeds were needed: one picture for each campaign request. A fetch for the
    // empty ImgVice would push the left side higher.
    EXPECT_EQ(Calls("/images/"), Calls("/get_ads")) << "only the main picture is fetched";
}

TEST_F(UIAdsTest, TapsOpenTheLandingPageAndReportClicksImpressionsOncePerShowing) {
    Serve("a.json", Campaign("", "Go"));
    Build();
    Settle();
    EXPECT_EQ(Calls("/track/imp"), 2u) << "both impression trackers, once";
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(CountLogged("link reported : " + server.BaseUrl() + "/track/imp?n=1"), 1);

    Tap();
    Settle();
    Tap();
    Settle();
    EXPECT_EQ(opened, (std::vector<std::string>{server.BaseUrl() + "/landing/a",
                                                server.BaseUrl() + "/landing/a"}));
    EXPECT_EQ(Calls("/track/click"), 2u);
    EXPECT_EQ(Calls("/track/imp"), 2u) << "taps report no impression";

    // The same campaign shown again at the refresh reports its impressions again, and a
    // tap still opens the page once: the earlier listener is gone.
    Play(UIAds::kRefreshSeconds + 0.1f);
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 2u);
    EXPECT_EQ(Calls("/track/imp"), 4u);
    opened.clear();
    // If the first showing's listener were still attached, this tap would open two pages and bring
    // the click count to 4.
    Tap();
    Settle();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Calls("/track/click"), 3u);
}

TEST_F(UIAdsTest, ServerAddressesOutsideTheWebAreNeitherOpenedNorCalled) {
    // The literal needs its own delimiter j, because the text contains a closing parenthesis
    // followed by a quote after alert(1, which would end a plain raw string there.
    Serve("a.json", R"j({"ImgMain": "file:///etc/passwd", "LandingPage": "javascript:alert(1)",
                         "ImpTracking": ["ftp://127.0.0.1/x", "{server}/track/imp"],
                         "ClickTracking": ["file:///tmp/x"]})j");
    Build();
    Settle();
    Tap();
    Settle();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Logged(LogLevel::Warning, "javascript:alert(1)"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "ftp://127.0.0.1/x"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "file:///tmp/x"));
    EXPECT_EQ(Calls("/track/imp"), 1u) << "the web tracker still reports";
    EXPECT_EQ(ads->iconImage->sprite, &kDefault) << "a picture that cannot be fetched";

    // The store's own scheme is fine for the landing page.
    Serve("a.json", R"({"LandingPage": "market://details?id=org.example.duel"})");
    Build();
    Settle();
    // The opener is called within the tap itself, so the check needs no Settle.
    Tap();
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=org.example.duel"}));
}

TEST_F(UIAdsTest, AFailedOrOversizedPictureKeepsTheDefaultAndSaysWhy) {
    std::filesystem::create_directories(operatorDir.Path() / "images");
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(operatorDir.Path() / "images" / "big.png")
        << std::string(platform::HttpClient::kImageLimit + 1, 'x');
    std::ofstream(operatorDir.Path() / "images" / "junk.png") << "no picture at all";
    // A valid PNG header that promises 30000 x 30000 pixels: refused before unpacking.
    std::ofstream(operatorDir.Path() / "images" / "huge.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 29);
    struct Case {
        const char* picture;
        const char* why;
    };
    // The huge.png text is given its length of 29 because it contains zero bytes: 8 of signature,
    // 4 of chunk length, 4 of chunk type and 13 of header data. Its width and height are 0x7530,
    // which is 30000. Nothing writes missing.png, hence the 404.
    const Case cases[] = {{"big.png", "larger than"},
                          {"junk.png", "not a PNG, JPEG or BMP"},
                          {"huge.png", "30000 x 30000"},
                          {"missing.png", "HTTP 404"}};
    for (const Case& c : cases) {
        Serve("a.json", std::string(R"({"ImgMain": "{server}/images/)") + c.picture +
                            R"(", "CtaText": "Go"})");
        // Cleared for each picture so that the reason found below belongs to this one.
        log.clear();
        Build();
        Settle();
        EXPECT_EQ(ads->iconImage->sprite, &kDefault) << c.picture;
        EXPECT_EQ(ads->ctaText->text, "Go") << c.picture << ": the rest of the campaign shows";
        EXPECT_TRUE(Logged(LogLevel::Error, c.why)) << c.picture;
    }
}

TEST_F(UIAdsTest, AnAnswerCallsOnlyItsFirstFewTrackersOfEachList) {
    std::string imps, clicks;
    for (int i = 0; i < 2000; ++i) {
        imps += std::string(i ? "," : "") + "\"{server}/track/imp?n=" + std::to_string(i) + "\"";
        clicks +=
            std::string(i ? "," : "") + "\"{server}/track/click?n=" + std::to_string(i) + "\"";
    }
    Serve("a.json", R"({"LandingPage": "{server}/landing/a", "ImpTracking": [)" + imps +
                        R"(], "ClickTracking": [)" + clicks + "]}");
    Build();
    Settle();
    auto queries = [&](const std::string& path) {
        std::vector<std::string> out;
        for (const auto& c : server.CallsTo(path)) out.push_back(c.query);
        // Trackers may be in flight together, so their order of arrival is not fixed; sorting
        // makes the comparison steady.
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> firstFive = {"n=0", "n=1", "n=2", "n=3", "n=4"};
    EXPECT_EQ(queries("/track/imp"), firstFive);
    EXPECT_TRUE(Logged(LogLevel::Warning, "2000 impression trackers"));
    Tap();
    Settle();
    EXPECT_EQ(queries("/track/click"), firstFive);
    EXPECT_TRUE(Logged(LogLevel::Warning, "2000 click trackers"));
    EXPECT_EQ(opened.size(), 1u);
    // With five trackers per list this comes to at most 1 + 1 + 10 = 12 requests, out of 4000
    // addresses offered.
    EXPECT_LE(http.Started(), 1u + 1u + 2 * UIAds::kMaxTrackers) << "campaign, picture, trackers";
}

TEST_F(UIAdsTest, TapsCallTrackersAtABurstThenOneASecond) {
    // No impression trackers are listed, so clicks are the one kind of tracker call in this test.
    Serve("a.json", R"({"LandingPage": "{server}/landing/a",
                        "ClickTracking": ["{server}/track/click"]})");
    Build();
    Settle();
    // Taps as fast as they come, with no time passing: the burst, and no more.
    for (int i = 0; i < UIAds::kTrackerBurst + 10; ++i) Tap();
    Settle();
    EXPECT_EQ(Calls("/track/click"), static_cast<std::size_t>(UIAds::kTrackerBurst));
    EXPECT_EQ(opened.size(), static_cast<std::size_t>(UIAds::kTrackerBurst + 10))
        << "every tap still opens the page";
    // Five seconds later, five more; a clock set back earns none.
    wallClock += 5 * UIAds::kTrackerInterval;
    // Ten taps meet five earned calls, so the total rises by 5 and the other five taps go
    // unreported.
    for (int i = 0; i < 10; ++i) Tap();
    Settle();
    EXPECT_EQ(Calls("/track/click"), static_cast<std::size_t>(UIAds::kTrackerBurst + 5));
    wallClock -= std::chrono::hours(1);
    for (int i = 0; i < 3; ++i) Tap();
    Settle();
    EXPECT_EQ(Calls("/track/click"), static_cast<std::size_t>(UIAds::kTrackerBurst + 5));
    // ...and time counts again from there.
    wallClock += 5 * UIAds::kTrackerInterval;
    // The clock is still almost an hour behind its earlier reading, yet five intervals earn five
    // calls. The budget has to measure from the set-back time; measuring from the old reading
    // would earn nothing for that hour.
    for (int i = 0; i < 10; ++i) Tap();
    Settle();
    EXPECT_EQ(Calls("/track/click"), static_cast<std::size_t>(UIAds::kTrackerBurst + 10));
    // A long pause fills the budget back to the burst, never beyond.
    wallClock += std::chrono::hours(3);
    for (int i = 0; i < UIAds::kTrackerBurst + 10; ++i) Tap();
    Settle();
    // The previous total of burst + 10 plus one full burst. Three hours of unlimited credit would
    // have let the ten extra taps through as well.
    EXPECT_EQ(Calls("/track/click"), static_cast<std::size_t>(2 * UIAds::kTrackerBurst + 10));
}

TEST_F(UIAdsTest, SlowTrackersLeaveRoomForTheCampaigns) {
    // A tracker server that holds every call until the test lets them go.
    std::mutex mutex;
    // The mutex guards arrived and open, which the server's handler and the test both use. The
    // server is declared after all four, so it is destroyed before anything its handler refers to.
    std::condition_variable changed;
    int arrived = 0;
    bool open = false;
    testing_support::LocalServer trackers;
    trackers.server.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // Counts a call when it comes in, not when it is answered, so arrived shows how many the
        // panel has let out.
        ++arrived;
        changed.notify_all();
        // The ten-second limit keeps a failing test from hanging on a handler that is never
        // released.
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return open; });
        res.set_content("ok", "text/plain");
    });
    ASSERT_TRUE(trackers.Start());
    auto arrivedSoFar = [&] {
        std::lock_guard lock(mutex);
        return arrived;
    };
    std::string imps;
    for (int i = 0; i < 5; ++i)
        imps +=
            std::string(i ? "," : "") + "\"" + trackers.Url("/held?n=" + std::to_string(i)) + "\"";
    Serve("a.json", R"({"ImgMain": "{server}/images/main.png", "ImpTracking": [)" + imps + "]}");
    // Frames go on while we wait; the wall clock stands, so no refresh comes.
    auto playUntil = [&](auto done) {
        return testing_support::DeliverUntil(http, [&] {
            scene->Tick(1.0f / 60);
            return done();
        });
    };
    Build();
    ASSERT_TRUE(playUntil([&] { return arrivedSoFar() == UIAds::kMaxTrackersInFlight; }));
    // Real time has to pass here: a fifth call sent by mistake needs a chance to arrive before the
    // count can show that it didn't.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    http.Deliver();
    EXPECT_EQ(arrivedSoFar(), UIAds::kMaxTrackersInFlight) << "the fifth waits its turn";

    // While they wait, the next campaign and its picture come as usual.
    ads->LoadAd();
    ASSERT_TRUE(playUntil([&] { return Calls("/get_ads") == 2 && Calls("/images/") == 2; }));
    EXPECT_EQ(arrivedSoFar(), UIAds::kMaxTrackersInFlight) << "its trackers wait too";

    // Calls stopped with the panel count out, so it reports in full once it is back.
    ads->gameObject().SetActive(false);
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so a handler between checking the flag and going to sleep cannot
        // miss the wake-up.
        open = true;
    }
    changed.notify_all();
    ads->gameObject().SetActive(true);
    ASSERT_TRUE(playUntil([&] { return Calls("/get_ads") == 3; }));
    // Four calls arrived before the panel went off, and the campaign loaded on its return adds its
    // five, making nine. The first campaign's fifth tracker and the second campaign's five were
    // still waiting and have no place in that total.
    EXPECT_TRUE(playUntil([&] { return arrivedSoFar() == UIAds::kMaxTrackersInFlight + 5; }));
    EXPECT_EQ(arrivedSoFar(), UIAds::kMaxTrackersInFlight + 5);
}

TEST_F(UIAdsTest, AServersButtonTextIsBoundedBeforeItIsDrawn) {
    // 200 KB on one line, and then a great many lines.
    Serve("a.json", R"({"CtaText": ")" + std::string(200 << 10, 'W') + R"("})");
    Build();
    Settle();
    // The ellipsis counts towards the limit: kServerTextChars - 1 letters and one mark.
    EXPECT_EQ(ads->ctaText->text, std::string(kServerTextChars - 1, 'W') + "\u2026");
    std::string lines;
    // Writes a backslash and an n into the file, the JSON escape, so the line breaks appear when
    // the answer is parsed.
    for (int i = 0; i < 5000; ++i) lines += "Go\\n";
    Serve("a.json", R"({"CtaText": ")" + lines + R"("})");
    ads->LoadAd();
    Settle();
    EXPECT_EQ(ads->ctaText->text, "Go\nGo\nGo\u2026");
}

TEST_F(UIAdsTest, AnswersThatAreNoCampaignLeaveThePanelAsItWas) {
    Serve("a.json", Campaign("", "First"));
    Build();
    Settle();
    const engine::Sprite* shown = ads->iconImage->sprite;
    ASSERT_EQ(ads->ctaText->text, "First");
    struct Case {
        OperatorServer::Mode mode;
        const char* body;
    };
    // In the last three rows the server answers normally and the body is at fault: not an object,
    // a number for a text, a text for a list. One field of the wrong type rejects the whole
    // answer.
    const Case cases[] = {{OperatorServer::Mode::NotMatch, "{}"},
                          {OperatorServer::Mode::Error, "{}"},
                          {OperatorServer::Mode::Normal, "[1, 2]"},
                          {OperatorServer::Mode::Normal, R"({"CtaText": 7})"},
                          {OperatorServer::Mode::Normal, R"({"ImpTracking": "x"})"}};
    for (const Case& c : cases) {
        // Set for every row, so the Error mode does not carry over into the Normal ones.
        server.SetMode(c.mode);
        Serve("a.json", c.body);
        // Taken before the load, because the first campaign has already reported its impressions.
        std::size_t impressions = Calls("/track/");
        ads->LoadAd();
        Settle();
        EXPECT_EQ(ads->ctaText->text, "First") << c.body;
        EXPECT_EQ(ads->iconImage->sprite, shown) << c.body;
        EXPECT_EQ(Calls("/track/"), impressions) << c.body;
    }
}

TEST_F(UIAdsTest, RefreshesEveryFifteenSecondsAndOnceAfterADisableAndEnable) {
    Serve("a.json", Campaign("", "Go"));
    Build();
    Settle();
    ASSERT_EQ(Calls("/get_ads"), 1u);
    Play(UIAds::kRefreshSeconds - 0.5f);
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 1u);
    Play(1.0f);
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 2u) << "the refresh 15.5 s after the request";

    // Off for 10 s, back on: it asks at once. The refresh scheduled before finds less
    // than 15 s since that request and does nothing; the new chain refreshes on time.
    Play(1.0f);
    ads->gameObject().SetActive(false);
    Play(10.0f);
    ads->gameObject().SetActive(true);
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 3u);
    // The third request goes out about 26.5 s into the test and the old refresh falls due near 30
    // s, inside this stretch. The 14 s end at about 40.5 s, short of the new refresh at 41.5 s;
    // the 1.5 s that follow pass it.
    Play(UIAds::kRefreshSeconds - 1.0f);
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 3u) << "the old refresh came and went";
    Play(1.5f);
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 4u);

    // Hidden for good: the chain stops.
    ads->gameObject().SetActive(false);
    // Long enough for two refreshes, had the chain gone on.
    Play(40.0f);
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 4u);
}

// Ticks by hand because Play would move wallClock too. 60 * 16 frames are 16 s of game time, past
// the refresh, while no wall time goes by.
TEST_F(UIAdsTest, ARefreshNeedsFifteenSecondsOfTheWallClockToo) {
    Serve("a.json", Campaign("", "Go"));
    Build();
    Settle();
    // Game time runs on while the wall clock stands (a clock set back, say).
    for (int i = 0; i < 60 * 16; ++i) {
        http.Deliver();
        scene->Tick(1.0f / 60);
    }
    Settle();
    EXPECT_EQ(Calls("/get_ads"), 1u);
}

TEST_F(UIAdsTest, FramesGoOnWhileTheAdServerIsSlow) {
    server.SetMode(OperatorServer::Mode::Slow);
    server.SetDelay(std::chrono::seconds(30));
    Serve("a.json", Campaign("", "Late"));
    Build();
    // Settle would wait for the answer, which is held back for 30 s. Play runs its 600 frames
    // without waiting.
    Play(10.0f);
    EXPECT_GE(scene->FrameCount(), 600);
    EXPECT_EQ(http.Pending(), 1u) << "the answer is still out";
    EXPECT_EQ(ads->iconImage->sprite, &kAuthored);
}

TEST_F(UIAdsTest, TheAnimationsMoveThePanelAboutItsPlaceAndShowTheSecondPictureInThreeParts) {
    // The campaign names no second picture, so whether that image shows below is the clip's doing
    // alone.
    Serve("a.json", R"({"CtaText": "Go"})");
    Build();
    Settle();
    engine::GameObject& panel = ads->gameObject();
    engine::GameObject& vice = ads->viceIconImage->gameObject();
    engine::GameObject& icon = ads->iconImage->gameObject();
    // The menu authors a 300-unit panel 40 units from the left edge: centre x 190.
    const float restX = panel.transform.localPosition.x;
    // Which picture pulses when: the picture first, then the second one.
    struct Case {
        const char* clip;
        float at;  // seconds into the clip
        bool iconGrows, viceGrows;
        bool viceShown;
    };
    const Case cases[] = {
        {"Shake", 0.05f, false, false, false}, {"2 Parts", 0.3f, true, false, false},
        {"3 Parts", 0.3f, true, false, true},  {"3 Parts", 0.9f, false, true, true},
        {"2 Parts", 0.9f, false, false, false},
    };
    auto grown = [](const engine::GameObject& o, bool grows) {
        // At rest the scale must be exactly 1, so a clip that leaves a picture slightly enlarged
        // fails; a pulse must pass 1.03.
        const float s = o.transform.localScale.x;
        return grows ? s > 1.03f : s == 1.0f;
    };
    for (const Case& c : cases) {
        ads->animator->SetTrigger(c.clip);
        scene->Tick(1.0f / 60);
        // The tick above already played one frame. For 0.3 s that leaves 17 more, 18 in all.
        Play(c.at - 1.0f / 60);
        EXPECT_EQ(motion->State(), c.clip);
        EXPECT_TRUE(grown(icon, c.iconGrows)) << c.clip << " " << c.at << ": "
                                              << icon.transform.localScale.x;
        EXPECT_TRUE(grown(vice, c.viceGrows)) << c.clip << " " << c.at << ": "
                                              << vice.transform.localScale.x;
        EXPECT_EQ(vice.ActiveSelf(), c.viceShown) << c.clip;
        const float centreX = engine::UiRoot::CenterOf(*ads->button).x;
        // The centre is 40 + 300 / 2 = 190. The shake may carry it up to 14 units away; the other
        // clips get half a unit.
        EXPECT_NEAR(centreX, 190.0f, 14.0f) << c.clip;
        if (std::string(c.clip) == "Shake") {
            EXPECT_NE(panel.transform.localPosition.x, restX) << "it does shake";
        } else {
            EXPECT_NEAR(centreX, 190.0f, 0.5f) << c.clip << " holds still";
        }
    }
}

namespace {

// Whether point (x, y) lies inside `r` with its corners rounded to `radius`: no farther
// than the radius from the rectangle inset by it.
bool InRoundedRect(const engine::UiRect& r, float radius, float x, float y) {
    // Finds the nearest point of the inset rectangle. In a 100 x 100 tile with radius 10, the
    // corner (0, 0) is 14.1 from (10, 10) and so outside, while (0, 50) is exactly 10 from (10,
    // 50) and inside. The radius must not exceed half of either side, or clamp gets its bounds the
    // wrong way round. The 0.01 absorbs float rounding.
    const float nx = std::clamp(x, r.x + radius, r.x + r.w - radius);
    const float ny = std::clamp(y, r.y + radius, r.y + r.h - radius);
    return std::hypot(x - nx, y - ny) <= radius + 0.01f;
}

}  // namespace

// Over a whole cycle of every animation, the pictures and the button stay inside the
// panel's rounded tile as it is drawn, while they still pulse.
TEST_F(UIAdsTest, EveryPartStaysInsideItsTileThroughEveryAnimation) {
    Serve("a.json", Campaign("{server}/images/vice.png", "Go"));
    Build();
    Settle();
    engine::GameObject& panel = ads->gameObject();
    const float radius = panel.GetComponent<engine::Image>()->cornerRadius;
    ASSERT_GT(radius, 0) << "a rounded tile";
    const struct Part {
        const char* name;
        engine::GameObject* object;
    } parts[] = {{"picture", &ads->iconImage->gameObject()},
                 {"second picture", &ads->viceIconImage->gameObject()},
                 {"button", ads->ctaText->gameObject().Parent()}};
    for (const char* clip : {"Shake", "2 Parts", "3 Parts"}) {
        ads->animator->SetTrigger(clip);
        // Peak scale of each part during this clip, indexed like parts: picture, second picture,
        // button.
        float largest[3] = {0, 0, 0};
        for (int frame = 0; frame <= static_cast<int>(UIAdsMotion::kCycleSeconds * 60); ++frame) {
            scene->Tick(1.0f / 60);
            ui->Layout();  // as every drawn frame does
            // Read again each frame, because the shake moves the tile along with its parts.
            const engine::UiRect tile = panel.GetComponent<engine::RectTransform>()->CanvasRect();
            for (std::size_t i = 0; i < 3; ++i) {
                const Part& part = parts[i];
                // The second picture is hidden in some clips, and a hidden part has no place to
                // keep.
                if (!part.object->ActiveInHierarchy()) continue;
                largest[i] = std::max(largest[i], part.object->transform.localScale.x);
                const engine::UiRect r = part.object->GetComponent<engine::RectTransform>()->CanvasRect();
                // Checking four corners is enough: a rounded rectangle is convex, so it contains
                // everything between them.
                for (float x : {r.x, r.x + r.w})
                    for (float y : {r.y, r.y + r.h})
                        EXPECT_TRUE(InRoundedRect(tile, radius, x, y))
                            << clip << ", frame " << frame << ": the " << part.name
                            << "'s corner (" << x << ", " << y << ") is out of its tile";
            }
        }
        // Without this a clip that no longer pulsed would pass the checks above with nothing
        // tested. Shake is left out, since it moves the panel instead.
        if (std::string(clip) != "Shake") {
            EXPECT_GT(largest[0], 1.03f) << clip << ": the picture pulses";
            EXPECT_GT(largest[2], 1.03f) << clip << ": the button pulses";
        }
        if (std::string(clip) == "3 Parts") {
            EXPECT_GT(largest[1], 1.03f) << "the second picture pulses";
        }
    }
}
