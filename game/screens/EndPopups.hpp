#pragma once

namespace engine {
class GameObject;
}

// The popups after a match, in canvas units (1080 x 1920, y down), each on a dimmed
// backdrop that catches taps:
//   "Victory"      title, this match's trophies and diamonds, the piece in progress on
//                  its backdrop over the unlock bar; B1 holds the doubled claim (video),
//                  B2 the plain claim, both hidden until the bar stops
//   "Defeat"       title and the try-again button
//   "NewUnlocked"  the completed piece, buy (price with a diamond), free by video, and
//                  the no-thanks control that lets it go
void RegisterEndPopups();

// The "new piece" moment over every screen (above the popups, below full-screen ads): the
// piece just gained on its backdrop under "New Outfit!", hidden until a piece is recorded.
void BuildPieceToast(engine::GameObject& canvas);
