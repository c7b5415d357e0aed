#pragma once
#include <string>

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

// "Rank": header with the player's trophies, the rival just above, the player's row with
// the rename control, fifteen rival rows in a list that slides, drags and wheels, and
// the continue control. "Rename": the name field (20 characters at most), OK and
// cancel. `names` is the rival names text, one per line.
void RegisterRankPopups(const std::string& names);

// "so", the special offer: the offered piece on its backdrop, its price in diamonds, the
// free claim (video) and the close control.
void RegisterOfferPopup();

// "Rate", the rating level's prompt: rate now (opens the store page of
// `applicationId`), not now, and the close control.
void RegisterRatePopup(const std::string& applicationId);

// The "new piece" moment over every screen (above the popups, below full-screen ads): the
// piece just gained on its backdrop under "New Outfit!", hidden until a piece is recorded.
void BuildPieceToast(engine::GameObject& canvas);
