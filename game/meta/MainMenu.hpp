#pragma once
#include "engine/core/Scene.hpp"

namespace engine {
class Text;
}

// The main menu: the level the next match plays, the diamonds, the special-offer
// counter, the new-piece marker on the fitting-room entry, and the play control.
class MainMenu : public engine::Component {
  public:
    engine::Text* level = nullptr;
    engine::Text* 钻石 = nullptr;
    engine::Template spinVFX;
    int specialCount = 0;
    engine::Transform* shellP = nullptr;
    engine::Transform* moneyP = nullptr;
    engine::GameObject* green = nullptr;
    engine::GameObject* vonuSDK = nullptr;

    void Init();
    void StartGame();
    void greenfresh();
    // Shows the cross-promotion panel's object.
    void ShowVonu();

  protected:
    void Start() override;
    // Back from a match: the labels follow what the match changed.
    void OnEnable() override;

  private:
    bool loaded_ = false;
};
