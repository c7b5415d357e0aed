#pragma once

namespace platform {

// What this layer keeps for the whole process, each piece put back by its owner:
//   the data folder's root        DataPaths.hpp               the default rule
//   the memory profile            MemoryProfile.hpp           none, its files forgotten
//   the preference store          PreferenceStore::Global()   empty, bound to no file yet
//   the HTTP client               HttpClient::Global()        nothing in flight, none started
//   the remote-settings client    RemoteConfigClient::Global() no address, no subscriber
//   the two analytics clients     their switches              on, their logs closed
//   the URL opener                UrlOpener.hpp               the system's
//   the advertising id            AdvertisingIdProvider::GAID none
// ResetProcessState puts all of it back as a fresh process has it: for tests, between
// cases (the game's own list, game/ProcessState.hpp, calls it). Requests in flight are
// dropped and unsaved preferences are lost.
void ResetProcessState();

}  // namespace platform
