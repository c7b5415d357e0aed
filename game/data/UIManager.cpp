/*
 * Opens and closes the game's screens and sets up the controllers they carry. Persistent views are
 * reached through fields that must be assigned, popups by name through the registry, where a
 * missing one is skipped. The methods that fill a screen show it first and then look up its
 * controller, so a screen lacking that controller throws when it is already open.
 */
#include "game/data/UIManager.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Required.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/View.hpp"
#include "game/match/Broad.hpp"
#include "game/match/EndAction.hpp"
#include "game/match/Game.hpp"
#include "game/match/Skip.hpp"
#include "game/meta/FittingRoom.hpp"
#include "game/meta/NewUnlocked.hpp"
#include "game/services/TrackingProxy.hpp"

namespace {

template <class T>
T& Required(T* field, const char* name) {
    return engine::Required(field, "UIManager", name);
}

}  // namespace

void UIManager::ShowPopup(const std::string& s) {
    if (engine::Popup* popup = engine::PopupRegistry::Get(s)) popup->Show();
}

// Asks Has first because a plain Get of an unknown name logs a warning; the skip, victory and
// defeat popups may be absent.
void UIManager::ShowIfExists(const std::string& s) {
    if (engine::PopupRegistry::Has(s)) ShowPopup(s);
}

void UIManager::ShowRank() {
    ShowPopup("Rank");
}

void UIManager::ShowM() {
    Required(MainMenu, "MainMenu").Show();
}

namespace {

FittingRoom& RoomOf(engine::View& view) {
    auto* room = view.gameObject().GetComponent<FittingRoom>();
    if (!room) throw std::runtime_error("UIManager: the Room view has no fitting room");
    return *room;
}

}  // namespace

// Init here pairs with Delet in HideRoom. Code that hides the Room view directly would skip both
// that call and the exit count.
void UIManager::ShowRoom() {
    engine::View& view = Required(Room, "Room");
    view.Show();
    RoomOf(view).Init();
    TrackingProxy::TrackCount("Mini Enter");
}

void UIManager::HideRoom() {
    engine::View& view = Required(Room, "Room");
    view.Hide();
    RoomOf(view).Delet();
    TrackingProxy::TrackCount("Mini Exit");
}

void UIManager::ShowG() {
    engine::View& view = Required(Game, "Game");
    view.Show();
    // Inside this class the plain name Game is the view field, so the controller type needs the
    // leading "::". The same holds for EndAction.
    auto* choice = view.gameObject().GetComponent<::Game>();
    if (!choice)
        throw std::runtime_error("UIManager: the match view has no gate-choice controller");
    choice->InitTitle();
}

void UIManager::HideG() {
    Required(Game, "Game").Hide();
}

// The controller may sit on the panel or on any object above it, so the search goes upwards. The
// slot name `b` is set separately, after Init.
void UIManager::ShowC(const std::vector<const engine::Sprite*>& i, const std::vector<int>& s,
                      const std::string& b, const std::vector<game::TitleEunm::衣服主题>& t) {
    engine::GameObject& panel = Required(Choice, "Choice");
    panel.SetActive(true);
    auto* choice = panel.GetComponentInParent<::Game>();
    if (!choice)
        throw std::runtime_error("UIManager: no gate-choice controller on the panel or above it");
    choice->Init(i, s, t);
    choice->部位 = b;
}

void UIManager::HideC() {
    Required(Choice, "Choice").SetActive(false);
}

// Without a "Broad" popup the marks are dropped and the match goes on; a popup without its board
// is a setup error and throws.
void UIManager::ShowBroad(const std::vector<int>& l, Broad::Contestant whose) {
    engine::Popup* popup = engine::PopupRegistry::Get("Broad");
    if (!popup) return;
    popup->Show();
    auto* board = popup->gameObject().GetComponent<Broad>();
    if (!board) throw std::runtime_error("UIManager: the \"Broad\" popup has no board controller");
    board->setContestant(whose);
    board->getScore(l);
}

void UIManager::ShowEndAciton() {
    engine::View& view = Required(EndAction, "EndAction");
    view.Show();
    auto* panel = view.gameObject().GetComponent<::EndAction>();
    if (!panel) throw std::runtime_error("UIManager: the EndAction view has no showdown panel");
    panel->Init();
}

void UIManager::HideEndAciton() {
    Required(EndAction, "EndAction").Hide();
}

void UIManager::ShowSkip() {
    ShowIfExists("Skip");
}

void UIManager::HideSkip() {
    ::Skip* skip = scene().FindObjectOfType<::Skip>();
    if (!skip) return;
    // The Skip component may sit deeper than the popup that holds it, so this climbs from its
    // object and closes the nearest popup, leaving outer ones open. With no popup on the way up,
    // nothing happens.
    for (engine::GameObject* o = &skip->gameObject(); o; o = o->Parent())
        if (auto* popup = o->GetComponent<engine::Popup>()) {
            popup->Close();
            return;
        }
}

void UIManager::ShowV() {
    // Counted before the popup is looked up, so the result is reported even if nothing opens.
    TrackingProxy::TrackCount("Fight Win");
    ShowIfExists("Victory");
}

void UIManager::ShowDefeat() {
    TrackingProxy::TrackCount("Fight Lose");
    ShowIfExists("Defeat");
}

void UIManager::ShowNew(const engine::Sprite* s, float f) {
    engine::Popup* popup = engine::PopupRegistry::Get("NewUnlocked");
    if (!popup) return;
    popup->Show();
    auto* panel = popup->gameObject().GetComponent<NewUnlocked>();
    if (!panel) throw std::runtime_error("UIManager: the \"NewUnlocked\" popup has no controller");
    panel->Init(s, f);
}
