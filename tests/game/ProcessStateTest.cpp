/*
 * Tests that game::ResetProcessState returns process-wide state to its starting values and leaves
 * the process usable. The main test is a table of pieces, each pairing a setter with a reader. The
 * readers run after a first reset, after the setters, and after a second reset, so a piece has to
 * be seen fresh, moved and fresh again. The other tests cover what a value check can't show:
 * waiting for a running callback, taking requests afterwards, and building a scene again. They
 * share singletons, so the order of reset, root change and use matters throughout.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/world/RenderSettings.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/ProcessState.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/TrafficInfo.hpp"
#include "game/services/UIAds.hpp"
#include "game/services/VonuManager.hpp"
#include "platform/AdvertisingIdProvider.hpp"
#include "platform/DataPaths.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/HttpClient.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/RemoteConfigClient.hpp"
#include "platform/TempDir.hpp"
#include "platform/UrlOpener.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"

namespace {

// One piece of what the game keeps for the whole process: how to move it away from a
// fresh process's state, and whether it reads as a fresh process has it.
struct Piece {
    const char* name;
    // The functions may hold the test's locals by reference, so a Piece must not outlive the test
    // body that builds it.
    std::function<void()> set;
    // Runs three times, once between the setters and the second reset, so it has to leave the
    // state as it found it.
    std::function<bool()> fresh;
};

// Whether this process holds a file under `folder` open.
bool OpenUnder(const std::filesystem::path& folder) {
    // The closing slash keeps a sibling out: with the folder /tmp/a/logs, a file in /tmp/a/logs2
    // does not match.
    const std::string prefix = folder.string() + "/";
    // On Linux this folder has one symlink per open descriptor, pointing at what is open.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor can be closed between the listing and this read. The error_code overload
        // turns that into a skipped entry instead of an exception.
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        // rfind with position 0 is a starts-with test. A file deleted while still open matches
        // too, because Linux adds its mark for that at the end of the target.
        if (!error && target.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

// Every piece is set, the one reset runs, and every piece reads back as at start.
TEST(ProcessState, TheResetPutsEveryPieceBackAsAFreshProcessHasIt) {
    // Holds the folders the setters and readers switch to. It is declared before the table, whose
    // lambdas refer to it.
    TempDir dir;
    engine::SoundManager& sound = engine::SoundManager::Instance();
    // Added ahead of the first reset; the sound piece's setter plays it later by this name.
    sound.Add("General", "probe", std::vector<float>(64, 0.5f), true);
    // RenderSettings keeps a bare pointer to it, so it must outlive the test even when an
    // assertion ends the test early. Being static also lets the lambda use it without a capture.
    static const engine::Material sky;
    // Kept outside the setter, so that a subscriber count of zero has to come from the reset and
    // not from this handle going out of scope.
    platform::RemoteConfigClient::Subscription heard;
    platform::HttpClient& http = platform::HttpClient::Global();
    platform::RemoteConfigClient& remote = platform::RemoteConfigClient::Global();
    const auto noop = [] {};
    const auto noopWith = [](AdManager::Callback) {};
    const auto no = [] { return false; };

    // The setters run in table order. The preference setter leaves the root at "prefs", so by the
    // time the first piece is checked the root is no longer "root", but it still differs from the
    // default.
    const Piece pieces[] = {
        {"the data folder's root", [&] { platform::SetDataRoot(dir / "root"); },
         [] {
             // $XDG_DATA_HOME/runway-duel, else ~/.local/share/runway-duel.
             const char* xdg = std::getenv("XDG_DATA_HOME");
             // An unset, empty or relative XDG_DATA_HOME falls through to HOME, which must then be
             // set. For example, /data gives /data/runway-duel.
             const std::string root = xdg && xdg[0] == '/'
                                          ? std::string(xdg) + "/runway-duel"
                                          : std::string(std::getenv("HOME")) +
                                                "/.local/share/runway-duel";
             return platform::DataRoot() == root;
         }},
        // Read back in a folder of its own: a store still bound to the old file, or still
        // holding the value, is not fresh.
        {"the preference store",
         [&] {
             // The root moves before the load, so PrefsPath names a file in the test's folder and
             // not the user's own preferences.
             platform::SetDataRoot(dir / "prefs");
             platform::PreferenceStore::Global().Load(platform::PrefsPath());
             platform::PreferenceStore::Global().SetInt("Level", 5);
         },
         [&] {
             const std::string before = platform::DataRoot();
             platform::SetDataRoot(dir / "read-back");
             platform::PreferenceStore& store = platform::PreferenceStore::Global();
             // Both paths are asked for while the root is "read-back", so a fresh store has to
             // follow the root in force now. A store bound to "prefs" already fails the first
             // half.
             const bool fresh = store.Path() == platform::PrefsPath() && store.GetInt("Level") == 0;
             platform::SetDataRoot(before);
             return fresh;
         }},
        {"the HTTP client", [&] { http.Get({"ftp://127.0.0.1/probe"}, {}); },
         [&] { return http.Started() == 0 && http.Pending() == 0; }},
        {"the remote-settings client",
         [&] {
             remote.SetAddress("http://127.0.0.1:9");
             remote.SetEnvironmentId("staging");
             heard = remote.Subscribe([](const platform::RemoteConfigResponse&) {});
         },
         [&] {
             return remote.Address().empty() && remote.EnvironmentId().empty() &&
                    remote.Subscribers() == 0;
         }},
        // An open log is a descriptor of this process on its file.
        {"the analytics logs",
         [&] {
             // The root goes straight back after the event, so what remains of this setter is the
             // open file under "logs".
             const std::string before = platform::DataRoot();
             platform::SetDataRoot(dir / "logs");
             platform::EventAnalyticsClient::Global().LogEvent("Probe", "n", "1");
             platform::SetDataRoot(before);
         },
         [&] { return !OpenUnder(dir.Path() / "logs"); }},
        {"the event analytics switch", [] { platform::EventAnalyticsClient::SetEnabled(false); },
         [] { return platform::EventAnalyticsClient::Enabled(); }},
        {"the attribution switch", [] { platform::AttributionClient::SetEnabled(false); },
         [] { return platform::AttributionClient::Enabled(); }},
        {"the URL opener", [] { platform::SetUrlOpener([](const std::string&) { return true; }); },
         [] {
             // Setting an opener returns the one before it. The reader swaps in an empty one,
             // looks at what came out and puts it back.
             platform::UrlOpenerFn opener = platform::SetUrlOpener({});
             const bool fresh = !opener;
             platform::SetUrlOpener(std::move(opener));
             return fresh;
         }},
        {"the advertising id", [] { platform::AdvertisingIdProvider::GAID = "probe"; },
         [] { return platform::AdvertisingIdProvider::GAID.empty(); }},
        {"the asset store",
         [] {
             engine::Sprite probe;
             probe.name = "probe";
             engine::AssetLibrary::Global().AddSprite(probe);
         },
         [] { return engine::AssetLibrary::Global().SpriteCount() == 0; }},
        {"the sound manager",
         [&] {
             sound.PlayLoop("probe");
             sound.SetMute(true);
             sound.SetMusicOn(false);
             sound.SetEffectsOn(false);
             sound.SetPaused(true);
         },
         [&] {
             // One condition off is enough to count as moved, but after the reset all five must
             // hold.
             return !sound.IsPlaying("General", "probe") && !sound.IsMuted() && sound.MusicOn() &&
                    sound.EffectsOn() && !sound.IsPaused();
         }},
        {"the popup registry",
         [] { engine::PopupRegistry::Register("probe", engine::Template{"probe", [](auto&) {}}); },
         [] { return !engine::PopupRegistry::Has("probe"); }},
        {"the sky", [] { engine::RenderSettings::skybox = &sky; },
         [] { return engine::RenderSettings::skybox == nullptr; }},
        {"the screen's size",
         [] {
             engine::Screen::width = 123;
             engine::Screen::height = 45;
         },
         [] { return engine::Screen::width == 540 && engine::Screen::height == 960; }},
        // The records a singleton read stay after its scene is gone.
        {"the language table",
         [] {
             // The header and the record have fourteen tab-separated cells each. The double tab
             // after j leaves Note empty, so k falls under Turkish and l under German.
             LanguageRepo::SetConfigLoader([]() -> std::optional<std::string> {
                 return "Label\tChinese\tEnglish\tArabic\tKorean\tRussian\tJapanese\t"
                        "ChineseTraditional\tSpanish\tPortuguese\tFrench\tNote\tTurkish\t"
                        "German\nplay\ta\tPlay\tc\td\te\tf\tg\th\ti\tj\t\tk\tl\n";
             });
             engine::Scene scene;
             // The scene made here is gone when the setter returns, so the scene that was current
             // before it is put back first.
             engine::Scene* before = engine::Scene::Current();
             scene.MakeCurrent();
             // No tick follows, so adding the component has to be enough to fill the table.
             scene.CreateObject("LanguageRepo").AddComponent<LanguageRepo>();
             if (before) before->MakeCurrent();
         },
         [] { return LanguageRepo::Configs().empty(); }},
        {"the language table's file",
         [&] { LanguageRepo::SetConfigPath(dir.Path() / "elsewhere.tsv"); },
         [] {
             return LanguageRepo::ConfigPath() ==
                    std::filesystem::path("assets") / "language-config.tsv";
         }},
        {"the language override", [] { LanguageRepo::SetSystemLanguageOverride("ko"); },
         [] {
             // The fresh value depends on the machine, so it is worked out from the platform's
             // language instead of being written down.
             return LanguageRepo::DeviceLanguage() ==
                    LanguageRepo::SystemLanguageFromCode(platform::SystemLanguage());
         }},
        {"the ad facade",
         [&] {
             AdManager::ShowBannerAction = AdManager::HideBannerAction = noop;
             AdManager::ShowMediumBannerAction = AdManager::HideMediumBannerAction = noop;
             AdManager::ShowInterstitialAction = AdManager::ShowInterstitialActionGameOver =
                 noopWith;
             AdManager::IsInterstitialFunc = AdManager::IsGameOverInterstitialFunc =
                 AdManager::IsRvFunc = no;
             AdManager::ShowRvAction = [](AdManager::Callback, AdManager::Callback) {};
             AdManager::IsInitialized = true;
             AdManager::MuteHandler = [](bool) {};
         },
         [] {
             return !AdManager::ShowBannerAction && !AdManager::HideBannerAction &&
                    !AdManager::ShowMediumBannerAction && !AdManager::HideMediumBannerAction &&
                    !AdManager::ShowInterstitialAction &&
                    !AdManager::ShowInterstitialActionGameOver && !AdManager::IsInterstitialFunc &&
                    !AdManager::IsGameOverInterstitialFunc && !AdManager::IsRvFunc &&
                    !AdManager::ShowRvAction && !AdManager::IsInitialized &&
                    !AdManager::MuteHandler;
         }},
        {"the house ads' clock",
         [] { UIAds::Now = [] { return std::chrono::system_clock::time_point{}; }; },
         [] {
             // Functions can't be compared, so the clock is judged by its reading: within a minute
             // of the system clock either way. The setter's clock stands at the epoch, decades
             // off.
             const auto off = UIAds::Now() - std::chrono::system_clock::now();
             return off < std::chrono::minutes(1) && off > -std::chrono::minutes(1);
         }},
        {"the traffic facts", [] { TrafficInfo::Source = [] { return TrafficInfo::Facts{}; }; },
         [] { return !TrafficInfo::Source; }},
        {"the cross-promotion app", [] { VonuManager::AppId = "probe"; },
         [] { return VonuManager::AppId.empty(); }},
    };

    // Earlier tests in the same process may have left state behind, so the starting point is made
    // here.
    game::ResetProcessState();
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        // Stops at the first piece that isn't fresh, since the later loops would prove nothing
        // about it.
        ASSERT_TRUE(p.fresh()) << "not fresh in a fresh process";
    }
    // All setters run before the first check, so the reset faces every change at once and a setter
    // that undoes another one shows.
    for (const Piece& p : pieces) p.set();
    // Without this loop a setter that did nothing would let the last loop pass for no reason.
    for (const Piece& p : pieces) EXPECT_FALSE(p.fresh()) << p.name << " was not moved";
    game::ResetProcessState();
    for (const Piece& p : pieces) EXPECT_TRUE(p.fresh()) << p.name << " was not reset";
}

// The dependency checks still running finish before the reset goes on: none is left to
// write into a folder the next case no longer uses.
TEST(ProcessState, TheResetWaitsForTheAnalyticsChecks) {
    TempDir dir;
    platform::SetDataRoot(dir.Path().string());
    // Atomic because the callback may run on another thread. It is also a local held by reference,
    // so the callback must be over before the test returns.
    std::atomic<bool> ran{false};
    platform::EventAnalyticsClient::Global().CheckAndFixDependenciesAsync(
        [&](platform::DependencyStatus) {
            // Long enough that a reset which didn't wait would very likely return with ran still
            // false.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ran = true;
        });
    game::ResetProcessState();
    EXPECT_TRUE(ran);
}

// A client reset is a fresh client, not a shut one: the next request is sent.
TEST(ProcessState, TheHttpClientTakesRequestsAgainAfterTheReset) {
    platform::HttpClient& http = platform::HttpClient::Global();
    std::string error;
    // An ftp address is refused with an error, so the test needs no server. This answer is not
    // collected before the reset.
    http.Get({"ftp://127.0.0.1/first"}, {});
    game::ResetProcessState();
    http.Get({"ftp://127.0.0.1/second"},
             [&](const platform::HttpResponse& r) { error = r.error; });
    // One and not two: the request from before the reset must not come back with the second.
    EXPECT_EQ(http.Deliver(), 1);
    EXPECT_NE(error.find("not an http or https address"), std::string::npos) << error;
    game::ResetProcessState();
}

namespace {

class ProcessStateSceneTest : public GameSceneEnvironment {};

}  // namespace

// The pictures live in the asset store the reset empties: the next scene has them again,
// the doll and the outfit pieces alike.
TEST_F(ProcessStateSceneTest, ASceneBuiltAfterTheResetHasItsPictures) {
    ASSERT_TRUE(Build());
    // The scene goes before the store its pictures come from is emptied.
    scene.reset();
    game::ResetProcessState();
    // Proves the store is empty, so a picture found below can only come from the second Build.
    ASSERT_EQ(engine::AssetLibrary::Global().FindSprite("doll_body"), nullptr);
    // The reset also put the data root back to its default, so it has to point at the test's
    // folder again before building.
    platform::SetDataRoot(dir.Path().string());
    ASSERT_TRUE(Build());
    for (const char* name : {"doll_body", "海滩_衣物"}) {
        SCOPED_TRACE(name);
        const engine::Sprite* picture = engine::AssetLibrary::Global().FindSprite(name);
        ASSERT_NE(picture, nullptr);
        // An entry with a name but no picture would pass the pointer check alone.
        EXPECT_GT(picture->width, 0);
    }
}
