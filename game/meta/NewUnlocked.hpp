#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

// The new-piece popup: a piece reached full progress; take it by video or for diamonds,
// or let it go.
class NewUnlocked final : public engine::Component {
  public:
    engine::Image* Icon = nullptr;
    engine::Text* money = nullptr;
    // The piece's item key split at "_": theme, slot.
    std::vector<std::string> name;
    engine::Button* buy = nullptr;
    engine::Button* rvButton = nullptr;
    // Lets the piece go, for keys and the autoplay bot.
    engine::Button* decline = nullptr;

    void Init(const engine::Sprite* s, float f);
    void Free();
    // True when the piece was bought.
    bool Diamond();
    void LoseIt();
    void AddCloth();

  protected:
    // A video may load, or be used up, while the popup is up.
    void Update() override { FollowVideo(); }

  private:
    // The free take can be pressed exactly while a video is ready.
    void FollowVideo();
};
