#pragma once

namespace engine {

// What the engine keeps for the whole process, each piece put back by its owner:
//   the asset store            AssetLibrary::Global()     empty
//   the sound manager          SoundManager::Instance()   nothing playing, the switches on,
//                                                          not muted, not paused
//   the popup registry         PopupRegistry              no template
//   the sky                    RenderSettings::skybox     none
//   the screen's size          Screen                     540 x 960
// ResetProcessState puts all of it back as a fresh process has it, and the platform's
// pieces too (platform/ProcessState.hpp): for tests, between cases. No scene may be
// alive: the pictures and templates it points into go.
void ResetProcessState();

}  // namespace engine
