/*
 * Watches a running scene for values that break fixed rules, and two saved files for changes that
 * leave them missing or unreadable. AfterFrame takes a snapshot with ObserveInvariants, runs it
 * through Check and then calls CheckFiles; AtExit looks at the files once more and prints a
 * summary. The first break sets broken_ for good: later breaks are not printed, and both calls
 * return false from then on.
 */
#include "devtools/InvariantChecker.hpp"

#include <sys/stat.h>

#include <utility>

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Scene.hpp"
#include "game/data/DataManager.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "game/screens/AdScreens.hpp"
#include "platform/FloatChars.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

std::string Number(float value) {
    return platform::ShortestFloatChars(value);
}

}  // namespace

InvariantChecker::InvariantChecker(std::string prefsPath, std::string savePath) {
    files_.push_back({std::move(prefsPath), true, {}, false});
    files_.push_back({std::move(savePath), false, {}, false});
    // What is there before the game runs was saved by no one in this run.
    for (File& f : files_) {
        f.stamp = StampOf(f.path);
        // A file present at the start counts as seen, so its disappearance is a break; its
        // contents are not read until its stamp changes.
        f.seen = f.stamp.exists;
    }
}

InvariantChecker::Stamp InvariantChecker::StampOf(const std::string& path) {
    struct stat st {};
    // Whatever makes stat fail, the result is an empty stamp, which counts as no file.
    if (::stat(path.c_str(), &st) != 0) return {};
    Stamp s;
    s.exists = true;
    // A save that swaps in a new file shows here even when size and time are unchanged.
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    // Kept in nanoseconds, so that two saves within one second can still differ.
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

std::vector<InvariantBreak> InvariantChecker::Check(const InvariantFrame& f) {
    std::vector<InvariantBreak> breaks;
    const auto fail = [&](std::string invariant, std::string values) {
        breaks.push_back({f.frame, std::move(invariant), std::move(values)});
    };
    for (std::size_t i = 0; i < f.unlockProgress.size(); ++i) {
        const float p = f.unlockProgress[i];
        // Written so that a NaN fails too.
        if (!(p >= 0 && p <= ClothManager::kComplete))
            fail("unlock progress within 0..100",
                 "piece " + std::to_string(i) + " at " + Number(p));
    }
    if (f.hasStore && !(f.diamonds >= 0))
        fail("diamonds never negative", "diamonds " + Number(f.diamonds));
    const bool held = f.fullScreenAd || f.hitStop;
    const std::string why = ", with no full-screen ad or hit-stop up";
    // Compared exactly: whatever changed the scale has to put back 1 itself, not a value close to
    // it.
    if (!held && f.timeScale != 1)
        fail("time scale 1 when nothing holds it", "time scale " + Number(f.timeScale) + why);
    if (!held && f.muted) fail("sounds on when nothing silences them", "muted" + why);
    if (f.hasStore) {
        // A smaller number is a better place.
        if (bestRank_ && f.rank > *bestRank_)
            fail("rank never worse",
                 "rank " + std::to_string(f.rank) + " after " + std::to_string(*bestRank_));
        // Keeps the best place so far, the first one seen being the baseline. Ranks 40, 35, 36
        // give a break at 36, and the best stays 35.
        if (!bestRank_ || f.rank < *bestRank_) bestRank_ = f.rank;
    }
    return breaks;
}

std::vector<InvariantBreak> InvariantChecker::CheckFiles(long frame) {
    std::vector<InvariantBreak> breaks;
    bool changed = false;
    for (File& f : files_) {
        const Stamp now = StampOf(f.path);
        // The loop runs to its end, so both stamps are renewed, and a change in either file has
        // both read below.
        if (!(now == f.stamp)) changed = true;
        f.stamp = now;
    }
    if (!changed) return breaks;
    // Counts rounds in which something changed, not files: two files saved between the same two
    // looks count once.
    ++savesRead_;
    for (File& f : files_) {
        const char* what =
            f.prefs ? "preferences parse after a save" : "save file parses after a save";
        if (!f.stamp.exists) {
            // Not written yet is fine (the settings save the preferences alone); gone is not.
            if (f.seen) breaks.push_back({frame, what, f.path + " is gone"});
            continue;
        }
        f.seen = true;
        const std::string problem = f.prefs ? platform::PreferenceStore::FileProblem(f.path)
                                            : DataManager::SaveFileProblem(f.path);
        if (!problem.empty()) breaks.push_back({frame, what, problem});
    }
    return breaks;
}

void InvariantChecker::Print(const std::vector<InvariantBreak>& breaks) {
    if (!report) return;
    for (const InvariantBreak& b : breaks)
        std::fprintf(report, "runway-duel: invariant broken at frame %ld: %s (%s)\n", b.frame,
                     b.invariant.c_str(), b.values.c_str());
    std::fflush(report);
}

bool InvariantChecker::AfterFrame(const engine::Scene& scene) {
    const InvariantFrame frame = ObserveInvariants(scene);
    ++frames_;
    lastFrame_ = frame.frame;
    std::vector<InvariantBreak> breaks = Check(frame);
    // Runs even when the values above already broke a rule, which keeps the stamps current and
    // prints both kinds together.
    std::vector<InvariantBreak> fileBreaks = CheckFiles(frame.frame);
    breaks.insert(breaks.end(), fileBreaks.begin(), fileBreaks.end());
    if (!breaks.empty() && !broken_) {
        broken_ = true;
        Print(breaks);
    }
    return !broken_;
}

bool InvariantChecker::AtExit() {
    if (!broken_) {
        // Catches a save written after the last frame, and reports it under that frame's number.
        const std::vector<InvariantBreak> breaks = CheckFiles(lastFrame_);
        if (!breaks.empty()) {
            broken_ = true;
            Print(breaks);
        }
    }
    if (report) {
        std::fprintf(report, "runway-duel: invariants %s over %ld frames, %d saves read\n",
                     broken_ ? "BROKEN" : "held", frames_, savesRead_);
        std::fflush(report);
    }
    return !broken_;
}

InvariantFrame ObserveInvariants(const engine::Scene& scene) {
    InvariantFrame f;
    f.frame = scene.FrameCount();
    // A manager that does not exist leaves its fields at their defaults; hasStore tells Check
    // whether the diamonds and the rank mean anything.
    if (const DataManager* data = DataManager::instance) {
        f.hasStore = true;
        f.diamonds = data->钻石;
        f.rank = data->排名;
    }
    if (const ClothManager* cloth = ClothManager::instance) f.unlockProgress = cloth->解锁进度;
    f.timeScale = scene.timeScale;
    f.muted = engine::SoundManager::Instance().IsMuted();
    if (const AdScreens* ads = AdScreens::Active()) f.fullScreenAd = ads->Busy();
    if (const PlayerManager* player = PlayerManager::instance) f.hitStop = player->InHitStop();
    return f;
}
