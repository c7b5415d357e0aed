#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/InvariantChecker.hpp"
#include "engine/audio/SoundManager.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/screens/AdScreens.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/TempDir.hpp"

namespace {

// A frame of a game at rest on the menu: nothing holds the clock or the sound.
InvariantFrame Calm(long frame = 1) {
    InvariantFrame f;
    f.frame = frame;
    f.hasStore = true;
    f.diamonds = 35;
    f.rank = 120000;
    f.unlockProgress = {0, 34, 100};
    return f;
}

template <class Change>
InvariantFrame CalmWith(Change change) {
    InvariantFrame f = Calm();
    change(f);
    return f;
}

std::string Describe(const std::vector<InvariantBreak>& breaks) {
    std::string text;
    for (const InvariantBreak& b : breaks)
        text += "[frame " + std::to_string(b.frame) + "] " + b.invariant + ": " + b.values + "\n";
    return text;
}

// What a stream the checker printed to holds.
std::string ReadBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
    return text;
}

constexpr const char* kPrefs = R"({"int":{"排名":120000},"float":{"钻石":35},"string":{}})";
constexpr const char* kSave =
    R"({"主题框":["街头"],"部件":["街头_1"],"解锁序号":2,"解锁进度":[100,34,0]})";

}  // namespace

// Each case plays its frames in order on a fresh checker; all but the last must hold,
// and the last must break exactly the invariants named (by a word of theirs), each with
// the offending value in its text.
TEST(InvariantChecker, EachInvariantBreaksOnItsOwnFaultAndHoldsOtherwise) {
    struct Broken {
        const char* invariant;  // a word of the invariant's name
        const char* value;      // what its values must show
    };
    struct Case {
        const char* name;
        std::vector<InvariantFrame> frames;
        std::vector<Broken> broken;  // empty: the last frame holds too
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"a calm frame", {Calm()}, {}},
        {"progress at both ends",
         {CalmWith([](auto& f) {
             f.unlockProgress = {0, 100};
         })},
         {}},
        {"progress 101",
         {CalmWith([](auto& f) {
             f.unlockProgress = {0, 101, 34};
         })},
         {{"unlock progress", "piece 1 at 101"}}},
        {"progress -1", {CalmWith([](auto& f) { f.unlockProgress = {-1}; })}, {{"unlock", "-1"}}},
        {"progress NaN",
         {CalmWith([&](auto& f) { f.unlockProgress = {nan}; })},
         {{"unlock", "nan"}}},
        {"no diamonds", {CalmWith([](auto& f) { f.diamonds = 0; })}, {}},
        {"diamonds -1", {CalmWith([](auto& f) { f.diamonds = -1; })}, {{"diamonds", "-1"}}},
        {"diamonds NaN", {CalmWith([&](auto& f) { f.diamonds = nan; })}, {{"diamonds", "nan"}}},
        {"time scale 0.5 with no ad",
         {CalmWith([](auto& f) { f.timeScale = 0.5f; })},
         {{"time scale", "0.5"}}},
        {"time scale 2 with no ad", {CalmWith([](auto& f) { f.timeScale = 2; })}, {{"time", "2"}}},
        {"time scale 0 under an ad",
         {CalmWith([](auto& f) {
             f.timeScale = 0;
             f.fullScreenAd = true;
         })},
         {}},
        {"time scale 0.1 in a hit-stop",
         {CalmWith([](auto& f) {
             f.timeScale = 0.1f;
             f.hitStop = true;
         })},
         {}},
        {"muted with no ad", {CalmWith([](auto& f) { f.muted = true; })}, {{"sounds", "muted"}}},
        {"muted under an ad",
         {CalmWith([](auto& f) {
             f.muted = true;
             f.fullScreenAd = true;
         })},
         {}},
        {"muted and slowed with no ad, diamonds -1",
         {CalmWith([](auto& f) {
             f.muted = true;
             f.timeScale = 0;
             f.diamonds = -1;
         })},
         {{"diamonds", "-1"}, {"time scale", "0"}, {"sounds", "muted"}}},
        {"the rank improves, then holds",
         {Calm(1), CalmWith([](auto& f) { f.rank = 119985; }),
          CalmWith([](auto& f) { f.rank = 119985; })},
         {}},
        {"the rank gets worse than it was",
         {Calm(1), CalmWith([](auto& f) { f.rank = 119985; }),
          CalmWith([](auto& f) { f.rank = 119990; })},
         {{"rank", "rank 119990 after 119985"}}},
        {"the rank gets worse than the start",
         {Calm(1), CalmWith([](auto& f) { f.rank = 120001; })},
         {{"rank", "120001"}}},
        // Without the progress store there are no amounts to read.
        {"no store yet",
         {CalmWith([](auto& f) {
             f.hasStore = false;
             f.diamonds = -1;
             f.rank = 0;
         })},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvariantChecker checker("", "");
        for (std::size_t i = 0; i + 1 < c.frames.size(); ++i)
            ASSERT_TRUE(checker.Check(c.frames[i]).empty()) << Describe(checker.Check(c.frames[i]));
        const std::vector<InvariantBreak> breaks = checker.Check(c.frames.back());
        EXPECT_EQ(breaks.size(), c.broken.size()) << Describe(breaks);
        for (const Broken& b : c.broken) {
            bool found = false;
            for (const InvariantBreak& got : breaks)
                found = found || (got.invariant.find(b.invariant) != std::string::npos &&
                                  got.values.find(b.value) != std::string::npos &&
                                  got.frame == c.frames.back().frame);
            EXPECT_TRUE(found) << b.invariant << " / " << b.value << " in\n" << Describe(breaks);
        }
    }
}

// The profile's two files are read whenever either changed on disk since the last look,
// as the next start would read them.
TEST(InvariantChecker, AfterASaveBothFilesMustParse) {
    struct Case {
        const char* name;
        const char* prefsBefore;  // nullptr: no file when the run starts
        const char* saveBefore;
        const char* prefsAfter;  // nullptr: left as it was (or removed, see below)
        const char* saveAfter;
        bool removeSave = false;
        const char* broken = nullptr;  // a word of the broken file's invariant; nullptr: holds
    };
    const Case cases[] = {
        {"both saved whole", nullptr, nullptr, kPrefs, kSave},
        {"the preferences alone, no save file yet", nullptr, nullptr, kPrefs, nullptr},
        {"a save file that does not parse", kPrefs, kSave, kPrefs, R"({"主题框":["街)", false,
         "save file"},
        {"a save file of the wrong shape", nullptr, nullptr, kPrefs, R"({"解锁进度":"lots"})",
         false, "save file"},
        {"preferences that do not parse", nullptr, nullptr, "{\"int\":", kSave, false,
         "preferences"},
        {"preferences that are no object", nullptr, nullptr, "[1,2]", kSave, false, "preferences"},
        {"a preference section that is no object", nullptr, nullptr, R"({"int":5})", kSave, false,
         "preferences"},
        // The damaged files already there are no save of this run; once either is
        // rewritten, both must parse.
        {"the preferences change, the save file damaged before stays", "{", "{", kPrefs, nullptr,
         false, "save file"},
        {"a save file that was there is gone", kPrefs, kSave, kPrefs, nullptr, true, "save file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string prefs = dir / "prefs.json", save = dir / "dataJSONdata.json";
        const auto write = [](const std::string& path, const char* text) {
            return !text || platform::WriteTextFileAtomic(path, text);
        };
        ASSERT_TRUE(write(prefs, c.prefsBefore) && write(save, c.saveBefore));
        InvariantChecker checker(prefs, save);
        EXPECT_TRUE(checker.CheckFiles(1).empty()) << "nothing saved yet";
        EXPECT_EQ(checker.SavesRead(), 0);
        ASSERT_TRUE(write(prefs, c.prefsAfter) && write(save, c.saveAfter));
        if (c.removeSave) std::filesystem::remove(save);
        const std::vector<InvariantBreak> breaks = checker.CheckFiles(7);
        EXPECT_EQ(checker.SavesRead(), 1);
        if (!c.broken) {
            EXPECT_TRUE(breaks.empty()) << Describe(breaks);
            continue;
        }
        ASSERT_EQ(breaks.size(), 1u) << Describe(breaks);
        EXPECT_NE(breaks[0].invariant.find(c.broken), std::string::npos) << Describe(breaks);
        EXPECT_EQ(breaks[0].frame, 7);
        // The values name the file.
        const std::string& file = std::string(c.broken) == "preferences" ? prefs : save;
        EXPECT_NE(breaks[0].values.find(file), std::string::npos) << Describe(breaks);
        // Nothing changed since: nothing read again.
        EXPECT_TRUE(checker.CheckFiles(8).empty());
        EXPECT_EQ(checker.SavesRead(), 1);
        // Reading moved nothing aside, as a load would have: the evidence stays.
        EXPECT_EQ(Entries(dir.Path()).size(), std::size_t{c.removeSave ? 1u : 2u});
    }
}

namespace {

// The checker on the game's own scene, as --check-invariants runs it.
class InvariantCheckerSceneTest : public GameSceneEnvironment {};

}  // namespace

// It reads the running game itself: each fault made in the live game is caught on the
// next frame and printed with its frame; the run's summary counts the frames and saves.
TEST_F(InvariantCheckerSceneTest, CatchesEachFaultMadeInTheRunningGame) {
    struct Case {
        const char* name;
        void (*fault)(engine::Scene&);
        const char* printed;  // a word of the broken invariant
    };
    const Case cases[] = {
        {"none", [](engine::Scene&) {}, nullptr},
        {"progress 101", [](engine::Scene&) { ClothManager::instance->解锁进度.at(0) = 101; },
         "unlock progress"},
        {"diamonds -1", [](engine::Scene&) { DataManager::instance->钻石 = -1; }, "diamonds"},
        {"rank worse", [](engine::Scene&) { DataManager::instance->排名 += 1; }, "rank"},
        {"time scale 0.5", [](engine::Scene& s) { s.timeScale = 0.5f; }, "time scale"},
        {"muted", [](engine::Scene&) { engine::SoundManager::Instance().SetMute(true); }, "sounds"},
        {"a broken save",
         [](engine::Scene&) {
             ASSERT_TRUE(platform::WriteTextFileAtomic(platform::SaveFilePath(), "{"));
         },
         "save file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Build({}, 3));
        InvariantChecker checker(platform::PrefsPath(), platform::SaveFilePath());
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        checker.report = out;
        for (int i = 0; i < 120; ++i) {
            scene->Tick(testing_support::kStep);
            ASSERT_TRUE(checker.AfterFrame(*scene)) << ReadBack(out);
        }
        c.fault(*scene);
        scene->Tick(testing_support::kStep);
        const long faulty = scene->FrameCount();
        EXPECT_EQ(checker.AfterFrame(*scene), c.printed == nullptr);
        scene->Tick(testing_support::kStep);
        EXPECT_EQ(checker.AfterFrame(*scene), c.printed == nullptr) << "broken stays broken";
        EXPECT_EQ(checker.AtExit(), c.printed == nullptr);
        const std::string text = ReadBack(out);
        std::fclose(out);
        if (c.printed) {
            const std::string line = "invariant broken at frame " + std::to_string(faulty) + ": ";
            EXPECT_NE(text.find(line + c.printed), std::string::npos) << text;
            EXPECT_NE(text.find("invariants BROKEN over 122 frames"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find("invariants held over 122 frames"), std::string::npos) << text;
        }
        engine::SoundManager::Instance().SetMute(false);
    }
}

// Whole matches of the bot hold every invariant, the showdown's video (clock stopped,
// sound off) and hit-stop included; the checker saw both and the saves after each match.
TEST_F(InvariantCheckerSceneTest, TheBotsMatchesHoldEveryInvariant) {
    platform::Options o;
    o.autoplay = 3;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Build(o, 5));
    InvariantChecker checker(platform::PrefsPath(), platform::SaveFilePath());
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    checker.report = out;
    int stoppedUnderAd = 0, heldByHitStop = 0;
    bool held = true;
    for (long i = 0; held && i < 60L * 150 * o.autoplay && !AutoplayFinished(*scene); ++i) {
        scene->Tick(testing_support::kStep);
        held = checker.AfterFrame(*scene);
        const InvariantFrame f = ObserveInvariants(*scene);
        if (f.fullScreenAd && f.timeScale == 0 && f.muted) ++stoppedUnderAd;
        if (f.hitStop && f.timeScale != 1) ++heldByHitStop;
    }
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(held) << ReadBack(out);
    EXPECT_TRUE(AutoplayFinished(*scene));
    EXPECT_GT(stoppedUnderAd, 0);
    EXPECT_GT(heldByHitStop, 0);
    EXPECT_GE(checker.SavesRead(), o.autoplay);
    EXPECT_TRUE(checker.AtExit());
    std::fclose(out);
}
