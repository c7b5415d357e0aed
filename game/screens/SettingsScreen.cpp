/*
 * Builds the settings layer, hidden until the gear on the menu opens it, and the switch rows it
 * shares with the pause panel. Taps go to two controllers: a row toggles its own SoundSwitch,
 * while the gear, the language buttons and the close button call SettingsPopup. The listeners hold
 * references to these components, which live on the built objects.
 */
#include "game/screens/SettingsScreen.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/View.hpp"
#include "game/meta/PlayerSettings.hpp"
#include "game/meta/SettingsPopup.hpp"
#include "game/meta/SoundSwitch.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;
using namespace uibuild;

namespace {

const Color kKnob = Color::Hex(0xFFFFFF);

}  // namespace

engine::Button& SwitchRow(GameObject& panel, const char* name, float y, const char* caption,
                          SoundSwitch::Kind kind) {
    // The button's own caption stays blank; the row's text goes into the separate boxes below.
    engine::Button& row =
        uibuild::Button(panel, name, 60, y, 780, 130, kModalButton, "", nullptr, 56);
    GameObject& text = Box(row.gameObject(), "Caption", 30, 0, 400, 130);
    // The caption is passed twice, as the starting text and as the label key, so callers must pass
    // a label from labels, not plain words. Taps go through the text to the row.
    Label(text, caption, 48, caption, Text::Align::Left).raycastTarget = false;
    GameObject& state = Box(row.gameObject(), "State", 432, 0, 180, 130);
    auto& sw = row.gameObject().AddComponent<SoundSwitch>();
    sw.kind = kind;
    sw.state = &Label(state, "On", 42, nullptr, Text::Align::Right);
    sw.state->raycastTarget = false;
    // Centred in the row's height: 33 above, 64 of track, 33 below. It ends at 742 of 780.
    GameObject& track = Box(row.gameObject(), "Switch", 622, 33, 120, 64);
    sw.track = &Panel(track, sw.offColor, 32, false);
    sw.track->raycastTarget = false;
    // A radius of half the height makes the 52-unit knob a circle and gives the 64-high track
    // round ends.
    GameObject& knob = Box(track, "Knob", 0, 0, 52, 52);
    Panel(knob, kKnob, 26, true).raycastTarget = false;
    sw.knob = knob.GetComponent<RectTransform>();
    row.AddListener([&sw] { sw.Toggle(); });
    // Arabic reads the caption first, from the right; the knob's side follows the switch.
    auto& rtl = row.gameObject().AddComponent<RtlLayout>();
    // The knob is left out of this list on purpose: it moves with its track, and its side shows
    // the switch's state.
    rtl.mirrored = {text.GetComponent<RectTransform>(), state.GetComponent<RectTransform>(),
                    track.GetComponent<RectTransform>()};
    rtl.aligned = {text.GetComponent<Text>(), sw.state};
    return row;
}

SettingsScreen BuildSettingsScreen(GameObject& canvas, View& menu, const std::string& language) {
    Scene::BuildScope build(canvas.scene());
    SettingsScreen s;
    // Runs as the screen is built, so it does not wait for the panel to be opened.
    PlayerSettings::Apply();

    // Settings, from a gear in the menu's top bar.
    GameObject* panel = nullptr;
    // ModalLayer fills in `panel`, which must not be used before this call, and returns the layer
    // already hidden.
    GameObject& settingsLayer = ModalLayer(canvas, "Settings", 300, 1320, &panel);
    auto& settings = settingsLayer.AddComponent<SettingsPopup>();
    // The controller's object is the layer it shows and hides: keep it reachable.
    settings.panel = &settingsLayer;
    settings.running = language;
    Label(Box(*panel, "Title", 0, 30, 900, 110), "Settings", 72, labels::kSettings);
    SwitchRow(*panel, "Effects", 170, labels::kSoundEffects, SoundSwitch::Kind::Effects);
    SwitchRow(*panel, "Music", 320, labels::kMusic, SoundSwitch::Kind::Music);
    Label(Box(*panel, "LanguageTitle", 0, 480, 900, 80), "Language", 52, labels::kLanguage);
    const auto& languages = PlayerSettings::Languages();
    // Three columns, filled row by row: entry 4 is in column 1 of row 1, at x 325 and y 695. Four
    // rows, or 12 languages, end at 1035; a fifth would start at 1055 and run into the note at
    // 1060.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const float x = 60 + 265.0f * static_cast<float>(i % 3);
        const float y = 575 + 120.0f * static_cast<float>(i / 3);
        engine::Button& b = uibuild::Button(*panel, languages[i].code, x, y, 250, 100, kModalButton,
                                            languages[i].name, nullptr, 44);
        // A copy for the listener, which runs long after this loop has ended.
        const std::string code = languages[i].code;
        b.AddListener([&settings, code] { settings.Choose(code); });
        settings.languages.emplace_back(code, b.GetComponent<Image>());
    }
    GameObject& note = Box(*panel, "Note", 0, 1060, 900, 70);
    Label(note, "Takes effect at the next start", 38, labels::kLanguageNote);
    engine::Button& close = uibuild::Button(*panel, "Close", 250, 1170, 400, 120, kBrandPink,
                                            "Close", labels::kClose, 60);
    close.AddListener([&settings] { settings.Close(); });
    // A language is chosen at the tap on its button, so there is nothing to confirm or cancel and
    // both roles go to Close.
    auto& settingsKeys = settingsLayer.AddComponent<DialogKeys>();
    settingsKeys.primary = &close;
    settingsKeys.decline = &close;
    s.settings = &settings;

    GameObject& menuRoot = menu.gameObject();
    // The gear hangs on the menu, not on the layer, which is inactive while closed and would hide
    // it. 470 plus half of 140 puts it at the middle of the 1080 canvas. The sign needs no
    // translation, hence no label.
    s.gear = &uibuild::Button(menuRoot, "Settings gear", 470, 50, 140, 120, kModalButton, "\u2699",
                              nullptr, 80);
    s.gear->AddListener([&settings] { settings.Open(); });

    return s;
}
