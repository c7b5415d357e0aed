#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

// The device languages the table distinguishes; every other device language reads as
// Unknown and gets the English column. Chinese (no script given) and ChineseSimplified
// both read the simplified column.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
};

// Every translated text of the game comes from the table "language-config": one record
// per label, one column per language. The singleton reads it once when it wakes and
// picks the column from the device language; the table and the language then stay
// fixed for the run.
class LanguageRepo : public engine::Component {
  public:
    // One record of the table.
    struct Config {
        std::string Label;               // column 0
        std::string English;             // 2
        std::string Chinese;             // 1
        std::string ChineseTraditional;  // 7
        std::string Arabic;              // 3
        std::string Korean;              // 4
        std::string Russian;             // 5
        std::string Japanese;            // 6
        std::string Spanish;             // 8
        std::string Portuguese;          // 9
        std::string French;              // 10
        std::string Turkish;             // 12 (column 11 is the authors' and never read)
        std::string German;              // 13

        // The cell of the current language as it is: an empty cell gives "", with no
        // fallback to English.
        std::string GetCurrentLanguageText() const;

        // Fields by position; `fields` must hold at least kColumns entries.
        static Config FromFields(const std::vector<std::string>& fields);
    };

    // The table file as read: the header line and the records, fields unquoted.
    struct Table {
        struct Record {
            int line = 0;  // 1-based line in the file, for messages
            std::vector<std::string> fields;
        };
        char separator = ',';
        std::vector<std::string> header;
        std::vector<Record> records;
    };

    static constexpr std::size_t kColumns = 14;
    static constexpr const char* kResourceName = "language-config";
    static constexpr const char* kConfigFile = "language-config.tsv";
    // Twelve languages of every label take some ten kilobytes; far more is not our table.
    static constexpr std::size_t kMaxConfigBytes = std::size_t{4} << 20;

    static LanguageRepo* Instance;

    // The text of `label` in the current language; "" when no record has that label.
    // A label in more than one record has no text of its own: the lookup gives `kept`,
    // the text the caller shows now, and the load has reported the repeat.
    static std::string GetTextByLabel(const std::string& label, const std::string& kept = "");

    // Run by the first singleton of the run when it wakes. LoadConfig throws
    // std::runtime_error when the resource is missing or a record is short; the records
    // before it stay loaded. A repeated label is logged as an error and loading goes on.
    void LoadConfig();
    void SetLanguage();

    // Skips empty and "#" lines; the first remaining line is the header and decides the
    // separator (its first tab or ";", else ","). Fields are not trimmed; a quoted field
    // loses its quotes and has each doubled quote reduced to one.
    static Table ParseTable(std::string_view text);

    // Where the resource comes from. The game points the path at its content folder;
    // tests hand in text through a loader (an empty loader reads the path again). The
    // table is read once per run; after pointing at another source (or language) the
    // next singleton to wake with none alive reads the new one.
    using Loader = std::function<std::optional<std::string>()>;
    static void SetConfigPath(std::filesystem::path path);
    static const std::filesystem::path& ConfigPath();
    static void SetConfigLoader(Loader loader);

    // The language code ("fr", "zh-Hant"...) that replaces the system's locale, as given
    // with --lang; "" reads the locale again. Takes effect when the next singleton wakes.
    static void SetSystemLanguageOverride(std::string code);
    // No table, and the next one read from assets/language-config.tsv with no loader and
    // no override, as at start: the next singleton to wake reads it afresh.
    static void ResetSource();
    // The device language: the override, else the locale.
    static SystemLanguage DeviceLanguage();
    // Our language codes to the device enumeration; an unknown code gives Unknown.
    static SystemLanguage SystemLanguageFromCode(std::string_view code);
    // The code of the column a language reads, for choosing fonts ("en" for English and
    // for every language without a column).
    static const char* LanguageCode(SystemLanguage language);

    // The language whose column lookups return (English without a singleton).
    static SystemLanguage CurrentLanguage();
    static const std::vector<Config>& Configs() { return _configs; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static std::vector<Config> _configs;
    SystemLanguage currentLanguage = SystemLanguage::English;
};
