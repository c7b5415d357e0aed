#pragma once
#include <map>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

// A figure dressed by showing and hiding its pieces, as the contestants and the fitting
// room's mannequin are. The layout is fixed by the authoring: child 0 is the face (its
// own animator blinks), children 1 to 3 are not pieces, and every child from index 4 on
// is one outfit piece named by its item key.
class DressUpDoll : public engine::Component {
  public:
    // First child that is an outfit piece.
    static constexpr std::size_t kFirstPiece = 4;

    // Base top, base bottom and default eyebrows, shown while no piece covers them.
    engine::GameObject* 内衣 = nullptr;
    engine::GameObject* 内裤 = nullptr;
    engine::GameObject* 眉毛 = nullptr;
    // Item key -> piece object; filled on the first frame.
    std::map<std::string, engine::GameObject*> 服装;
    // The piece dressed last.
    engine::Ref<engine::GameObject> 上一次点击;

    // Hides every accessory: pieces whose name is exactly theme and "配饰".
    void DelectPeiShi();
    // Back to the base look: no piece, base layers shown.
    void ResetPlayer();
    void Blink();

    float BlinkTimeLeft() const { return time; }

  protected:
    void Start() override;
    // The blink timer.
    void Update() override;

    // The piece named `s`; a key without one is an authoring error and throws.
    engine::GameObject& Piece(const std::string& s) const;
    // Hides a base layer under a piece (`field` names it in the error when unset). Only
    // ResetPlayer shows it again.
    void Cover(engine::GameObject* base, const char* field);

  private:
    float time = 1;
};
