#pragma once
#include <string>

#include "engine/core/Color.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class GameObject;
class Image;
class Button;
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

}  // namespace uibuild
