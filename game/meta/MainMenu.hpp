#pragma once
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class Text;
}

// The main menu: the level the next match plays, the diamonds, the special-offer
// counter, the new-piece marker on the fitting-room entry, and the play control.
class MainMenu final : public engine::Component {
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
    // The wheel control: opens the lucky wheel popup.
    void Spin();
    // The wheel's prize `s` flies from `gg` to the wardrobe's marker (`b`, an outfit
    // piece) or to the diamonds, and is paid when it lands.
    void getSpin(const engine::Sprite* s, engine::GameObject* gg, bool b);

    // A wheel prize is still flying or counting up.
    bool PrizeOnItsWay() const { return pendingDiamonds_ > 0 || pendingCloths_ > 0; }
    // Pays at once what a wheel prize still has to pay and saves it (leaving the menu,
    // the game's exit).
    void PayPendingPrizes();

    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kCountStep = 10.0f;
    // The flying prize picture's box, before its scale of 2.
    static constexpr float kPrizeSize = 90.0f;

  protected:
    void Start() override;
    // Back from a match: the labels follow what the match changed.
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Sequence addSpin(float reward);
    engine::Sequence addCloth();
    void PayCloth();
    // Flies a copy of `o` from `from` to `to` (canvas points) and drops it on landing.
    void Fly(engine::GameObject& o, engine::UiPoint from, engine::UiPoint to);
    bool loaded_ = false;
    // What the wheel's prize still has to pay.
    float pendingDiamonds_ = 0;
    int pendingCloths_ = 0;
};
