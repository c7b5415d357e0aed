#pragma once
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class Image;
class Popup;
class Text;
}  // namespace engine
class LocalizedText;

// The judges' score board popup: shows one contestant's three marks under that
// contestant's name, then closes itself.
class Broad : public engine::Component {
  public:
    enum class Contestant { Rival, Player };

    engine::Popup* p = nullptr;
    std::vector<engine::Text*> texts;
    // Whose marks: the name tag, in that contestant's colour, and its caption.
    engine::Image* nameTag = nullptr;
    LocalizedText* name = nullptr;
    engine::Color playerColor, rivalColor;

    // Seconds of game time the board stays up.
    static constexpr float kShowSeconds = 3.0f;

    void getScore(const std::vector<int>& l);
    // Names the contestant the marks belong to, as the HUD's totals do.
    void setContestant(Contestant c);
    void Hide();

  protected:
    void Awake() override;
};
