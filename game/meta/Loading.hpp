#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class ProgressBar;
class Text;
}  // namespace engine

// The loading screen: counts to 100 % over about a second, then uncovers the menu and
// asks for the banner.
class Loading : public engine::Component {
  public:
    engine::ProgressBar* progressBar = nullptr;
    engine::Text* count = nullptr;

  private:
    float currentCount = 0;
    float Count = 100;

    engine::Sequence StartC();
    void Show();

  protected:
    void Start() override;
};
