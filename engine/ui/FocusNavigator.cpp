/*
 * Moves a focus between the buttons of the topmost screen by keyboard and gamepad, and turns
 * confirm presses into taps on the focused button. Key, pad button and left stick events lead to a
 * move, which gathers the reachable buttons, works out which one has the focus and picks a
 * neighbour. The focus is not kept as one pointer: each screen remembers its chosen button, and
 * the answer is worked out anew from what is on screen now. The shown_ flag decides whether a
 * press moves the focus or merely reveals it. The right stick is only stored on events and applied
 * as a drag by the per-frame update.
 */
#include "engine/ui/FocusNavigator.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/CanvasFit.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/DragHandler.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiRoot.hpp"

namespace engine {

namespace {

// A stick moves the focus once per push past this, and again only after it has come
// back inside the inner mark.
constexpr float kStickPush = 0.5f;
constexpr float kStickRest = 0.3f;
// Drift of a stick at rest.
constexpr float kStickDeadZone = 0.25f;
// A button covering this much of the canvas or more is a backdrop.
constexpr float kBackdropShare = 0.75f;

// Rectangle of the nearest RectTransform, looking from the button's own object upwards; nullptr if
// there is none. The pointer leads into that transform, so its values follow later layouts.
const UiRect* RectOf(const Button& b) {
    for (const GameObject* o = &b.gameObject(); o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return &rt->CanvasRect();
    return nullptr;
}

// Parents come before children. A switched-off object hides everything under it, while a disabled
// button is merely left out and its children are still searched.
void Collect(GameObject& obj, std::vector<Button*>& out) {
    if (!obj.ActiveSelf()) return;
    if (auto* b = obj.GetComponent<Button>(); b && b->Enabled() && b->interactable)
        out.push_back(b);
    for (GameObject* child : obj.Children()) Collect(*child, out);
}

// Depth first, an object before its children; a disabled handler does not end the search below it.
DragHandler* FirstHandler(GameObject& obj) {
    if (!obj.ActiveSelf()) return nullptr;
    if (auto* h = obj.GetComponent<DragHandler>(); h && h->Enabled()) return h;
    for (GameObject* child : obj.Children())
        if (DragHandler* h = FirstHandler(*child)) return h;
    return nullptr;
}

// Edges that only touch do not count: 0 to 10 and 10 to 20 do not overlap.
bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

// Stretches the range outside the dead zone back to 0 to 1, so movement starts from zero instead
// of jumping: 0.25 gives 0, 0.625 gives 0.5 and 1 gives 1. The sign is kept.
float Dead(float v) {
    const float m = std::abs(v);
    if (m <= kStickDeadZone) return 0;
    return std::copysign((m - kStickDeadZone) / (1 - kStickDeadZone), v);
}

}  // namespace

// Sets scope to the object of the topmost DialogKeys, or to the UI root when there is none. Focus,
// memory and stick drags are all confined to that object.
DialogKeys* FocusNavigator::Screen(GameObject*& scope) const {
    DialogKeys* keys = DialogKeys::Topmost(root_.gameObject());
    scope = keys ? &keys->gameObject() : &root_.gameObject();
    return keys;
}

// A screen has at most one entry, because Go adds one only when this finds none.
FocusNavigator::Chosen* FocusNavigator::ChosenOn(const GameObject* screen) {
    for (Chosen& c : chosen_)
        if (c.screen == screen) return &c;
    return nullptr;
}

// Lists the buttons the focus can reach, in reading order. Reads the rectangles of the last
// layout, so callers that need fresh positions run Layout first.
std::vector<FocusNavigator::Spot> FocusNavigator::Spots() const {
    GameObject* scope = nullptr;
    Screen(scope);
    std::vector<Button*> buttons;
    Collect(*scope, buttons);
    std::vector<Spot> spots;
    for (Button* b : buttons) {
        const UiRect* rect = RectOf(*b);
        if (!rect || rect->w <= 0 || rect->h <= 0) continue;
        // A tap-anywhere backdrop is no control to ring: it doubles one that is.
        if (rect->w * rect->h >=
            kBackdropShare * CanvasFit::kCanvasWidth * CanvasFit::kCanvasHeight)
            continue;
        const float cx = rect->CenterX(), cy = rect->CenterY();
        ScrollRect* list = UiRoot::ListAbove(&b->gameObject(), root_.gameObject());
        // The button must be the one found at its own centre; one covered by something else there
        // is left out.
        bool focusable = root_.ButtonAsLaidOut(cx, cy) == b;
        if (!focusable && list) {
            // A row scrolled out of sight comes back into view when the focus reaches it.
            const auto* view = list->gameObject().GetComponent<RectTransform>();
            // Only a button whose centre lies outside the list's view gets this exception. One
            // inside the view that failed the test above is covered, and scrolling would not
            // uncover it.
            focusable = view && !view->CanvasRect().Contains(cx, cy);
        }
        if (focusable) spots.push_back({b, *rect, list});
    }
    // Reading order: rows from the top (a row is what lies level with its first button's
    // middle), each in the reading direction.
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) {
        return a.rect.CenterY() < b.rect.CenterY();
    });
    // Rows are measured against their first button, so they cannot creep downwards. If that one
    // spans 100 to 140, a button with its middle at 138 joins the row and one at 145 starts the
    // next.
    for (std::size_t row = 0; row < spots.size();) {
        const UiRect& first = spots[row].rect;
        std::size_t end = row + 1;
        while (end < spots.size() && spots[end].rect.CenterY() <= first.y + first.h) ++end;
        std::stable_sort(spots.begin() + static_cast<std::ptrdiff_t>(row),
                         spots.begin() + static_cast<std::ptrdiff_t>(end),
                         [rtl = rightToLeft](const Spot& a, const Spot& b) {
                             return rtl ? a.rect.CenterX() > b.rect.CenterX()
                                        : a.rect.CenterX() < b.rect.CenterX();
                         });
        row = end;
    }
    return spots;
}

// Picks the remembered button of this screen, then the dialog's first focus, then its primary one,
// then the first in reading order. The result points into spots and lasts only as long as that
// vector; nullptr means it is empty.
const FocusNavigator::Spot* FocusNavigator::Resolve(const std::vector<Spot>& spots) const {
    auto find = [&spots](const Button* b) -> const Spot* {
        if (!b) return nullptr;
        for (const Spot& s : spots)
            if (s.button == b) return &s;
        return nullptr;
    };
    GameObject* scope = nullptr;
    DialogKeys* keys = Screen(scope);
    // If the remembered button is not reachable now, the search goes on but the memory stays, so
    // the focus returns when the button does.
    for (const Chosen& c : chosen_)
        if (c.screen == scope)
            if (const Spot* s = find(c.button.Get())) return s;
    if (keys) {
        if (const Spot* s = find(keys->firstFocus)) return s;
        if (const Spot* s = find(keys->primary)) return s;
    }
    return spots.empty() ? nullptr : &spots.front();
}

// The start must be an element of spots itself, not a copy, since its index comes from its
// address. Next and Previous wrap around at the ends; the four directions do not and give nullptr
// when nothing lies that way.
const FocusNavigator::Spot* FocusNavigator::Toward(const std::vector<Spot>& spots, const Spot& from,
                                                   Move move) const {
    const std::size_t at = static_cast<std::size_t>(&from - spots.data());
    if (move == Move::Next) return &spots[(at + 1) % spots.size()];
    // Adding the size before subtracting 1 keeps the unsigned index from dropping below zero: from
    // 0 of 5 it gives 4.
    if (move == Move::Previous) return &spots[(at + spots.size() - 1) % spots.size()];
    const bool across = move == Move::Left || move == Move::Right;
    const float sign = move == Move::Right || move == Move::Down ? 1.0f : -1.0f;
    const UiRect& f = from.rect;
    const Spot* best = nullptr;
    bool bestInLine = false;
    float bestScore = 0;
    for (const Spot& s : spots) {
        if (&s == &from) continue;
        const UiRect& r = s.rect;
        // That way: both its near and its far edge beyond this one's (a button level
        // with this one but a little lower is not below it).
        const float near = across ? (r.x - f.x) * sign : (r.y - f.y) * sign;
        // A button from 10 to 90 beside one from 0 to 100 has near 10 but far -10, so it does not
        // count as below.
        const float far = across ? (r.x + r.w - f.x - f.w) * sign : (r.y + r.h - f.y - f.h) * sign;
        if (near <= 0 || far <= 0) continue;
        // Buttons level with this one come first, the nearest of them by the gap between
        // the facing edges; the rest by how far their middles lie that way and (counting
        // double) off to the side.
        const bool inLine = across ? Overlap(f.y, f.y + f.h, r.y, r.y + r.h)
                                   : Overlap(f.x, f.x + f.w, r.x, r.x + r.w);
        const float along =
            across ? (r.CenterX() - f.CenterX()) * sign : (r.CenterY() - f.CenterY()) * sign;
        const float off =
            across ? std::abs(r.CenterY() - f.CenterY()) : std::abs(r.CenterX() - f.CenterX());
        // Squared distances with the sideways part doubled first: 300 ahead and 0 aside scores
        // 90000, while 100 ahead and 200 aside scores 170000, so the straighter one wins.
        float score = along * along + 4 * off * off;
        if (inLine) {
            const float gap = across ? (sign > 0 ? r.x - (f.x + f.w) : f.x - (r.x + r.w))
                                     : (sign > 0 ? r.y - (f.y + f.h) : f.y - (r.y + r.h));
            // Overlapping buttons count as gap 0. The small sideways share mainly settles equal
            // gaps: gap 20 with 50 aside scores 20.5 and loses to 20 straight ahead.
            score = std::max(gap, 0.0f) + off * 0.01f;
        }
        // The two kinds of score have different scales and are never compared with each other,
        // because being in line decides first. On a tie the earlier button in reading order stays.
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = &s;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    return best;
}

// Scrolls by just enough to show the row. With a view from 200 to 800, a row from 150 to 210
// scrolls by 50 and one from 780 to 860 by -60. The spot keeps its old rectangle afterwards.
void FocusNavigator::ScrollIntoView(const Spot& spot) {
    if (!spot.list) return;
    const auto* view = spot.list->gameObject().GetComponent<RectTransform>();
    if (!view) return;
    const UiRect& v = view->CanvasRect();
    const UiRect& r = spot.rect;
    if (r.y < v.y) {
        spot.list->ScrollBy(v.y - r.y);
    } else if (r.y + r.h > v.y + v.h) {
        spot.list->ScrollBy(v.y + v.h - (r.y + r.h));
    } else {
        return;
    }
    // Needed after a scroll so that rectangles read later match the new position.
    root_.Layout();
}

Button* FocusNavigator::Current() {
    root_.Layout();
    const std::vector<Spot> spots = Spots();
    const Spot* s = Resolve(spots);
    return s ? s->button : nullptr;
}

std::vector<Button*> FocusNavigator::Focusable() {
    root_.Layout();
    std::vector<Button*> out;
    for (const Spot& s : Spots()) out.push_back(s.button);
    return out;
}

// Unlike Current, this does not lay out, so it reports by the last layout, and gives nullptr while
// the ring is hidden.
Button* FocusNavigator::RingOn() const {
    if (!shown_) return nullptr;
    const std::vector<Spot> spots = Spots();
    const Spot* s = Resolve(spots);
    return s ? s->button : nullptr;
}

void FocusNavigator::Go(Move move) {
    root_.Layout();
    const std::vector<Spot> spots = Spots();
    const Spot* from = Resolve(spots);
    if (!shown_) {
        // The first press shows where the focus is (a list scrolled away by the wheel
        // brings it back into view).
        shown_ = true;
        if (from) ScrollIntoView(*from);
        return;
    }
    if (!from) return;
    const Spot* to = Toward(spots, *from, move);
    if (!to) return;
    GameObject* scope = nullptr;
    Screen(scope);
    // Stored per screen, so when a popup closes, the screen beneath still has the focus where it
    // was left.
    if (Chosen* c = ChosenOn(scope))
        c->button = Ref<Button>(to->button);
    else
        chosen_.push_back({Ref<GameObject>(scope), Ref<Button>(to->button)});
    ScrollIntoView(*to);
}

// True means a button had the focus and was tapped; it says nothing about what the tap did.
bool FocusNavigator::PressFocused() {
    root_.Layout();
    const std::vector<Spot> spots = Spots();
    const Spot* s = Resolve(spots);
    if (!s) return false;
    root_.TapButton(*s->button);
    return true;
}

void FocusNavigator::PressPause() {
    GameObject* scope = nullptr;
    DialogKeys* keys = Screen(scope);
    if (keys && keys->pause) root_.TapButton(*keys->pause);
}

// True means the key was used up, even if the focus had nowhere to go. Arrow and Tab repeats are
// not filtered, so holding one keeps moving.
bool FocusNavigator::HandleKey(const InputEvent& e) {
    switch (e.key) {
        case SDLK_TAB:
            Go((e.modifiers & KMOD_SHIFT) ? Move::Previous : Move::Next);
            return true;
        case SDLK_UP:
            Go(Move::Up);
            return true;
        case SDLK_DOWN:
            Go(Move::Down);
            return true;
        case SDLK_LEFT:
            Go(Move::Left);
            return true;
        case SDLK_RIGHT:
            Go(Move::Right);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // A held key presses once. With the ring hidden the key is the dialog's.
            if (!shown_) return false;
            // A repeat is used up without a press; a first press with nothing to focus returns
            // false and leaves the key to the caller.
            return e.repeat || PressFocused();
        case SDLK_PAUSE:
            if (!e.repeat) PressPause();
            return true;
        default:
            return false;
    }
}

// Returns a key code for the caller to handle as a key, or 0 when nothing is left to do.
std::int32_t FocusNavigator::HandlePad(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PadButtonDown:
            switch (e.control) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    Go(Move::Up);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    Go(Move::Down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    Go(Move::Left);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    Go(Move::Right);
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    Go(Move::Previous);
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    Go(Move::Next);
                    break;
                case SDL_CONTROLLER_BUTTON_A: {
                    // A pad plays by the ring: the press shows it too.
                    const bool was = shown_;
                    shown_ = true;
                    // The test of was comes first, so the press that reveals the ring does not
                    // also tap the focused button but is passed on as Return. The same happens
                    // when the ring is shown but no button can take the focus.
                    if (!was || !PressFocused()) return SDLK_RETURN;
                    break;
                }
                case SDL_CONTROLLER_BUTTON_B:
                    return SDLK_ESCAPE;
                case SDL_CONTROLLER_BUTTON_START:
                    PressPause();
                    break;
                default:
                    break;
            }
            return 0;
        case InputEvent::Type::PadAxis: {
            // An event carries one axis, so the last value of each is kept per pad; the first axis
            // event of a pad creates its entry.
            Pad& pad = pads_[e.pad];
            switch (e.control) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    pad.left.x = e.axis;
                    StickMoved(pad.left);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    pad.left.y = e.axis;
                    StickMoved(pad.left);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    pad.right.x = e.axis;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad.right.y = e.axis;
                    break;
                default:
                    break;
            }
            return 0;
        }
        case InputEvent::Type::PadRemoved:
            pads_.erase(e.pad);  // a pad pulled out with a stick tilted lets it go
            return 0;
        default:
            return 0;
    }
}

void FocusNavigator::StickMoved(Stick& stick) {
    const float ax = std::abs(stick.x), ay = std::abs(stick.y);
    if (std::max(ax, ay) < kStickRest) {
        stick.armed = true;
        return;
    }
    if (!stick.armed || std::max(ax, ay) < kStickPush) return;
    stick.armed = false;
    // The larger deflection picks the axis, and an exact diagonal goes sideways. Positive y is
    // down, as SDL reports it.
    if (ax >= ay)
        Go(stick.x > 0 ? Move::Right : Move::Left);
    else
        Go(stick.y > 0 ? Move::Down : Move::Up);
}

// Forgets screens that are gone or switched off, so a popup opened again starts from its default
// focus. The screen reference is tested before it is used.
void FocusNavigator::Update(float unscaledDt) {
    std::erase_if(chosen_, [](const Chosen& c) {
        return !c.screen || !c.screen->ActiveInHierarchy() || !c.button;
    });
    float dx = 0, dy = 0;
    // The right sticks of all pads add up, each after its own dead zone, so drift in one adds
    // nothing.
    for (const auto& [id, pad] : pads_) {
        dx += Dead(pad.right.x);
        dy += Dead(pad.right.y);
    }
    if (dx == 0 && dy == 0) return;
    GameObject* scope = nullptr;
    Screen(scope);
    DragHandler* handler = FirstHandler(*scope);
    if (!handler) return;
    // Multiplying by the frame time makes the drag cover the same distance per second at any frame
    // rate.
    const float k = kStickDragSpeed * unscaledDt;
    Scene::Guard("FocusNavigator", "stick drag", [&] { handler->OnDrag(dx * k, dy * k); });
}

}  // namespace engine
