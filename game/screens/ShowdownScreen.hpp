#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine
class EndAction;

// The match's end screens, in canvas units (1080 x 1920, y down).
//
// BuildEndActionPanel fills the (empty) view "EndAction" with the showdown panel: its
// title, the timer bar, and three buttons wired to Click1..Click3: walk on, marked free,
// and punch and kick, each marked as needing a video. Enter or Space walks on. The skip
// popup that follows a win comes with it (RegisterSkipPopup).
struct EndActionPanel {
    EndAction* panel = nullptr;
    engine::Button* walkOn = nullptr;
    engine::Button* punch = nullptr;
    engine::Button* kick = nullptr;
};
EndActionPanel BuildEndActionPanel(engine::View& view, float maxTime);

// Registers the "Skip" popup: a dimmed screen with one skip button (also Enter or Space)
// that leads to the victory popup.
void RegisterSkipPopup();
