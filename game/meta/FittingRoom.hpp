#pragma once
#include <map>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"

class MouseOrbitDemo;

// The fitting room: one button per unlocked theme, and the mannequin with the slot cards
// beside it. A theme's tap undresses the mannequin and dresses it in every unlocked piece
// of that theme; a locked slot shows no piece on its card.
class FittingRoom : public engine::Component {
  public:
    // The theme button, carrying a RoomButton.
    engine::Template RoomButton;
    // Holds the theme buttons.
    engine::GameObject* Content = nullptr;
    // Theme name -> its icon.
    std::map<std::string, const engine::Sprite*> 主题图标;
    // Slot cards. A card's child 1 is the piece display, shown only when the piece is
    // unlocked; child 0 of that display carries the piece's picture.
    engine::GameObject* 头发 = nullptr;
    engine::GameObject* 衣服 = nullptr;
    engine::GameObject* 裤子 = nullptr;
    // The one-piece outfit of a full-outfit theme, in place of top and bottom.
    engine::GameObject* 整装 = nullptr;
    engine::GameObject* 鞋子 = nullptr;
    engine::GameObject* 配饰 = nullptr;
    // Shown while there is no theme button.
    engine::GameObject* Nocloth = nullptr;
    // The view that goes round the mannequin; every opening starts it on the front.
    MouseOrbitDemo* orbit = nullptr;

    // Turns the view back to the mannequin's front, then builds one button per theme of
    // 主题框, in list order. A theme without an icon stops the
    // building there, with an error in the log; the buttons before it stay.
    void Init();
    // Destroys every theme button.
    void Delet();
    // Dresses the mannequin and fills the slot cards for theme `主题`; `b`: a full-outfit
    // theme (accessory and one-piece outfit instead of top and bottom).
    void FourDress(bool b, const std::string& 主题);

    // The ten themes worn as one piece, matched by exact name.
    static bool IsFullOutfit(const std::string& theme);

  protected:
    // Leaving the room: the menu's marker follows the markers cleared here.
    void OnDisable() override;

  private:
    void Fill(engine::GameObject* card, const char* field, const std::string& theme,
              const char* slot);
};
