#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/InputEvent.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Button;
class DialogKeys;
class GameObject;
class ScrollRect;
class UiRoot;

// The keyboard's and the gamepad's focus: one button of the topmost screen at a time,
// ringed on screen, moved by Tab / Shift+Tab, the arrow keys, the d-pad, the left stick
// and the shoulder buttons, and pressed by Enter, Space or A as a finger would tap it.
//
// The screen is the one the topmost DialogKeys sits on (the whole UI when there is
// none); its buttons that a tap at their centre would press take the focus (not a
// tap-anywhere backdrop, which covers most of the screen), and so do
// the rows of a scrolling list that are scrolled out of view (the list scrolls to the
// row the focus goes to). The focus stays on the button it was moved to for as long as
// that one is there and its screen stays up (under a popup too); otherwise it rests on
// the screen's first focus, its primary control, or the first button in reading order. The arrows
// and the d-pad go to the nearest button that way on screen, so in a mirrored layout left and right
// follow the mirror; Tab runs rows top to bottom, each in the reading direction.
//
// The ring shows once the keys or a pad move or press; the mouse and fingers hide it.
// A press while it is hidden is the keyboard's old one: Enter presses the primary.
class FocusNavigator {
  public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    explicit FocusNavigator(UiRoot& root) : root_(root) {}
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // Arabic reads right to left: Tab goes along each row from the right.
    bool rightToLeft = false;
    // Canvas units a second that the right stick, fully tilted, drags the screen's drag
    // handler (the fitting room's mannequin) by.
    static constexpr float kStickDragSpeed = 600;

    // The focused button of the topmost screen now, or nullptr.
    Button* Current();
    // The topmost screen's focusable buttons, in Tab order.
    std::vector<Button*> Focusable();
    bool RingShown() const { return shown_; }
    void Hide() { shown_ = false; }
    // The button the ring goes round as laid out now; nullptr while it is hidden.
    Button* RingOn() const;

    // Shows the ring; when it was already showing, moves the focus.
    void Go(Move move);
    // Taps the focused button. False when there is none.
    bool PressFocused();
    // Taps the topmost screen's pause control, if it has one.
    void PressPause();

    // A key that no text field took. True when the focus used it: Tab and the arrows,
    // Enter and Space while the ring shows and a button has the focus, the Pause key.
    bool HandleKey(const InputEvent& e);
    // A gamepad's event. Returns the key whose listeners the root should call for it:
    // Escape for B, Enter for an A that found no focus to press; 0 for none.
    std::int32_t HandlePad(const InputEvent& e);
    // Each frame: the right stick drags; a screen that went away forgets where the focus
    // was on it, so that it starts afresh when it comes back.
    void Update(float unscaledDt);

  private:
    struct Spot {
        Button* button;
        UiRect rect;
        ScrollRect* list;  // the list it scrolls in, if any
    };
    struct Stick {
        float x = 0, y = 0;
        bool armed = true;  // back near the centre since its last move
    };
    struct Pad {
        Stick left, right;
    };

    DialogKeys* Screen(GameObject*& scope) const;
    // The focusable buttons as laid out now, in Tab order.
    std::vector<Spot> Spots() const;
    const Spot* Resolve(const std::vector<Spot>& spots) const;
    const Spot* Toward(const std::vector<Spot>& spots, const Spot& from, Move move) const;
    void ScrollIntoView(const Spot& spot);
    void StickMoved(Stick& stick);

    UiRoot& root_;
    // Where the player moved the focus, on each screen that has been up since.
    struct Chosen {
        Ref<GameObject> screen;
        Ref<Button> button;
    };
    std::vector<Chosen> chosen_;
    Chosen* ChosenOn(const GameObject* screen);
    bool shown_ = false;
    std::map<std::int32_t, Pad> pads_;
};

}  // namespace engine
