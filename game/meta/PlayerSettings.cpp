/*
 * Keeps the player's choices in the preference store and passes the sound ones on to the sound
 * manager. The store is the only state: each getter reads it afresh, and each setter writes and
 * saves it. Apply brings the sound manager in line with what is stored.
 */
#include "game/meta/PlayerSettings.hpp"

#include <algorithm>

#include "engine/audio/SoundManager.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

bool Switch(const char* key) {
    platform::PreferenceStore& prefs = platform::PreferenceStore::Global();
    // A key never written reads as on, and so does a stored value other than 0.
    return !prefs.HasKey(key) || prefs.GetInt(key) != 0;
}

void Store(const char* key, bool on) {
    platform::PreferenceStore& prefs = platform::PreferenceStore::Global();
    prefs.SetInt(key, on ? 1 : 0);
    // Kept at once: a choice must not wait for the end of the run to be safe.
    prefs.Save();
}

}  // namespace

const std::vector<PlayerSettings::Language>& PlayerSettings::Languages() {
    // Built on the first call and kept until the program ends, so the returned reference and its
    // pointers stay valid.
    static const std::vector<Language> languages = {
        {"en", "English"},   {"zh-Hans", "简体中文"}, {"zh-Hant", "繁體中文"}, {"ja", "日本語"},
        {"ko", "한국어"},    {"ru", "Русский"},       {"ar", "العربية"},       {"es", "Español"},
        {"pt", "Português"}, {"fr", "Français"},      {"tr", "Türkçe"},        {"de", "Deutsch"},
    };
    return languages;
}

void PlayerSettings::Apply() {
    engine::SoundManager& sound = engine::SoundManager::Instance();
    sound.SetEffectsOn(EffectsOn());
    sound.SetMusicOn(MusicOn());
}

bool PlayerSettings::EffectsOn() {
    return Switch(kEffectsKey);
}

bool PlayerSettings::MusicOn() {
    return Switch(kMusicKey);
}

void PlayerSettings::SetEffectsOn(bool on) {
    Store(kEffectsKey, on);
    engine::SoundManager::Instance().SetEffectsOn(on);
}

void PlayerSettings::SetMusicOn(bool on) {
    Store(kMusicKey, on);
    engine::SoundManager::Instance().SetMusicOn(on);
}

std::string PlayerSettings::LanguageCode() {
    const std::string code = platform::PreferenceStore::Global().GetString(kLanguageKey);
    const auto& known = Languages();
    // The match is exact, including case: "en" is found, "EN" gives "".
    bool spoken =
        std::any_of(known.begin(), known.end(), [&](const Language& l) { return code == l.code; });
    return spoken ? code : "";
}

void PlayerSettings::SetLanguageCode(const std::string& code) {
    platform::PreferenceStore& prefs = platform::PreferenceStore::Global();
    // Stored as given; LanguageCode does the filtering when it reads, so "" returns the choice to
    // the device's language.
    prefs.SetString(kLanguageKey, code);
    prefs.Save();
}
