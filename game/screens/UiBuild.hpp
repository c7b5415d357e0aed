#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class GameObject;
class Image;
class Button;
class RectTransform;
class UiRoot;
struct Sprite;
}  // namespace engine

// Small helpers for authoring screens in canvas units (1080 x 1920, y down).
namespace uibuild {

// A child placed by its top-left corner inside its parent's rectangle.
engine::GameObject& Box(engine::GameObject& parent, const char* name, float x, float y, float w,
                        float h);
// A child filling its parent.
engine::GameObject& Fill(engine::GameObject& parent, const char* name);
engine::Image& Panel(engine::GameObject& object, engine::Color color, float radius = 36,
                     bool shadow = true);
// A label; with a non-empty `label` key it localizes itself on its first frame.
engine::Text& Label(engine::GameObject& object, const std::string& text, float size,
                    const char* label = nullptr,
                    engine::Text::Align align = engine::Text::Align::Center);
// Dark ink for text on the light cards.
extern const engine::Color kInk;
// The menu screens' palette: the dim behind a popup, its light card, the game's pink and
// violet.
inline constexpr engine::Color kPopupDim(20, 8, 36, 150);
inline constexpr engine::Color kPopupCard = engine::Color::Hex(0xFFF3FA);
inline constexpr engine::Color kBrandPink = engine::Color::Hex(0xFF5FA2);
inline constexpr engine::Color kBrandViolet = engine::Color::Hex(0x8B5CF6);
// A label in dark ink, without the outline that light text wears.
engine::Text& Ink(engine::GameObject& object, const std::string& text, float size,
                  const char* label = nullptr,
                  engine::Text::Align align = engine::Text::Align::Center);
// One of the game's pictures by name; none when there is no such picture.
const engine::Sprite* Picture(const std::string& name);
// A picture child that keeps its aspect and lets taps through to what lies under it.
engine::Image& PictureBox(engine::GameObject& parent, const char* name, const std::string& sprite,
                          float x, float y, float w, float h);
// A chunky button with a centred caption.
engine::Button& Button(engine::GameObject& parent, const char* name, float x, float y, float w,
                       float h, engine::Color face, const std::string& caption,
                       const char* label = nullptr, float fontSize = 64);
// A tag on a button's top edge, `x` from its left: "free", or a video badge on the
// controls that play a rewarded video.
void Badge(engine::GameObject& button, const char* label, float x = 100);

// A list that slides, drags and wheels: a clipped viewport named `name` whose child
// `content` stacks the list's entries `spacing` apart from the top. Returns the
// content's rectangle, where the entries go.
engine::RectTransform& ScrollList(engine::GameObject& parent, const char* name, const char* content,
                                  float x, float y, float w, float h, float spacing);

// The parts every popup is made of.
inline constexpr engine::Color kPopupGrey = engine::Color::Hex(0xB9A7C9);
// The popup's root: the controller's object, stretched over a dimmed backdrop that
// catches taps.
engine::GameObject& PopupBackdrop(engine::GameObject& root);
// The light card the popup's controls sit on, across the canvas at `y`.
engine::GameObject& PopupCard(engine::GameObject& root, float y, float h);
// Closes the popup `root` carries.
void ClosePopup(engine::GameObject& root);
// Enter or Space press `primary`, Escape `decline`.
void PopupKeys(engine::GameObject& root, engine::Button* primary, engine::Button* decline);
// The round close control in a card's trailing top corner (top left in Arabic).
engine::Button& CloseControl(engine::GameObject& card);
// The modal panels (settings, pause, quit): a dimmed layer over the whole canvas that
// catches every tap, with a panel at `y` on it (in `*panel`), switched off until its
// controller shows it; their buttons wear kModalButton.
inline constexpr engine::Color kModalButton(90, 50, 130);
engine::GameObject& ModalLayer(engine::GameObject& canvas, const char* name, float y, float h,
                               engine::GameObject** panel);
// Lays `boxes` of `row` out from the right in Arabic. At once, rather than on the row's
// first frame: rows spawned on their popup's first frame would read left to right for
// a frame.
void MirrorInArabic(engine::GameObject& row, std::vector<engine::GameObject*> boxes,
                    std::vector<engine::Text*> texts = {});

// A screen's own keys, beyond the Enter, Space and Escape that its DialogKeys name: true
// when it took the key. The scene hands them each key those left.
using ScreenKeys = std::function<bool(engine::UiRoot& ui, std::int32_t key)>;

}  // namespace uibuild
