#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// What the game's invariants look at after one frame.
struct InvariantFrame {
    long frame = 0;
    bool hasStore = false;  // the progress store is up: diamonds and rank are read
    float diamonds = 0;
    int rank = 0;
    std::vector<float> unlockProgress;  // per piece
    float timeScale = 1;
    bool muted = false;
    // A full-screen ad is on screen, or its end has not been delivered yet.
    bool fullScreenAd = false;
    // The showdown's hit-stop holds the time scale.
    bool hitStop = false;
};

// One invariant that did not hold: on which frame, which one, and the values it saw.
struct InvariantBreak {
    long frame = 0;
    std::string invariant;
    std::string values;
};

// Holds the running game to what must be true on every frame (--check-invariants):
// - every piece's unlock progress is within 0..100;
// - the diamonds are never negative;
// - the time scale is 1 and the sounds are unmuted whenever no full-screen ad and no
//   hit-stop is up (those two are the only things that may stop or slow the clock or
//   silence the game; the player's pause holds the scene without either);
// - the rank never gets worse: it is a place on the leaderboard, 1 at the top, and the
//   only thing that moves it is a claimed win, which adds trophies and moves the player
//   up (the number shrinks); trophies never go back, so neither does the place: the
//   number never grows;
// - after every save both files of the profile parse as the next start would read them
//   (a file changed on disk since the last frame counts as saved).
// The first frame that breaks one is printed with every invariant it breaks; the app then
// ends the run and exits with status 1.
class InvariantChecker {
  public:
    InvariantChecker(std::string prefsPath, std::string savePath);

    // Where the breaks and the summary go; nullptr: nowhere.
    std::FILE* report = stderr;

    // The running scene's frame that just ended, then its files. False once any
    // invariant broke (and from then on).
    bool AfterFrame(const engine::Scene& scene);
    // After the exit's save: the files once more, and the summary line. False when an
    // invariant broke during the run or now.
    bool AtExit();

    // The invariants of one frame (the files aside).
    std::vector<InvariantBreak> Check(const InvariantFrame& frame);
    // Both files, when either changed since the last look: each must parse, and one seen
    // before must still be there.
    std::vector<InvariantBreak> CheckFiles(long frame);

    bool Broken() const { return broken_; }
    long Frames() const { return frames_; }
    int SavesRead() const { return savesRead_; }

  private:
    // What tells a file rewritten in place (the saves rename a new file over the old).
    struct Stamp {
        bool exists = false;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct File {
        std::string path;
        bool prefs = false;  // the preferences; otherwise the save file
        Stamp stamp;
        bool seen = false;
    };
    static Stamp StampOf(const std::string& path);
    void Print(const std::vector<InvariantBreak>& breaks);

    std::vector<File> files_;
    std::optional<int> bestRank_;
    long frames_ = 0;
    long lastFrame_ = 0;
    int savesRead_ = 0;
    bool broken_ = false;
};

// The invariants' view of the running scene.
InvariantFrame ObserveInvariants(const engine::Scene& scene);
