#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"

// The wardrobe: the unlockable outfit pieces and the player's progress toward them. The
// progress store loads and saves the persisted fields below.
class ClothManager : public engine::Component {
  public:
    static ClothManager* instance;

    // One picture per unlockable piece, named by its item key; the index is the piece.
    std::vector<const engine::Sprite*> 服装;
    // Per piece: 0 untouched, 1..99 in progress, 100 complete. Persisted.
    std::vector<float> 解锁进度;
    // The piece that the next win advances. Persisted.
    int 当前解锁服装序号 = 0;
    // Theme name -> true while it has a new piece not yet looked at. Persisted.
    std::map<std::string, bool> 红色;

  protected:
    void Awake() override;
    void OnDestroy() override;
};
