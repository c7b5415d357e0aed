/*
 * Builds the fitting room as one hidden tree under the canvas and hands its pieces to FittingRoom,
 * which keeps pointers to the slot cards, the theme list, the placeholder and the orbit. Two parts
 * are put off: the theme rows are stored as a template, and the mannequin is made when its box
 * first shows. A drag on the stage goes to DragTurn, which steers the orbit, and the orbit's
 * object is the viewer for the mannequin's FigureView. Back leaves through UIManager.
 */
#include "game/screens/RoomScreen.hpp"

#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/FigureView.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/View.hpp"
#include "engine/world/Figure.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/data/UIManager.hpp"
#include "game/meta/DragTurn.hpp"
#include "game/meta/FittingRoom.hpp"
#include "game/meta/ModelContorller.hpp"
#include "game/meta/MouseOrbitDemo.hpp"
#include "game/meta/RoomButton.hpp"
#include "game/meta/Rotate.hpp"
#include "game/scene/AvatarBuilder.hpp"
#include "game/screens/BuildOnFirstShow.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;
using namespace uibuild;

namespace {

const Color kBackdrop = Color::Hex(0xFFE3F1);
const Color kStage(255, 255, 255, 150);
const Color kRow(255, 255, 255, 235);
const Color kMarker = Color::Hex(0xF2465A);

// One theme's row: icon, name, count and the marker, mirrored for right-to-left.
void BuildRoomButton(GameObject& root) {
    // 980 wide at x 10 leaves a margin of 10 on both sides of the 1000-wide theme list.
    root.AddComponent<RectTransform>().Anchored({0, 0}, 980, 120, 10, 0);
    Panel(root, kRow, 44, false);
    auto& button = root.AddComponent<RoomButton>();
    auto& tap = root.AddComponent<engine::Button>();
    // Separate listeners: a piece that fails to dress still clears the marker.
    tap.AddListener([&button] { button.OnClick(); });
    tap.AddListener([&button] { button.NoNew(); });

    auto& rtl = root.AddComponent<RtlLayout>();
    button.Icon = &PictureBox(root, "icon", "", 20, 10, 100, 100);
    GameObject& title = Box(root, "title", 140, 0, 520, 120);
    button.title = &Ink(title, "", 52, nullptr, Text::Align::Left);
    GameObject& count = Box(root, "count", 660, 0, 140, 120);
    button.Current = &Ink(count, "0/4", 52);
    GameObject& red = Box(root, "red", 810, 28, 150, 64);
    // The marker lets taps through, so a tap on it still counts as a tap on the row.
    Panel(red, kMarker, 32, false).raycastTarget = false;
    Label(Fill(red, "caption"), "New!", 40, labels::kNewBadge);
    // The row gets the marker as an object, not as its image, so panel and caption can be switched
    // together.
    button.red = &red;
    for (GameObject* box : {&button.Icon->gameObject(), &title, &count, &red})
        rtl.mirrored.push_back(box->GetComponent<RectTransform>());
    rtl.aligned.push_back(button.title);
}

// A slot card: child 0 the empty look, child 1 the piece display (its child 0 the
// picture), then the slot's name.
GameObject& SlotCard(GameObject& parent, const char* name, float y, const char* caption,
                     const char* label) {
    // 185 high at steps of 205 leaves 20 between cards: the one at 240 ends at 425 and the next
    // starts at 445.
    GameObject& card = Box(parent, name, 600, y, 440, 185);
    Panel(card, kPopupCard, 36).raycastTarget = false;
    auto& rtl = card.AddComponent<RtlLayout>();
    // Child indexes follow creation order, so a new child belongs after these or the indexes named
    // above shift.
    GameObject& empty = Box(card, "empty", 15, 15, 155, 155);
    Panel(empty, Color(226, 212, 236), 28, false).raycastTarget = false;
    PictureBox(empty, "lock", "ui_lock", 40, 40, 75, 75).color = Color(255, 255, 255, 150);
    GameObject& display = Box(card, "display", 15, 15, 155, 155);
    auto& backdrop = display.AddComponent<Image>();
    backdrop.sprite = Picture("piece_backdrop");
    backdrop.raycastTarget = false;
    PictureBox(display, "picture", "", 8, 8, 139, 139);
    // A fresh card starts with the empty look showing and the piece display hidden.
    display.SetActive(false);
    GameObject& text = Box(card, "slot", 185, 0, 240, 185);
    // One line, shrunk to fit where a language's word is long.
    Text& t = Ink(text, caption, 46, label, Text::Align::Left);
    for (GameObject* box : {&empty, &display, &text})
        rtl.mirrored.push_back(box->GetComponent<RectTransform>());
    rtl.aligned.push_back(&t);
    return card;
}

void BuildStage(GameObject& root, FittingRoom& room) {
    GameObject& stage = Box(root, "stage", 40, 240, 540, 820);
    Panel(stage, kStage, 48, false);  // catches the drag
    // A star turning on the floor under the mannequin's feet.
    GameObject& floor = Box(stage, "turntable", 95, 660, 350, 130);
    auto& floorView = floor.AddComponent<FigureView>();
    GameObject& star = stage.scene().CreateObject("star", &floor);
    auto& starFigure = star.AddComponent<Figure>();
    // The star is shown through the turntable's own FigureView, set below, and not as part of the
    // world.
    starFigure.inWorld = false;
    starFigure.width = 2.7f;
    starFigure.height = 1;
    star.AddComponent<FigureLayer>().sprite = Picture("ui_star");
    star.AddComponent<Rotate>();
    floorView.figure = &starFigure;

    // Made after the turntable so that it draws over it: the model box reaches down to 750, the
    // turntable starts at 660, and the feet stand in front of the star.
    GameObject& modelBox = Box(stage, "model", 70, 70, 400, 680);
    auto& view = modelBox.AddComponent<FigureView>();
    // The view goes round the mannequin; a drag on the stage steers it.
    GameObject& eye = stage.scene().CreateObject("RoomView", &stage);
    // One orbit is shared three ways: DragTurn turns it, the view looks from its object, and
    // FittingRoom keeps a pointer to it.
    auto& orbit = eye.AddComponent<MouseOrbitDemo>();
    stage.AddComponent<DragTurn>().orbit = &orbit;
    room.orbit = &orbit;
    view.viewer = &eye;
    // Runs when the box first shows. Until then this code has given the view no figure and the
    // orbit no target. The captured view and orbit sit on objects under the stage, so they last as
    // long as the box does.
    modelBox.AddComponent<BuildOnFirstShow>().build = [&view, &orbit](GameObject& box) {
        ModelContorller& model = BuildMannequin(box.scene(), &box);
        view.figure = model.GetComponent<Figure>();
        orbit.target = &model.transform();
    };
}

}  // namespace

RoomScreen BuildRoomScreen(GameObject& canvas) {
    Scene::BuildScope build(canvas.scene());
    RoomScreen s;
    GameObject& root = Fill(canvas, "Room");
    View& view = root.AddComponent<View>();
    root.AddComponent<Image>().color = kBackdrop;  // covers the menu and catches taps
    FittingRoom& room = root.AddComponent<FittingRoom>();
    // Icons are looked up once and kept by theme name. A theme added to ThemeNames needs a picture
    // named "icon_" plus that name.
    for (const std::string& theme : game::TitleEunm::ThemeNames())
        room.主题图标[theme] = Picture("icon_" + theme);

    Label(Box(root, "title", 60, 90, 960, 130), "Fitting Room", 96, labels::kFittingRoom);
    BuildStage(root, room);

    // Six cards share four places: Top and Outfit both sit at 445, Bottom and Accessory both at
    // 650. One card of such a pair has to be hidden while the other shows, or they overlap.
    room.头发 = &SlotCard(root, "头发", 240, "Head", labels::kSlotHead);
    room.衣服 = &SlotCard(root, "衣服", 445, "Top", labels::kSlotTop);
    room.整装 = &SlotCard(root, "整装", 445, "Outfit", labels::kSlotOutfit);
    room.裤子 = &SlotCard(root, "裤子", 650, "Bottom", labels::kSlotBottom);
    room.配饰 = &SlotCard(root, "配饰", 650, "Accessory", labels::kSlotAccessory);
    room.鞋子 = &SlotCard(root, "鞋子", 855, "Shoes", labels::kSlotShoes);
    // Until a theme is tapped the cards show a regular theme's slots, all empty.
    room.整装->SetActive(false);
    room.配饰->SetActive(false);

    // The theme list, one button a theme.
    room.Content = &ScrollList(root, "themes", "Content", 40, 1080, 1000, 560, 12).gameObject();
    // Nothing is built here: BuildRoomButton runs for a row when the template is used.
    room.RoomButton = Template{"RoomButton", BuildRoomButton};

    // Lies within the list's area and is created after it, so it draws over the list.
    GameObject& nothing = Box(root, "Nocloth", 80, 1180, 920, 300);
    Ink(nothing, "Win duels to unlock outfits!", 60, labels::kNoOutfits);
    room.Nocloth = &nothing;

    s.back =
        &uibuild::Button(root, "back", 340, 1660, 400, 120, kBrandPink, "Back", labels::kBack, 64);
    // The manager is looked up at the tap, not captured, because BuildMatchScreens creates it
    // after this screen is built.
    s.back->AddListener([] {
        if (UIManager::instance) UIManager::instance->HideRoom();
    });
    auto& keys = root.AddComponent<DialogKeys>();
    keys.decline = s.back;

    // The room starts hidden, which is also what holds back the mannequin until the first visit.
    root.SetActive(false);
    s.view = &view;
    s.room = &room;
    return s;
}
