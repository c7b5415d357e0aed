#pragma once
#include <string>
#include <string_view>

namespace platform {

// Facts about the machine and the build, for analytics and the language default.

// One of SupportedLanguages(), from the first non-empty of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG; "en" when none names a language we have.
std::string SystemLanguage();

// The language code for one locale value such as "zh_TW.UTF-8" (zh-Hant) or a
// LANGUAGE list such as "fr_CA:en" (its first known entry); "" when none is known.
std::string LanguageFromLocale(std::string_view locale);

// Kernel name and release, such as "Linux 6.1.0".
std::string OperatingSystemName();

// The host name, or "Desktop" when there is none.
std::string DeviceModel();

// The kind of machine, such as "Desktop x86_64", never its name: for servers that are
// not ours, since a host name often carries its owner's name.
std::string MachineKind();

// A random identifier made on first use and kept in the data root, so that it stays the
// same across launches of one profile.
std::string DeviceIdentifier();
// The same, kept in the given file (tests).
std::string DeviceIdentifier(const std::string& file);

std::string ProductName();  // "Runway Duel"
std::string Version();      // the build's version, such as "0.1.0"
// The application's identifier, the name stores and ad servers know it by.
std::string ApplicationIdentifier();

}  // namespace platform
