#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Singleton.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/match/Broad.hpp"

namespace engine {
class GameObject;
class View;
struct Sprite;
}  // namespace engine

// The screen switcher: shows and hides the persistent views and opens named popups.
// Popup names are those registered with the popup registry; an unknown name opens
// nothing (the registry logs a warning).
class UIManager : public engine::Singleton<UIManager> {
  public:
    engine::View* MainMenu = nullptr;
    // The match view; it carries the gate-choice controller.
    engine::View* Game = nullptr;
    engine::View* Room = nullptr;
    engine::View* EndAction = nullptr;
    // The gate-choice panel inside the match view, switched on and off directly.
    engine::GameObject* Choice = nullptr;

    void ShowPopup(const std::string& s);
    // The same, silent when no popup of that name exists.
    void ShowIfExists(const std::string& s);
    void ShowRank();
    void ShowM();
    // The fitting room, with its theme buttons built fresh at every opening.
    void ShowRoom();
    void HideRoom();

    // The match view: shown with its title set up for the current level, or hidden.
    void ShowG();
    void HideG();
    // Opens the choice panel with one gate's three options.
    void ShowC(const std::vector<const engine::Sprite*>& i, const std::vector<int>& s,
               const std::string& b, const std::vector<game::TitleEunm::衣服主题>& t);
    void HideC();
    // The judges' board with one contestant's marks, named on it.
    void ShowBroad(const std::vector<int>& l, Broad::Contestant whose);

    // The match's end: the showdown panel, the skip popup, and the victory and defeat
    // popups (each reported to analytics even when its popup is missing).
    void ShowEndAciton();
    void HideEndAciton();
    void ShowSkip();
    void HideSkip();
    void ShowV();
    void ShowDefeat();
    // The new-piece popup with a completed piece's picture and price.
    void ShowNew(const engine::Sprite* s, float f);
};
