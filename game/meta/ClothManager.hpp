#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/CachedFind.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Singleton.hpp"

class SpecialOffer;
class Victory;

// The wardrobe: the unlockable outfit pieces and the player's progress toward them. Each
// win advances one piece by 34 points on the victory popup; a piece that reaches 100
// opens the new-piece popup. The wheel and the special offer grant untouched pieces. The
// progress store loads and saves the persisted fields below.
class ClothManager : public engine::Singleton<ClothManager> {
  public:
    // One picture per unlockable piece, named by its item key; the index is the piece.
    std::vector<const engine::Sprite*> 服装;
    // Per piece, the backdrop behind it on the victory popup.
    std::vector<const engine::Sprite*> 黑色背景;
    // Per piece: 0 untouched, 1..99 in progress, 100 complete. Persisted.
    std::vector<float> 解锁进度;
    // The piece that the next win advances. Persisted.
    int 当前解锁服装序号 = 0;
    // Per piece, the price in diamonds; 0 means none was authored (read as 1500).
    std::vector<float> 解锁金钱;
    // Theme name -> true while it has a new piece not yet looked at. Persisted.
    std::map<std::string, bool> 红色;

    static constexpr float kDefaultPrice = 1500;
    static constexpr float kComplete = 100;
    // Points one win adds, one per step.
    static constexpr int kStepsPerWin = 34;
    static constexpr float kFirstWait = 1.0f;
    static constexpr float kStepWait = 0.02f;

    // The victory popup opened: pick the piece in progress, show it, animate the advance.
    void GetCloth();
    // Moves the index off a complete piece. False when every piece is complete (the index
    // is then left alone and the next advance adds nothing).
    bool RandomCloth();
    engine::Sequence 升级();
    // Grants one random untouched piece; false when there is none (nothing is granted).
    bool rewardCloth();
    // Grants piece `r` whatever its progress.
    void rewardCloth(int r);
    // Shows a random untouched piece on the special offer; false when there is none (the
    // offer is left as it is). The first form fills the offer found in the scene.
    bool OfferCloth();
    bool OfferCloth(SpecialOffer& offer);
    // Some piece is still untouched: the wheel and the offer have something to give.
    bool HasUntouched() const;
    // The completed piece was let go: it becomes untouched and a new piece is drawn.
    void ResetCloth();
    // The piece on the victory popup was taken or let go: the popup moves on to the piece
    // the next win advances. Nothing without a victory popup.
    void ShowNext();
    // The game ends while the new-piece popup waits for a choice: the complete piece, not
    // taken, is kept one point short of complete, so the next win completes it again and
    // offers it once more instead of it being complete and never offered.
    void KeepUndecided();
    // The picture of the piece named `s`, or nullptr.
    const engine::Sprite* returnCloth(const std::string& s) const;

    // Puts a piece into the unlocked lists: its theme once into 主题框, its key into 部件,
    // and the theme's new-piece marker.
    void Record(const std::string& itemKey);
    // The price of piece `index`, 1500 when none was authored.
    float PriceOf(int index) const;
    // Progress as read from the save file: padded with 0 to one value per piece, values
    // outside 0..100 (a tampered file) clamped into that range.
    void SetProgress(std::vector<float> progress);

  private:
    // The pieces whose progress is exactly 0, and a uniform draw among them.
    std::vector<int> Untouched() const;
    std::optional<int> DrawUntouched() const;
    static bool NothingToOffer();
    bool IsComplete(int index) const;
    // The shown victory popup; the advance asks for it at each of its steps.
    Victory& FindVictory();
    // The piece in progress on `victory`: picture, backdrop, bar.
    void ShowOn(Victory& victory);
    engine::CachedFind<Victory> victories_;
    // The index that was in progress when the current advance began.
    int a = 0;
    bool advancing_ = true;
};
