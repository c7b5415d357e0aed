/*
 * Checks the facts read from the device: the interface language derived from locale variables, the
 * identifier stored in a file, and the build and system names. Language tests change the process
 * environment, so their fixture clears the variables first and restores them afterwards.
 */
#include "platform/DeviceInfo.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "platform/Files.hpp"
#include "platform/TempDir.hpp"

namespace {

TEST(DeviceInfo, LocaleValuesMapToOurLanguages) {
    // Chinese is decided by script or region, and plain "zh" counts as simplified. In a
    // colon-separated list the first language we have wins: "nl:de_AT:en" skips Dutch and gives
    // "de". No match gives an empty code.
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
            // Copied into a string before unsetenv, which may invalidate the pointer from getenv.
            // An empty optional means the variable was not set, which is not the same as set to
            // "".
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
    // Set but empty, so it is passed over, and LC_MESSAGES then wins over LANG.
    setenv("LANGUAGE", "", 1);
    EXPECT_EQ(platform::SystemLanguage(), "ja");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(platform::SystemLanguage(), "zh-Hant");
    // A language we lack falls back to English rather than to a later variable.
    setenv("LANGUAGE", "nl_NL", 1);
    EXPECT_EQ(platform::SystemLanguage(), "en");
}

TEST(DeviceInfo, IdentifierIsMadeOnceAndKept) {
    TempDir dir;
    // The profile folder does not exist yet, so making the identifier must create it too.
    const std::string file = dir / "profile/device-id";
    const std::string id = platform::DeviceIdentifier(file);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(platform::DeviceIdentifier(file), id);

    TempDir other;
    EXPECT_NE(platform::DeviceIdentifier(other / "device-id"), id);

    // Damaged content is replaced by a new identifier, which must be written back: the second call
    // returns the same one.
    std::ofstream(file) << "garbage";
    const std::string replaced = platform::DeviceIdentifier(file);
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(platform::DeviceIdentifier(file), replaced);
}

TEST(DeviceInfo, BuildFacts) {
    EXPECT_EQ(platform::ProductName(), "Runway Duel");
    EXPECT_FALSE(platform::Version().empty());
    EXPECT_FALSE(platform::DeviceModel().empty());
    EXPECT_FALSE(platform::OperatingSystemName().empty());
}

}  // namespace
