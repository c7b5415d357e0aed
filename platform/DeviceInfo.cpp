/*
 * Answers questions about the machine and the build: language, system name, host name, machine
 * type, version and a lasting random identifier. The language comes from environment variables,
 * whose values are cut into single locales and matched against the supported codes. The system
 * facts are asked of the kernel on each call and fall back to fixed words when it gives none. The
 * identifier is read from a file and checked; a missing or damaged one is replaced, while an
 * unreadable one stays untouched and the run gets a temporary identifier.
 */
#include "platform/DeviceInfo.hpp"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <random>

#include "platform/CommandLine.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"

#ifndef RD_VERSION
#define RD_VERSION "0.0.0"
#endif

namespace platform {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "zh_TW.UTF-8@euro" -> language "zh", the rest "tw" (region or script, lower case).
std::string FromOneLocale(std::string_view locale) {
    // Without a dot or at sign, stop is npos and substr keeps the whole text. "fr_CA.UTF-8"
    // becomes the tag "fr_ca", then "fr" and "ca".
    const auto stop = locale.find_first_of(".@");
    const std::string tag = Lower(locale.substr(0, stop));
    const auto split = tag.find_first_of("_-");
    const std::string language = tag.substr(0, split);
    const std::string rest = split == std::string::npos ? "" : tag.substr(split + 1);

    // Chinese is settled before the general lookup because its codes carry a script that the
    // language part alone cannot choose. Matching a prefix lets "hant_hk" count as traditional; a
    // bare "zh" ends up simplified.
    if (language == "zh") {
        // Script first (zh-Hant, zh_Hans_CN), then the regions that write traditional.
        if (rest.rfind("hant", 0) == 0) return "zh-Hant";
        if (rest.rfind("hans", 0) == 0) return "zh-Hans";
        if (rest == "tw" || rest == "hk" || rest == "mo") return "zh-Hant";
        return "zh-Hans";
    }
    for (const std::string& code : SupportedLanguages()) {
        if (code.find('-') == std::string::npos && language == code) return code;
    }
    return "";
}

// Each digit uses the low four bits of one draw. The length and alphabet must stay within what
// LooksLikeIdentifier accepts, or the next start would set the stored file aside as malformed.
std::string NewIdentifier() {
    std::random_device entropy;
    std::mt19937_64 mix((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += digits[mix() & 15];
    return id;
}

bool LooksLikeIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

// An empty or unknown entry is passed over, so ":en" still reaches "en".
std::string LanguageFromLocale(std::string_view locale) {
    while (!locale.empty()) {
        const auto colon = locale.find(':');
        const std::string code = FromOneLocale(locale.substr(0, colon));
        if (!code.empty()) return code;
        if (colon == std::string_view::npos) break;
        locale.remove_prefix(colon + 1);
    }
    return "";
}

std::string SystemLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with any text decides: if it names no known language the answer is
        // "en", and later variables are not tried.
        if (value && value[0]) {
            const std::string code = LanguageFromLocale(value);
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}

std::string OperatingSystemName() {
    utsname info{};
    if (uname(&info) != 0) return "Unknown";
    return std::string(info.sysname) + " " + info.release;
}

std::string DeviceModel() {
    // The array is zeroed and its last byte withheld from gethostname, so even a truncated name
    // stays terminated.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "Desktop";
    return name;
}

std::string MachineKind() {
    utsname info{};
    if (uname(&info) != 0 || info.machine[0] == '\0') return "Desktop";
    return std::string("Desktop ") + info.machine;
}

std::string DeviceIdentifier(const std::string& file) {
    // An identifier is a few dozen bytes; read no more than that could need.
    FileRead read = ReadBoundedFile(file, 1024);
    // Stays empty for a missing file, which has nothing to move aside.
    std::string problem;
    switch (read.status) {
        case ReadStatus::Missing:
            break;
        case ReadStatus::Ok: {
            std::string text = std::move(read.text);
            // Drops the newline that the write below adds, which would fail the length check.
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
                text.pop_back();
            if (LooksLikeIdentifier(text)) return text;
            problem = "malformed";
            break;
        }
        case ReadStatus::TooLarge:
            problem = "far too large";
            break;
        case ReadStatus::NotRegular:
        case ReadStatus::Failed: {
            // What cannot be read is left as it is, like the other files of the profile.
            const std::string message = "device identifier not kept: " + read.error +
                                        "; the file is left as it is, this run uses a new one";
            LogWarning(message);
            NoteWriteFailure(message);
            return NewIdentifier();
        }
    }
    std::string error;
    if (!problem.empty()) {
        // Must come before the write, which would replace the damaged file.
        const auto aside = KeepAside(file, &error);
        if (!aside) {
            const std::string message = "device identifier in " + file + " is " + problem +
                                        " and could not be moved aside, so it is left as it "
                                        "is and this run uses a new one: " + error;
            LogWarning(message);
            NoteWriteFailure(message);
            return NewIdentifier();
        }
        LogWarning("device identifier in " + file + " is " + problem + "; kept as " + *aside +
                   ", making a new one");
    }
    const std::string id = NewIdentifier();
    // WriteTextFileAtomic notes its own failure, so this branch only logs; the branches above that
    // never write note theirs themselves.
    if (!WriteTextFileAtomic(file, id + "\n", &error))
        LogWarning("device identifier not kept: " + error);
    return id;
}

std::string DeviceIdentifier() {
    // Fixed by the first call: a later change of the data root does not alter it, and an
    // identifier that could not be stored still stays the same for this run.
    static const std::string id = DeviceIdentifier(DataRoot() + "/device-id");
    return id;
}

std::string ProductName() {
    return "Runway Duel";
}

std::string Version() {
    return RD_VERSION;
}

std::string ApplicationIdentifier() {
    return "org.runwayduel.game";
}

}  // namespace platform
