/*
 * Flattens a tree of game objects into a draw list on a fixed-size canvas and routes pointer, key
 * and pad events to what that list holds. Layout walks the tree parents first, handing scale, fade
 * and clipping down; hit tests read the same list backwards, so the last entry wins. Rectangles
 * are only as fresh as the last Layout, so the AsLaidOut methods count on their caller having run
 * it. HandleEvent ties it together, keeping the pressed, hovered, focused and dragged objects from
 * one event to the next.
 */
#include "engine/ui/UiRoot.hpp"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/render/CanvasFit.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DragHandler.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine {

namespace {
// The first root to wake while this is empty takes it; later roots leave it alone.
Ref<UiRoot> g_main;

// Motion a press may make before it turns into a drag of the list under it.
constexpr float kDragSlop = 24;

// The nearest active handler at or above the graphic wins. A disabled one is passed over and the
// climb goes on, up to and including the root.
DragHandler* HandlerAbove(const Graphic* graphic, const GameObject& root) {
    for (GameObject* o = graphic ? &graphic->gameObject() : nullptr; o; o = o->Parent()) {
        if (auto* handler = o->GetComponent<DragHandler>();
            handler && handler->IsActiveAndEnabled())
            return handler;
        if (o == &root) break;
    }
    return nullptr;
}
}  // namespace

// With nested lists the inner one is found first. The stop at `root` comes after its components
// are checked, so a list on the root itself still counts.
ScrollRect* UiRoot::ListAbove(const GameObject* from, const GameObject& root) {
    for (const GameObject* o = from; o; o = o->Parent()) {
        if (auto* list = o->GetComponent<ScrollRect>(); list && list->IsActiveAndEnabled())
            return list;
        if (o == &root) break;
    }
    return nullptr;
}

UiRoot* UiRoot::Main() {
    return g_main.Get();
}

void UiRoot::Awake() {
    if (!g_main) g_main = Ref<UiRoot>(this);
    // CenterOf climbs until it meets a RectTransform; having one on the root gives that climb an
    // end.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void UiRoot::Update() {
    navigator_.Update(scene().UnscaledDeltaTime());
}

void UiRoot::OnDestroy() {
    // Another root going away must not clear the main one.
    if (g_main.Get() == this) g_main.Reset();
}

GameObject* UiRoot::PopupLayer() const {
    return popupLayer_ ? popupLayer_ : &gameObject();
}

// `drawList_` and `raycastable_` run in parallel: each push to one is matched by a push to the
// other, and hit tests share one index between them.
void UiRoot::Layout() {
    drawList_.clear();
    raycastable_.clear();
    UiRect canvas{0, 0, CanvasFit::kCanvasWidth, CanvasFit::kCanvasHeight};
    // The root fills the canvas whatever its own rectangle says.
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt) rt->canvasRect_ = rt->unscaledRect_ = canvas;
    GameObject& root = gameObject();
    // An inactive root leaves both lists empty, so nothing can be hit.
    if (!root.ActiveInHierarchy()) return;
    float alpha = 1;
    bool interactable = true, raycasts = true;
    if (auto* g = root.GetComponent<CanvasGroup>()) {
        alpha = g->alpha;
        interactable = g->interactable;
        raycasts = g->blocksRaycasts;
    }
    for (const auto& c : root.Components())
        if (auto* gr = Component::Cast<Graphic>(c.get()); gr && gr->IsActiveAndEnabled()) {
            drawList_.push_back({gr, canvas, alpha, 0, interactable, false, {}});
            raycastable_.push_back(raycasts && gr->raycastTarget);
        }
    // Children start at scale 1, offset 0 and no turn: the root's own transform is not applied.
    for (GameObject* child : root.Children())
        Visit(*child, canvas, 1, 1, 0, 0, alpha, 0, interactable, raycasts, nullptr);
}

// `parent` is in an unscaled frame, and canvas = o + s * p maps it to the canvas. Alpha, flags and
// `clip` are passed by value, so what an object changes reaches its own subtree but not its
// siblings.
void UiRoot::Visit(GameObject& obj, const UiRect& parent, float sx, float sy, float ox, float oy,
                   float alpha, float rotation, bool interactable, bool raycasts,
                   const UiRect* clip) {
    // This skips the whole subtree, whose RectTransforms keep the rectangles of an earlier layout.
    if (!obj.ActiveSelf()) return;
    // Arranging comes before any rectangle here or below is worked out, so what it changes counts
    // in this same layout.
    if (auto* stack = obj.GetComponent<VerticalStack>(); stack && stack->Enabled())
        stack->Arrange();
    // Place this object in its parent's (unscaled) frame.
    UiRect local = parent;
    float px = parent.CenterX(), py = parent.CenterY();
    auto* rt = obj.GetComponent<RectTransform>();
    const Transform& t = obj.transform;
    if (rt) {
        // `size` is added to the span between the anchors. For a parent at x 100, 400 wide:
        // anchors 0.5 and 0.5, size 80, pivot 0.5 and position 10 give px 310 and a left edge of
        // 270; anchors 0 and 1 with size -20 and position 0 give a width of 380 starting at 110.
        float ax0 = parent.x + rt->anchorMin.x * parent.w,
              ax1 = parent.x + rt->anchorMax.x * parent.w;
        float ay0 = parent.y + rt->anchorMin.y * parent.h,
              ay1 = parent.y + rt->anchorMax.y * parent.h;
        float w = (ax1 - ax0) + rt->size.x, h = (ay1 - ay0) + rt->size.y;
        px = ax0 + (ax1 - ax0) * rt->pivot.x + t.localPosition.x;
        py = ay0 + (ay1 - ay0) * rt->pivot.y + t.localPosition.y;
        local = {px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
    } else {
        // Without a RectTransform the object borrows its parent's rectangle, shifted, and scales
        // about that rectangle's centre.
        local.x += t.localPosition.x;
        local.y += t.localPosition.y;
        px += t.localPosition.x;
        py += t.localPosition.y;
    }
    // Own scale about the pivot, then the parents' mapping to the canvas.
    float kx = t.localScale.x, ky = t.localScale.y;
    float nsx = sx * kx, nsy = sy * ky;
    // The offset is chosen so that the pivot stays put. With sx 1, ox 0, px 100 and kx 0.5, nox is
    // 50 and the pivot still lands on 50 + 0.5 * 100 = 100.
    float nox = ox + sx * px * (1 - kx), noy = oy + sy * py * (1 - ky);
    UiRect onCanvas{nox + nsx * local.x, noy + nsy * local.y, nsx * local.w, nsy * local.h};
    if (rt) {
        rt->canvasRect_ = onCanvas;
        // Leaves out this object's own scale but keeps its ancestors', so scaling the object
        // itself does not change this rectangle.
        rt->unscaledRect_ = {ox + sx * local.x, oy + sy * local.y, sx * local.w, sy * local.h};
    }
    // Engine z is counter-clockwise. Most of the tree is unturned, and that needs no
    // trigonometry.
    const bool turned = !(t.localRotation == Quat::Identity());
    // Only the angle is handed down. Rectangles and child positions stay upright, and hit tests
    // use those upright rectangles.
    float spin = rotation - (turned ? t.LocalEulerAngles().z : 0.0f);

    // Groups are read before the graphics below, so a group also affects graphics on its own
    // object, whatever the component order. Nested fades multiply: 0.5 inside 0.5 gives 0.25. A
    // flag switched off above cannot be switched on again here.
    for (const auto& c : obj.Components()) {
        if (auto* g = Component::Cast<CanvasGroup>(c.get()); g && g->IsActiveAndEnabled()) {
            alpha *= g->alpha;
            interactable = interactable && g->interactable;
            raycasts = raycasts && g->blocksRaycasts;
        }
    }
    for (const auto& c : obj.Components())
        if (auto* gr = Component::Cast<Graphic>(c.get()); gr && gr->IsActiveAndEnabled()) {
            // The clip is copied because the pointer leads to a local of an ancestor's Visit call,
            // which is gone by the time the list is read.
            drawList_.push_back({gr, onCanvas, alpha, spin, interactable, clip != nullptr,
                                 clip ? *clip : UiRect{}});
            raycastable_.push_back(raycasts && gr->raycastTarget);
        }
    UiRect inner;
    // A mask clips the children but not the graphics on its own object, which were pushed above
    // with the outer clip.
    if (auto* mask = obj.GetComponent<RectMask>(); mask && mask->Enabled()) {
        inner = onCanvas;
        if (clip) {
            // Nested masks intersect: 0 to 100 inside a clip of 60 to 200 leaves x 60, width 40.
            // Masks that do not meet give a width of 0, never a negative one.
            float x0 = std::max(inner.x, clip->x), y0 = std::max(inner.y, clip->y);
            float x1 = std::min(inner.x + inner.w, clip->x + clip->w);
            float y1 = std::min(inner.y + inner.h, clip->y + clip->h);
            inner = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clip = &inner;
    }
    // Children get `local`, not `onCanvas`: the scale already travels in nsx and nsy and would
    // otherwise count twice.
    for (GameObject* child : obj.Children())
        Visit(*child, local, nsx, nsy, nox, noy, alpha, spin, interactable, raycasts, clip);
}

UiRoot::Hit UiRoot::HitTestAsLaidOut(float x, float y) const {
    Hit hit;
    // The test comes before the decrement, so the unsigned index is fine with an empty list too.
    for (std::size_t i = drawList_.size(); i-- > 0;) {
        const DrawItem& item = drawList_[i];
        if (!raycastable_[i] || !item.rect.Contains(x, y)) continue;
        if (item.clipped && !item.clip.Contains(x, y)) continue;
        hit.graphic = item.graphic;
        hit.interactable = item.interactable;
        // Climbs from the graphic to its owner, so a hit on a label inside a button finds the
        // button. On one object a field goes before a button.
        for (GameObject* o = &item.graphic->gameObject(); o; o = o->Parent()) {
            if (auto* f = o->GetComponent<InputField>(); f && f->IsActiveAndEnabled()) {
                hit.field = f;
                break;
            }
            if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) {
                hit.button = b;
                break;
            }
            if (o == &gameObject()) break;
        }
        return hit;  // the topmost catcher takes the pointer, pressable or not
    }
    return hit;
}

// Both the button's own flag and that of the groups above it must allow the press.
Button* UiRoot::ButtonAsLaidOut(float x, float y) const {
    Hit hit = HitTestAsLaidOut(x, y);
    return hit.button && hit.button->interactable && hit.interactable ? hit.button : nullptr;
}

Button* UiRoot::ButtonAt(float x, float y) {
    Layout();
    return ButtonAsLaidOut(x, y);
}

UiPoint UiRoot::CenterOf(const Button& b) {
    // Rectangles are only as fresh as the last layout; a panel just switched on has none.
    if (UiRoot* root = Main()) root->Layout();
    // A button without a RectTransform uses the nearest one above it.
    for (const GameObject* o = &b.gameObject(); o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>())
            return {rt->CanvasRect().CenterX(), rt->CanvasRect().CenterY()};
    return {};
}

// Returns false when the button is inactive, cannot be pressed or has something else catching the
// pointer at its centre.
bool UiRoot::TapButton(Button& b) {
    if (!b.IsActiveAndEnabled()) return false;
    const UiPoint at = CenterOf(b);  // lays out the main root
    Button* there = Main() == this ? ButtonAsLaidOut(at.x, at.y) : ButtonAt(at.x, at.y);
    if (there != &b) return false;
    Tap(at.x, at.y);
    return true;
}

void UiRoot::Focus(InputField* field) {
    InputField* current = focused_.Get();
    if (current == field) return;
    // The new focus is stored before the old field ends its edit, so code run by EndEdit that asks
    // for the same focus returns at once.
    focused_ = Ref<InputField>(field);
    if (current) current->EndEdit();
    if (field) field->focused_ = true;
}

void UiRoot::Tap(float x, float y) {
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.x = x;
    down.y = y;
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    // The old value is put back rather than false, so a tap made during another tap does not end
    // the outer one's state. While it is set, the keys' ring is not hidden.
    const bool was = tapping_;
    tapping_ = true;
    HandleEvent(down);
    HandleEvent(up);
    tapping_ = was;
}

void UiRoot::TellKeyListeners(std::int32_t key) {
    // Works on a copy, so a listener may add or remove listeners while the loop runs.
    auto listeners = keyListeners_;
    for (auto& fn : listeners) Scene::Guard(Name(), "key", [&] { fn(key); });
}

void UiRoot::Hover(float x, float y) {
    Button* now = ButtonAsLaidOut(x, y);
    if (Button* old = hovered_.Get(); old && old != now) old->hovered_ = false;
    hovered_.Reset();
    if (!now) return;
    now->hovered_ = true;
    hovered_ = Ref<Button>(now);
}

void UiRoot::HandleEvent(const InputEvent& e) {
    // Only the outermost event is reported; those sent from inside a handler, such as a Tap, are
    // not.
    if (handling_ == 0 && onEvent) onEvent(e);
    ++handling_;
    // The destructor lowers the depth however the function is left.
    struct Handled {
        int& depth;
        ~Handled() { --depth; }
    } handled{handling_};
    // A focused field that was destroyed or hidden lets go of the keyboard.
    if (focused_ && !focused_->IsActiveAndEnabled()) focused_.Reset();
    // One layout serves the whole event: hovering changes no rectangle.
    if (e.type == InputEvent::Type::PointerMove || e.type == InputEvent::Type::PointerDown ||
        e.type == InputEvent::Type::PointerUp) {
        Layout();
        Hover(e.x, e.y);
        // The mouse or a finger is in use: the keys' ring gets out of the way.
        if (!tapping_ && e.type != InputEvent::Type::PointerUp) navigator_.Hide();
    }
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            Hit hit = HitTestAsLaidOut(e.x, e.y);
            if (hit.field && hit.interactable) {
                Focus(hit.field);
            } else {
                Focus(nullptr);
            }
            // A second press without a release in between must not leave the first button looking
            // held.
            if (Button* old = pressed_.Get()) old->pressed_ = false;
            pressed_.Reset();
            const GameObject* under = hit.graphic ? &hit.graphic->gameObject() : nullptr;
            dragList_ = Ref<ScrollRect>(ListAbove(under, gameObject()));
            dragStartY_ = dragLastY_ = e.y;
            dragging_ = false;
            dragHandler_ = Ref<DragHandler>(HandlerAbove(hit.graphic, gameObject()));
            handlerLastX_ = e.x;
            handlerLastY_ = e.y;
            if (hit.button && hit.button->interactable && hit.interactable) {
                pressed_ = Ref<Button>(hit.button);
                hit.button->pressed_ = true;
            }
            break;
        }
        case InputEvent::Type::PointerMove: {
            if (DragHandler* handler = dragHandler_.Get(); handler && e.pressed) {
                // The handler gets the motion since the last event, with no slop to overcome, even
                // when a list is being dragged as well.
                const float dx = e.x - handlerLastX_, dy = e.y - handlerLastY_;
                handlerLastX_ = e.x;
                handlerLastY_ = e.y;
                Scene::Guard(Name(), "drag", [&] { handler->OnDrag(dx, dy); });
            }
            if (!e.pressed || !dragList_) break;
            // Moves from 500 to 520 and then 530: 20 is within the slop, 30 is not, so scrolling
            // starts there. `dragLastY_` followed along, so the first scroll is 10, not 30, and
            // the list does not jump.
            if (!dragging_ && std::abs(e.y - dragStartY_) > kDragSlop) {
                // A drag, not a tap: the row button under the finger stays unpressed.
                dragging_ = true;
                if (Button* held = pressed_.Get()) held->pressed_ = false;
                pressed_.Reset();
            }
            if (dragging_) dragList_->ScrollBy(e.y - dragLastY_);
            dragLastY_ = e.y;
            break;
        }
        case InputEvent::Type::Wheel: {
            // Wheel events skip the layout above, so they need their own before the hit test.
            Layout();
            navigator_.Hide();
            const Graphic* under = HitTestAsLaidOut(e.x, e.y).graphic;
            if (ScrollRect* list = ListAbove(under ? &under->gameObject() : nullptr, gameObject()))
                list->ScrollBy(e.wheel * list->wheelStep);
            break;
        }
        case InputEvent::Type::PointerUp: {
            dragList_.Reset();
            dragHandler_.Reset();
            dragging_ = false;
            // The press state is read and cleared before Click runs, so events sent by the click's
            // code start clean.
            Button* was = pressed_.Get();
            pressed_.Reset();
            if (!was) break;
            was->pressed_ = false;
            // The release must land on the button that was pressed, and it must still be
            // pressable; sliding off cancels the tap.
            if (ButtonAsLaidOut(e.x, e.y) == was) {
                if (onButtonTap) Scene::Guard(Name(), "tap sound", onButtonTap);
                was->Click();
            }
            break;
        }
        case InputEvent::Type::FocusLost:
            if (onFocusLost) Scene::Guard(Name(), "focus lost", onFocusLost);
            break;
        case InputEvent::Type::TextInput:
            if (focused_) focused_->TypeText(e.text);
            break;
        case InputEvent::Type::KeyDown:
            // While a field has focus, it keeps every key from the navigator and the key
            // listeners.
            if (focused_) {
                if (e.key == SDLK_BACKSPACE) focused_->Backspace();
                if (e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER || e.key == SDLK_ESCAPE) {
                    InputField* f = focused_.Get();
                    // Focus is let go before EndEdit, so code run by it may focus another field
                    // without that being undone here.
                    focused_.Reset();
                    f->EndEdit();
                }
                break;
            }
            // The navigator has first call on a key. Listeners get what it leaves, without
            // auto-repeats.
            if (navigator_.HandleKey(e)) break;
            if (!e.repeat) TellKeyListeners(e.key);
            break;
        case InputEvent::Type::PadButtonDown:
        case InputEvent::Type::PadButtonUp:
        case InputEvent::Type::PadAxis:
        case InputEvent::Type::PadAdded:
        case InputEvent::Type::PadRemoved:
            // A nonzero result is passed on as a key, so pads reach the same listeners as the
            // keyboard.
            if (std::int32_t key = navigator_.HandlePad(e)) TellKeyListeners(key);
            break;
        default:
            break;
    }
}

}  // namespace engine
