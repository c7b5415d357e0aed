#pragma once
#include <string>
#include <vector>

// The player's own settings: sound effects and music on or off, and the language. They
// live in the preferences under keys of their own beside the progress store's, are
// written as soon as they change, and reach the sound manager at once. The ads' mute is
// apart from them: an ad's unmute never brings back what the player switched off.
class PlayerSettings {
  public:
    static constexpr const char* kEffectsKey = "PlayerSoundEffects";
    static constexpr const char* kMusicKey = "PlayerMusic";
    static constexpr const char* kLanguageKey = "PlayerLanguage";

    struct Language {
        const char* code;
        const char* name;  // in the language itself
    };
    static const std::vector<Language>& Languages();

    // Reads the stored switches into the sound manager (both on when none is stored).
    static void Apply();
    static bool EffectsOn();
    static bool MusicOn();
    static void SetEffectsOn(bool on);
    static void SetMusicOn(bool on);
    // The chosen language code, "" for the device's; a stored code the game does not
    // speak reads as "".
    static std::string LanguageCode();
    static void SetLanguageCode(const std::string& code);
};
