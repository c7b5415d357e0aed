#pragma once
#include <string>

namespace platform {

// Where the game's own files are once installed. The build gives each folder relative to
// the folder of the binary (bin/ or games/ under the prefix), so a prefix moved elsewhere
// as a whole keeps working:
//   <prefix>/bin/runway-duel
//   <prefix>/share/runway-duel/                     the content folder
//   <prefix>/lib/<triplet>/runway-duel/            the network module

// The folder of the running binary (from /proc/self/exe, symlinks resolved), without a
// trailing slash; empty when the system does not say.
std::string ExecutableDir();

// The installed content folder and module folder, for the running binary. Where the
// system does not say where the binary is (a sandbox without /proc), the folders under
// the prefix the build was configured for.
std::string InstalledContentDir();
std::string InstalledModuleDir();

}  // namespace platform
