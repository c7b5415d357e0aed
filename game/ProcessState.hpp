#pragma once

namespace game {

// Everything the game keeps for the whole process beyond the singletons of its scene
// (DataManager::instance and the others live and die with their scene), by owner:
//   the platform's pieces      platform/ProcessState.hpp: the data folder's root, the
//                              preference store, the HTTP and remote-settings clients,
//                              the analytics clients, the URL opener, the advertising id
//   the engine's pieces        engine/core/ProcessState.hpp: the asset store, the sound
//                              manager, the popup registry, the sky, the screen's size
//   the language table         LanguageRepo: its file, its loader, the language override
//   the ad facade              AdManager: every slot, the mute handler
//   the house ads' clock       UIAds::Now: the system clock
//   the traffic facts          TrafficInfo::Source: none
//   the cross-promotion app    VonuManager::AppId: none
// ResetProcessState puts all of it back as a fresh process has it. Tests call it between
// cases (GameTestEnvironment does, on the way in and out); no scene may be alive.
void ResetProcessState();

}  // namespace game
