#include "game/screens/PauseScreens.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/meta/PauseMenu.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/SoundSwitch.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"

using namespace engine;
using namespace uibuild;

PauseScreens BuildPauseScreens(GameObject& canvas, UiRoot& ui, View& match) {
    Scene::BuildScope build(canvas.scene());
    PauseScreens s;
    GameObject* panel = nullptr;

    // Pause, from a control at the top of the match view or Escape.
    GameObject& pauseHolder = Fill(canvas, "Pause");
    auto& pause = pauseHolder.AddComponent<PauseMenu>();
    GameObject& pauseLayer = ModalLayer(pauseHolder, "PausePanel", 470, 980, &panel);
    pause.panel = &pauseLayer;
    pause.match = &match;
    Label(Box(*panel, "Title", 0, 30, 900, 110), "Paused", 72, labels::kPaused);
    engine::Button& resume = uibuild::Button(*panel, "Resume", 160, 170, 580, 140, kBrandPink,
                                             "Resume", labels::kResume, 64);
    resume.AddListener([&pause] { pause.Resume(); });
    SwitchRow(*panel, "Effects", 350, labels::kSoundEffects, SoundSwitch::Kind::Effects);
    SwitchRow(*panel, "Music", 500, labels::kMusic, SoundSwitch::Kind::Music);
    // What the keys and a gamepad do, for a player who has only those in hand.
    Label(Box(*panel, "Controls", 0, 660, 900, 70), "Controls", 48, labels::kControls);
    Label(Box(*panel, "KeysLegend", 30, 740, 840, 100),
          "Keyboard: arrows or Tab to move, Enter to pick, Esc to pause", 36,
          labels::kControlsKeys);
    Label(Box(*panel, "PadLegend", 30, 850, 840, 100),
          "Gamepad: stick or d-pad to move, A to pick, B to go back, Start to pause", 36,
          labels::kControlsPad);
    auto& pauseKeys = pauseLayer.AddComponent<DialogKeys>();
    pauseKeys.primary = &resume;
    pauseKeys.decline = &resume;
    pauseKeys.pause = &resume;  // Start and the Pause key resume as they paused
    s.pause = &uibuild::Button(match.gameObject(), "Pause", 490, 20, 100, 90, kModalButton, "II",
                               nullptr, 56);
    s.pause->AddListener([&pause] { pause.Pause(); });
    auto* matchKeys = match.gameObject().GetComponent<DialogKeys>();
    if (!matchKeys) matchKeys = &match.gameObject().AddComponent<DialogKeys>();
    matchKeys->decline = s.pause;
    matchKeys->pause = s.pause;
    ui.onFocusLost = [&pause] { pause.WindowFocusLost(); };
    s.pauseMenu = &pause;

    // Escape on the menu asks first.
    GameObject& quitLayer = ModalLayer(canvas, "Quit", 700, 460, &panel);
    auto& quit = quitLayer.AddComponent<QuitPrompt>();
    quit.panel = &quitLayer;
    Label(Box(*panel, "Question", 0, 50, 900, 160), "Quit the game?", 64, labels::kQuitAsk);
    // Staying is the default, and wears the colour of the default control.
    engine::Button& yes =
        uibuild::Button(*panel, "Quit", 60, 260, 370, 140, kModalButton, "Quit", labels::kQuit, 60);
    engine::Button& no = uibuild::Button(*panel, "Stay", 470, 260, 370, 140, kBrandPink, "Cancel",
                                         labels::kCancel, 60);
    yes.AddListener([&quit] { quit.Quit(); });
    no.AddListener([&quit] { quit.Stay(); });
    // The keys never end the game: Enter and Escape both stay, as a slip of a finger on
    // the keyboard should. Quitting takes the quit button itself.
    auto& quitKeys = quitLayer.AddComponent<DialogKeys>();
    quitKeys.primary = &no;
    quitKeys.decline = &no;
    s.quit = &quit;
    return s;
}
