#include "game/scene/SettingsBuilder.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/meta/PauseMenu.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/SettingsPopup.hpp"
#include "game/meta/SoundSwitch.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;
using namespace uibuild;

namespace {

const Color kViolet(90, 50, 130);
const Color kPanelColor(60, 24, 92);
const Color kDim(20, 8, 30, 170);
const Color kKnob = Color::Hex(0xFFFFFF);

// A dimmed layer over the whole canvas that catches every tap, with a panel on it.
GameObject& Modal(GameObject& canvas, const char* name, float y, float h, GameObject** panel) {
    // Hands back two objects: the layer, which a controller switches on and off, and through
    // `panel` the box that takes the contents. The box is centred across the 1080-unit canvas: 90
    // + 900 + 90.
    GameObject& layer = Fill(canvas, name);
    layer.AddComponent<Image>().color = kDim;
    *panel = &Box(layer, "Panel", 90, y, 900, h);
    Panel(**panel, kPanelColor, 48);
    layer.SetActive(false);
    return layer;
}

// A switch row: its caption on one side; on the other the word "On" or "Off" and a
// drawn switch, a rounded track with a round knob.
engine::Button& SwitchRow(GameObject& panel, const char* name, float y, const char* caption,
                          SoundSwitch::Kind kind) {
    engine::Button& row = uibuild::Button(panel, name, 60, y, 780, 130, kViolet, "", nullptr, 56);
    GameObject& text = Box(row.gameObject(), "Caption", 30, 0, 400, 130);
    Label(text, caption, 48, caption, Text::Align::Left).raycastTarget = false;
    GameObject& state = Box(row.gameObject(), "State", 432, 0, 180, 130);
    auto& sw = row.gameObject().AddComponent<SoundSwitch>();
    sw.kind = kind;
    sw.state = &Label(state, "On", 42, nullptr, Text::Align::Right);
    sw.state->raycastTarget = false;
    GameObject& track = Box(row.gameObject(), "Switch", 622, 33, 120, 64);
    sw.track = &Panel(track, sw.offColor, 32, false);
    sw.track->raycastTarget = false;
    GameObject& knob = Box(track, "Knob", 0, 0, 52, 52);
    Panel(knob, kKnob, 26, true).raycastTarget = false;
    sw.knob = knob.GetComponent<RectTransform>();
    row.AddListener([&sw] { sw.Toggle(); });
    // Arabic reads the caption first, from the right; the knob's side follows the switch.
    auto& rtl = row.gameObject().AddComponent<RtlLayout>();
    rtl.mirrored = {text.GetComponent<RectTransform>(), state.GetComponent<RectTransform>(),
                    track.GetComponent<RectTransform>()};
    rtl.aligned = {text.GetComponent<Text>(), sw.state};
    return row;
}

}  // namespace

SettingsScreens BuildSettingsScreens(GameObject& canvas, UiRoot& ui, View& menu, View& match,
                                     const std::string& language) {
    Scene::BuildScope build(canvas.scene());
    SettingsScreens s;
    PlayerSettings::Apply();

    // Settings, from a gear in the menu's top bar.
    GameObject* panel = nullptr;
    GameObject& settingsLayer = Modal(canvas, "Settings", 300, 1320, &panel);
    auto& settings = settingsLayer.AddComponent<SettingsPopup>();
    // The controller's object is the layer it shows and hides: keep it reachable.
    settings.panel = &settingsLayer;
    settings.running = language;
    Label(Box(*panel, "Title", 0, 30, 900, 110), "Settings", 72, labels::kSettings);
    SwitchRow(*panel, "Effects", 170, labels::kSoundEffects, SoundSwitch::Kind::Effects);
    SwitchRow(*panel, "Music", 320, labels::kMusic, SoundSwitch::Kind::Music);
    Label(Box(*panel, "LanguageTitle", 0, 480, 900, 80), "Language", 52, labels::kLanguage);
    const auto& languages = PlayerSettings::Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const float x = 60 + 265.0f * static_cast<float>(i % 3);
        const float y = 575 + 120.0f * static_cast<float>(i / 3);
        engine::Button& b = uibuild::Button(*panel, languages[i].code, x, y, 250, 100, kViolet,
                                            languages[i].name, nullptr, 44);
        const std::string code = languages[i].code;
        b.AddListener([&settings, code] { settings.Choose(code); });
        settings.languages.emplace_back(code, b.GetComponent<Image>());
    }
    GameObject& note = Box(*panel, "Note", 0, 1060, 900, 70);
    Label(note, "Takes effect at the next start", 38, labels::kLanguageNote);
    engine::Button& close = uibuild::Button(*panel, "Close", 250, 1170, 400, 120, kBrandPink,
                                            "Close", labels::kClose, 60);
    close.AddListener([&settings] { settings.Close(); });
    auto& settingsKeys = settingsLayer.AddComponent<DialogKeys>();
    settingsKeys.primary = &close;
    settingsKeys.decline = &close;
    s.settings = &settings;

    GameObject& menuRoot = menu.gameObject();
    s.gear = &uibuild::Button(menuRoot, "Settings gear", 470, 50, 140, 120, kViolet, "\u2699",
                              nullptr, 80);
    s.gear->AddListener([&settings] { settings.Open(); });

    // Pause, from a control at the top of the match view or Escape.
    GameObject& pauseHolder = Fill(canvas, "Pause");
    auto& pause = pauseHolder.AddComponent<PauseMenu>();
    GameObject& pauseLayer = Modal(pauseHolder, "PausePanel", 600, 680, &panel);
    pause.panel = &pauseLayer;
    pause.match = &match;
    Label(Box(*panel, "Title", 0, 30, 900, 110), "Paused", 72, labels::kPaused);
    engine::Button& resume = uibuild::Button(*panel, "Resume", 160, 170, 580, 140, kBrandPink,
                                             "Resume", labels::kResume, 64);
    resume.AddListener([&pause] { pause.Resume(); });
    SwitchRow(*panel, "Effects", 350, labels::kSoundEffects, SoundSwitch::Kind::Effects);
    SwitchRow(*panel, "Music", 500, labels::kMusic, SoundSwitch::Kind::Music);
    auto& pauseKeys = pauseLayer.AddComponent<DialogKeys>();
    pauseKeys.primary = &resume;
    pauseKeys.decline = &resume;
    s.pause =
        &uibuild::Button(match.gameObject(), "Pause", 490, 20, 100, 90, kViolet, "II", nullptr, 56);
    s.pause->AddListener([&pause] { pause.Pause(); });
    auto* matchKeys = match.gameObject().GetComponent<DialogKeys>();
    if (!matchKeys) matchKeys = &match.gameObject().AddComponent<DialogKeys>();
    matchKeys->decline = s.pause;
    ui.onFocusLost = [&pause] { pause.WindowFocusLost(); };
    s.pauseMenu = &pause;

    // Escape on the menu asks first.
    GameObject& quitLayer = Modal(canvas, "Quit", 700, 460, &panel);
    auto& quit = quitLayer.AddComponent<QuitPrompt>();
    quit.panel = &quitLayer;
    Label(Box(*panel, "Question", 0, 50, 900, 160), "Quit the game?", 64, labels::kQuitAsk);
    // Staying is the default, and wears the colour of the default control.
    engine::Button& yes =
        uibuild::Button(*panel, "Quit", 60, 260, 370, 140, kViolet, "Quit", labels::kQuit, 60);
    engine::Button& no = uibuild::Button(*panel, "Stay", 470, 260, 370, 140, kBrandPink,
                                         "Cancel", labels::kCancel, 60);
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
