/*
 * Resets the engine's process-wide state piece by piece through static members and shared
 * instances, then runs the platform's reset last.
 */
#include "engine/core/ProcessState.hpp"

#include "engine/audio/SoundManager.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/world/RenderSettings.hpp"
#include "platform/ProcessState.hpp"

namespace engine {

void ResetProcessState() {
    SoundManager& sound = SoundManager::Instance();
    sound.StopAll();
    sound.SetMute(false);
    sound.SetMusicOn(true);
    sound.SetEffectsOn(true);
    sound.SetPaused(false);
    PopupRegistry::Clear();
    RenderSettings::skybox = nullptr;
    // Frees the assets themselves, so the sky is unset first and cannot be left pointing at one.
    AssetLibrary::Global().Clear();
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    platform::ResetProcessState();
}

}  // namespace engine
