#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/InputEvent.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Graphic;
class Button;
class InputField;
class ScrollRect;
class DragHandler;

// The root of the user interface: lays out the canvas tree under its object, keeps the
// list of what to draw (back to front), and sends the pointer and keyboard to widgets.
// Later siblings draw over earlier ones and children over their parent; a tap goes to
// the topmost graphic under it that catches the pointer, and from there to the nearest
// button above it in the tree, if that button can be pressed. The keyboard and the
// gamepads move a focus over the buttons of the topmost screen (see FocusNavigator).
class UiRoot : public Component {
  public:
    UiRoot() : navigator_(*this) {}

    struct DrawItem {
        const Graphic* graphic;
        UiRect rect;     // canvas units, scale applied
        float alpha;     // product of the canvas groups above
        float rotation;  // degrees, clockwise, about the rect's centre
        bool interactable;
        bool clipped;  // drawn and hit only inside `clip` (a RectMask above it)
        UiRect clip;
    };

    static UiRoot* Main();

    // Popups spawn here; the root itself when none was set.
    GameObject* PopupLayer() const;
    void SetPopupLayer(GameObject* layer) { popupLayer_ = layer; }

    // Recomputes every rectangle and the draw list.
    void Layout();
    const std::vector<DrawItem>& DrawList() const { return drawList_; }

    void HandleEvent(const InputEvent& e);
    // A press and release at one point, as a finger would.
    void Tap(float x, float y);
    // The button a tap at (x, y) would press, or nullptr.
    Button* ButtonAt(float x, float y);
    // Centre of a button on screen now, for bots and keys that tap like a player.
    static UiPoint CenterOf(const Button& b);
    // Taps the centre of `b` if the tap would press that very button (shown, pressable,
    // not covered, not still animating in). True when it did.
    bool TapButton(Button& b);

    // Keys that no text field took: shortcuts bound by the game.
    using KeyListener = std::function<void(std::int32_t key)>;
    void AddKeyListener(KeyListener fn) { keyListeners_.push_back(std::move(fn)); }
    InputField* Focused() const { return focused_.Get(); }
    // The keyboard's and the gamepads' focus over the buttons.
    FocusNavigator& Navigator() { return navigator_; }
    // Called on every button tap before its listeners (the game plays a click).
    std::function<void()> onButtonTap;
    // Called when the window goes to the background (the game pauses a match).
    std::function<void()> onFocusLost;
    // Called with each event handed in from outside the UI, before it is handled: not
    // with the taps that keys or listeners make while an event is being handled.
    std::function<void(const InputEvent&)> onEvent;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    friend class FocusNavigator;
    struct Hit {
        const Graphic* graphic = nullptr;
        Button* button = nullptr;
        InputField* field = nullptr;
        bool interactable = false;
    };
    // Against the current layout: the caller has laid out since the scene last changed.
    Hit HitTestAsLaidOut(float x, float y) const;
    Button* ButtonAsLaidOut(float x, float y) const;
    void Visit(GameObject& obj, const UiRect& parentLocal, float sx, float sy, float ox, float oy,
               float alpha, float rotation, bool interactable, bool raycasts, const UiRect* clip);
    void Focus(InputField* field);
    // The scrolling list `from` is in, if any.
    static ScrollRect* ListAbove(const GameObject* from, const GameObject& root);
    // A key for the shortcuts the game bound.
    void TellKeyListeners(std::int32_t key);

    std::vector<DrawItem> drawList_;
    std::vector<bool> raycastable_;
    std::vector<KeyListener> keyListeners_;
    GameObject* popupLayer_ = nullptr;
    void Hover(float x, float y);  // as laid out
    Ref<Button> pressed_;          // between press and release, which may be frames apart
    Ref<Button> hovered_;
    Ref<InputField> focused_;
    // A press on a scrolling list: past a few units of motion it becomes a drag.
    Ref<ScrollRect> dragList_;
    float dragStartY_ = 0, dragLastY_ = 0;
    bool dragging_ = false;
    // A press on something that turns or moves under the finger.
    Ref<DragHandler> dragHandler_;
    float handlerLastX_ = 0, handlerLastY_ = 0;
    int handling_ = 0;  // events being handled, the outermost first
    FocusNavigator navigator_;
    bool tapping_ = false;  // the pointer events of Tap, which are no mouse's
};

}  // namespace engine
