#include "engine/audio/SoundManager.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Log.hpp"

namespace {

using engine::SoundManager;

float Energy(const std::vector<float>& v) {
    double e = 0;
    for (float x : v) e += static_cast<double>(x) * x;
    return static_cast<float>(e);
}

// Mixed by hand, no device: what the callback would hear, frame by frame.
struct MixFixture : testing::Test {
    SoundManager sound{SoundManager::Options{false, 22050, false}};
    std::vector<std::string> warnings;
    platform::LogSink previous;

    void SetUp() override {
        previous = platform::SetLogSink([this](platform::LogLevel level, std::string_view m) {
            if (level == platform::LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override { platform::SetLogSink(std::move(previous)); }

    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames));
        sound.Mix(out.data(), frames);
        return out;
    }
};

TEST_F(MixFixture, TheGameSoundsAreThere) {
    for (const char* name : {"BGM", "Fall", "yu", "结算欢呼", "Click"}) {
        SCOPED_TRACE(name);
        const std::vector<float>* s = sound.Samples("General", name);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->size(), 22050u / 50);
        EXPECT_GT(Energy(*s), 1.0f);
        for (float x : *s) ASSERT_LE(std::fabs(x), 1.0f);
    }
}

TEST_F(MixFixture, MuteSilencesAndUnmuteResumesWhereTheMusicIs) {
    sound.Play("General", "BGM");
    EXPECT_GT(Energy(Mix(4096)), 1.0f);
    sound.SetMute(true);
    EXPECT_TRUE(sound.IsMuted());
    EXPECT_EQ(Energy(Mix(4096)), 0.0f);
    sound.Play("Fall");  // a sound started while muted stays silent too
    EXPECT_EQ(Energy(Mix(2048)), 0.0f);
    EXPECT_TRUE(sound.IsPlaying("General", "BGM"));
    sound.SetMute(false);
    EXPECT_GT(Energy(Mix(4096)), 1.0f);
}

TEST_F(MixFixture, MusicLoopsWithoutStackingAndOneShotsEnd) {
    const std::size_t bgm = sound.Samples("General", "BGM")->size();
    sound.Play("BGM");
    std::vector<float> once = Mix(4096);
    sound.StopAll();
    sound.Play("BGM");
    sound.Play("BGM");  // already playing: must not double up
    EXPECT_EQ(Mix(4096), once);

    // Past its end the music starts over.
    Mix(static_cast<int>(bgm) - 4096);
    EXPECT_EQ(Mix(4096), once);

    sound.Play("Click");
    Mix(static_cast<int>(sound.Samples("General", "Click")->size()) + 10);
    EXPECT_FALSE(sound.IsPlaying("General", "Click"));
    EXPECT_TRUE(sound.IsPlaying("General", "BGM"));
    sound.Stop("BGM");
    EXPECT_EQ(Energy(Mix(1024)), 0.0f);
}

TEST_F(MixFixture, UnknownNamesAreReportedAndIgnored) {
    sound.Play("General", "Nope");
    sound.Play("Music", "BGM");
    sound.PlayLoop("Nope");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("Nope"), std::string::npos);
    EXPECT_NE(warnings[1].find("Music"), std::string::npos);
    EXPECT_EQ(Energy(Mix(1024)), 0.0f);
}

// The player's switches and the ads' mute are apart: an ad's unmute leaves a switched-off
// sound off, and a pause holds every sound where it is.
TEST_F(MixFixture, PlayerSwitchesOutlastTheAdsMuteAndPauseHoldsThePlace) {
    sound.Play("BGM");
    const std::vector<float> start = Mix(2048);
    sound.StopAll();

    sound.Play("BGM");
    sound.SetMusicOn(false);
    EXPECT_EQ(Energy(Mix(2048)), 0.0f);
    sound.SetMute(true);  // an ad starts and ends
    sound.SetMute(false);
    EXPECT_EQ(Energy(Mix(2048)), 0.0f) << "the ad's unmute brought the music back";
    sound.Play("Click");  // effects are still on
    EXPECT_GT(Energy(Mix(1024)), 0.0f);
    sound.SetEffectsOn(false);
    sound.Play("Click");
    EXPECT_EQ(Energy(Mix(1024)), 0.0f);
    sound.SetMusicOn(true);
    sound.SetEffectsOn(true);
    sound.StopAll();

    sound.Play("BGM");
    sound.SetPaused(true);
    EXPECT_EQ(Energy(Mix(4096)), 0.0f);
    sound.SetPaused(false);
    EXPECT_EQ(Mix(2048), start) << "the music did not go on from where it paused";
}

// With --verbose a curious player (or a test) sees which sounds play; without it, not.
TEST_F(MixFixture, EachPlayedSoundIsADebugLineWhenVerbose) {
    std::vector<std::string> debug;
    platform::SetLogSink([&](platform::LogLevel level, std::string_view m) {
        if (level == platform::LogLevel::Debug) debug.emplace_back(m);
    });
    sound.Play("Click");
    EXPECT_TRUE(debug.empty());
    platform::SetLogVerbose(true);
    sound.Play("Click");
    sound.PlayLoop("BGM");
    platform::SetLogVerbose(false);
    ASSERT_EQ(debug.size(), 2u);
    EXPECT_NE(debug[0].find("General/Click"), std::string::npos);
    EXPECT_NE(debug[1].find("General/BGM"), std::string::npos);
}

TEST(SoundManagerBackgroundTest, SoundsAskedForBeforeTheyExistStartWhenReady) {
    SoundManager sound(SoundManager::Options{false, 22050, true});
    sound.Play("BGM");  // most likely still being made
    sound.Play("Fall");
    sound.Stop("Fall");
    sound.WaitUntilReady();
    EXPECT_TRUE(sound.Ready());
    EXPECT_TRUE(sound.IsPlaying("General", "BGM"));
    EXPECT_FALSE(sound.IsPlaying("General", "Fall"));
    std::vector<float> out(2048);
    sound.Mix(out.data(), 2048);
    EXPECT_GT(Energy(out), 1.0f);
}

// Deferred: nothing is made until samples are asked for; what was played meanwhile
// then starts once, however often it was asked for.
TEST(SoundManagerDeferredTest, MakesNoSoundUntilAskedAndStartsWhatWasPlayedOnce) {
    SoundManager sound(SoundManager::Options{false, 22050, false, true});
    for (int i = 0; i < 200; ++i) sound.Play("Click");
    EXPECT_FALSE(sound.Ready());
    EXPECT_TRUE(sound.IsPlaying("General", "Click"));
    const std::size_t length = sound.Samples("General", "Click")->size();  // makes them
    EXPECT_TRUE(sound.Ready());
    std::vector<float> waited(length);
    sound.Mix(waited.data(), static_cast<int>(length));

    SoundManager fresh(SoundManager::Options{false, 22050, false});
    fresh.Play("Click");
    std::vector<float> once(length);
    fresh.Mix(once.data(), static_cast<int>(length));
    EXPECT_EQ(waited, once);
    EXPECT_GT(Energy(once), 0.1f);
}

// Real devices through SDL's audio drivers. Each test sets the driver and restores the
// test binary's dummy afterwards.
struct DeviceFixture : testing::Test {
    // One file per process: ctest runs the tests side by side.
    std::string file =
        testing::TempDir() + "sound_manager_disk." + std::to_string(getpid()) + ".raw";

    void TearDown() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::remove(file.c_str());
    }
    // SDL's disk driver writes everything the device plays to `file`, as fast as asked.
    void UseDiskDevice() {
        SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "1", 1);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    }
    std::uintmax_t Written() const {
        std::error_code ignored;
        const auto size = std::filesystem::file_size(file, ignored);
        return ignored ? 0 : size;
    }
    // Waits (a minute at most, so a stalled device fails instead of hanging) until the
    // device has written more than `bytes`.
    bool WaitForBytes(std::uintmax_t bytes) const {
        for (int i = 0; i < 6000 && Written() <= bytes; ++i) SDL_Delay(10);
        return Written() > bytes;
    }
    std::vector<char> Played() const {
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    }
};

TEST_F(DeviceFixture, AMissingDeviceFallsBackToSilence) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    SoundManager sound;
    EXPECT_TRUE(sound.HasDevice());
    EXPECT_EQ(sound.Driver(), "dummy");
    sound.Play("BGM");
}

TEST_F(DeviceFixture, PlayedSoundReachesTheDevice) {
    UseDiskDevice();
    std::uintmax_t start = 0;
    {
        SoundManager sound;
        ASSERT_EQ(sound.Driver(), "disk");
        sound.WaitUntilReady();  // on a busy machine the music may take a while to make
        // The device plays silence from the moment it opens: look only past that.
        start = Written();
        sound.Play("BGM");
        ASSERT_TRUE(WaitForBytes(start + 64 * 1024));
    }
    const std::vector<char> bytes = Played();
    ASSERT_GT(bytes.size(), start);
    EXPECT_TRUE(std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(),
                            [](char b) { return b != 0; }));
}

// What the device plays while muted is silence (zero samples), and the music comes
// back once the mute ends.
TEST_F(DeviceFixture, MuteSilencesWhatTheDevicePlays) {
    UseDiskDevice();
    std::uintmax_t muted = 0;
    {
        SoundManager sound;
        ASSERT_EQ(sound.Driver(), "disk");
        sound.WaitUntilReady();
        sound.SetMute(true);
        sound.Play("BGM");
        sound.Play("Click");
        ASSERT_TRUE(WaitForBytes(Written() + 128 * 1024));
        // Everything on disk so far was mixed while muted.
        muted = Written();
        sound.SetMute(false);
        ASSERT_TRUE(WaitForBytes(muted + 128 * 1024));
    }
    const std::vector<char> bytes = Played();
    ASSERT_GT(bytes.size(), muted);
    const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(muted);
    EXPECT_TRUE(std::all_of(bytes.begin(), end, [](char b) { return b == 0; }))
        << "sound while muted";
    EXPECT_TRUE(std::any_of(end, bytes.end(), [](char b) { return b != 0; }))
        << "no sound after the mute ended";
}

}  // namespace
