/*
 * Checks how a locale becomes one of the supported language codes, and how a stored device
 * identifier is created, reused or replaced. The language tests go from the pure mapping of a
 * locale string to the lookup through environment variables, which a fixture clears first and
 * restores afterwards. The identifier tests work on files in temporary folders: they compare the
 * returned id with the bytes on disk and with any copies kept beside them. Most of them call the
 * function on a prepared path and then inspect what is left there.
 */
#include "platform/DeviceInfo.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "platform/Files.hpp"
#include "platform/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace {

TEST(DeviceInfo, LocaleValuesMapToOurLanguages) {
    // Encoding and modifier suffixes do not affect the result. For Chinese the region or script
    // picks the variant, and a bare zh means Hans. A colon-separated list yields its first
    // supported entry, so "nl:de_AT:en" skips nl and gives de. An empty code means that nothing
    // matched.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_TW.UTF-8", "zh-Hant"},
        {"zh_HK", "zh-Hant"},
        {"zh_MO.UTF-8", "zh-Hant"},
        {"zh-Hant", "zh-Hant"},
        {"zh_Hant_TW", "zh-Hant"},
        {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"ja_JP.UTF-8", "ja"},
        {"ko_KR.eucKR", "ko"},
        {"ru_RU.KOI8-R", "ru"},
        {"ar_EG.UTF-8", "ar"},
        {"es_MX", "es"},
        {"pt_BR.UTF-8", "pt"},
        {"fr_CA", "fr"},
        {"tr_TR.UTF-8", "tr"},
        {"de_DE@euro", "de"},
        {"en_GB.UTF-8", "en"},
        {"fr_CA:en", "fr"},
        {"nl:de_AT:en", "de"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"nl_NL.UTF-8", ""},
        {"", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(platform::LanguageFromLocale(locale), code) << locale;
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Unset and empty are stored differently, so TearDown can restore either exactly. The
            // value is copied into a string before unsetenv, which may invalidate the pointer from
            // getenv.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, FirstNonEmptyVariableDecides) {
    EXPECT_EQ(platform::SystemLanguage(), "en");
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANGUAGE", "", 1);
    // The empty LANGUAGE is passed over, and LC_MESSAGES wins over LANG.
    EXPECT_EQ(platform::SystemLanguage(), "ja");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(platform::SystemLanguage(), "zh-Hant");
    // A language we lack falls back to English rather than to a later variable.
    setenv("LANGUAGE", "nl_NL", 1);
    EXPECT_EQ(platform::SystemLanguage(), "en");
}

TEST(DeviceInfo, IdentifierIsMadeOnceAndKept) {
    TempDir dir;
    // The profile folder does not exist yet, so the id can only be kept if the call creates it.
    const std::string file = dir / "profile/device-id";
    const std::string id = platform::DeviceIdentifier(file);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(platform::DeviceIdentifier(file), id);

    TempDir other;
    // A second path gets a different id, so the value belongs to the file and is not derived from
    // the machine.
    EXPECT_NE(platform::DeviceIdentifier(other / "device-id"), id);

}

bool IsIdentifier(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Nothing stored is thrown away: an identifier file the game cannot use is kept beside
// it under a name of its own before a new one is made, and one it cannot read at all is
// left as it is (the run uses an identifier of its own, kept nowhere).
TEST(DeviceInfo, AnIdentifierFileThatCannotBeUsedIsKeptAsideOrLeftAlone) {
    namespace fs = std::filesystem;
    // The upper-case half shows that a stored id is accepted in either case and returned
    // unchanged. IsIdentifier would reject it, so the valid case is compared with the file's bytes
    // instead.
    const std::string valid = "0123456789abcdef0123456789ABCDEF";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::vector<std::string> kept;  // the kept copies' bytes
        bool replaced;                  // a new identifier is in the file afterwards
        fs::file_type after = fs::file_type::regular;
    };
    const auto write = [](const std::string& bytes) {
        // Captures the bytes by value because the argument is a temporary that is gone by the time
        // make runs.
        return [bytes](const std::string& p) { std::ofstream(p, std::ios::binary) << bytes; };
    };
    const Case cases[] = {
        {"valid, with its line end", write(valid + "\n"), {}, false},
        {"malformed", write("garbage\n"), {"garbage\n"}, true},
        {"one digit short", write(valid.substr(1)), {valid.substr(1)}, true},
        {"far too large", write(std::string(4096, 'a')), {std::string(4096, 'a')}, true},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, {}, false,
         fs::file_type::fifo},
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inner"); }, {},
         false, fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir / "device-id";
        c.make(file);
        // Read before the call, which may move the file aside. It is empty for the FIFO and the
        // folder, sending them to the else branch below together with the replaced files.
        const auto before = platform::ReadTextFile(file);
        const std::string id = platform::DeviceIdentifier(file);
        EXPECT_EQ(KeptCopies(dir.Path(), "device-id"), c.kept);
        EXPECT_EQ(fs::symlink_status(file).type(), c.after);
        if (before && !c.replaced) {
            EXPECT_EQ(id + "\n", *before) << "a valid identifier is the one used";
            EXPECT_EQ(platform::ReadTextFile(file), before);
        } else {
            EXPECT_TRUE(IsIdentifier(id)) << id;
        }
        if (c.replaced) {
            EXPECT_EQ(platform::ReadTextFile(file), id + "\n");
            EXPECT_EQ(platform::DeviceIdentifier(file), id) << "the new one is kept";
        }
    }
}

// Root reads every file whatever its mode: the game runs as an ordinary user here.
TEST(DeviceInfo, AnIdentifierFileWithoutReadPermissionIsNeverWrittenOver) {
    TempDir dir;
    const std::string file = dir / "device-id";
    std::ofstream(file) << "0123456789abcdef0123456789abcdef\n";
    ASSERT_EQ(chmod(file.c_str(), 0200), 0);  // writable, not readable
    EXPECT_TRUE(WithoutRoot(dir.Path(), [&] {
        return IsIdentifier(platform::DeviceIdentifier(file));
    }));
    ASSERT_TRUE(RestoreMode(file, 0600));
    // The mode had to be restored first, or an ordinary user could not read the file back here.
    EXPECT_EQ(platform::ReadTextFile(file), "0123456789abcdef0123456789abcdef\n");
    EXPECT_TRUE(KeptCopies(dir.Path(), "device-id").empty());
}

TEST(DeviceInfo, BuildFacts) {
    EXPECT_EQ(platform::ProductName(), "Runway Duel");
    EXPECT_FALSE(platform::Version().empty());
    EXPECT_FALSE(platform::DeviceModel().empty());
    EXPECT_FALSE(platform::OperatingSystemName().empty());
}

}  // namespace
