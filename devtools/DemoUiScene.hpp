#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Scene;
class Button;
class ProgressBar;
class Text;
class GameObject;
class Animator;
class View;
}  // namespace engine

struct GameSceneSettings;

// The UI test card behind --demo-ui: every widget, a view, two popups opened by name,
// the runway with two dressed figures and one label per language, so the framework and
// the renderer can be checked at a glance and by tests. This component animates it.
class DemoUiScene : public engine::Component {
  public:
    // Names the card registers its popups under.
    static constexpr const char* kRewardPopup = "DemoReward";
    static constexpr const char* kTipPopup = "DemoTip";

    // Builds the card into `scene` and hooks it to the settings' display.
    static bool Build(engine::Scene& scene, const GameSceneSettings& settings);

    engine::Ref<engine::View> hud;
    engine::Ref<engine::Button> heldButton;  // shown in its pressed look
    engine::Ref<engine::ProgressBar> bar;
    engine::Ref<engine::Text> percent;
    engine::Ref<engine::GameObject> wheel;
    engine::Ref<engine::Animator> faces[2];

  protected:
    void Start() override;
    void Update() override;

  private:
    float blinkClock_ = 0;
};

// The --demo-ui scene: the card in place of the game.
bool BuildDemoUiScene(engine::Scene& scene, const GameSceneSettings& settings);
