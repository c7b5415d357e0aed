#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Tween.hpp"

namespace engine {

class CanvasGroup;

// A screen layer that stays in the scene and is shown and hidden with an animation:
// a quick fade and grow in, a fade and shrink out, then the object switches off.
// Animations run on real time so a paused game (time scale 0) still shows them.
class View : public Component {
  public:
    float showSeconds = 0.22f;
    float hideSeconds = 0.16f;

    void Show();
    void Hide();
    // Shown or being shown; false while hiding.
    bool IsShown() const;
    bool IsAnimating() const;

  protected:
    void Awake() override;
    virtual void OnHidden();  // after the hide animation: switch off

    CanvasGroup& Group();

  private:
    void Animate(float from, float to, float seconds, bool hiding);
    TweenHandle anim_;
    bool hiding_ = false;
};

// A view spawned by name from a template (see PopupRegistry); closing destroys it.
class Popup final : public View {
  public:
    std::string popupName;
    void Close() { Hide(); }

  protected:
    void OnHidden() override;
};

}  // namespace engine
