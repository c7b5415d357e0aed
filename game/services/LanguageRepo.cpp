#include "game/services/LanguageRepo.hpp"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"

LanguageRepo* LanguageRepo::Instance = nullptr;
std::vector<LanguageRepo::Config> LanguageRepo::_configs;

namespace {

std::filesystem::path DefaultConfigPath() {
    return std::filesystem::path("assets") / LanguageRepo::kConfigFile;
}

std::filesystem::path g_configPath = DefaultConfigPath();
LanguageRepo::Loader g_loader;
std::string g_languageOverride;
// The table is read once per run: a singleton built later (in a new scene) takes the
// table and the language the first one read. Set once the first singleton has woken.
std::optional<SystemLanguage> g_runLanguage;

// One line into fields. A field that opens with a quote runs to its closing quote
// (separators inside it are text); one whose quote never closes is read as plain text.
std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    for (;;) {
        if (pos < line.size() && line[pos] == '"') {
            std::string value;
            std::size_t i = pos + 1;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += line[i++];
            }
            if (closed) {
                // Text between the closing quote and the separator is kept as written.
                const std::size_t end = line.find(separator, i);
                value += line.substr(i, end == std::string_view::npos ? end : end - i);
                fields.push_back(std::move(value));
                if (end == std::string_view::npos) break;
                pos = end + 1;
                continue;
            }
        }
        const std::size_t end = line.find(separator, pos);
        fields.emplace_back(line.substr(pos, end == std::string_view::npos ? end : end - pos));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return fields;
}

char SeparatorOf(std::string_view header) {
    const std::size_t at = header.find_first_of("\t;");
    return at == std::string_view::npos ? ',' : header[at];
}

}  // namespace

// ---- the table ------------------------------------------------------------------------

LanguageRepo::Table LanguageRepo::ParseTable(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Table table;
    bool haveHeader = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // A Windows line end is part of the line break, not of the last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (!haveHeader) {
            table.separator = SeparatorOf(line);
            table.header = SplitFields(line, table.separator);
            haveHeader = true;
            continue;
        }
        table.records.push_back({lineNumber, SplitFields(line, table.separator)});
    }
    return table;
}

LanguageRepo::Config LanguageRepo::Config::FromFields(const std::vector<std::string>& fields) {
    Config c;
    c.Label = fields.at(0);
    c.Chinese = fields.at(1);
    c.English = fields.at(2);
    c.Arabic = fields.at(3);
    c.Korean = fields.at(4);
    c.Russian = fields.at(5);
    c.Japanese = fields.at(6);
    c.ChineseTraditional = fields.at(7);
    c.Spanish = fields.at(8);
    c.Portuguese = fields.at(9);
    c.French = fields.at(10);
    c.Turkish = fields.at(12);
    c.German = fields.at(13);
    return c;
}

std::string LanguageRepo::Config::GetCurrentLanguageText() const {
    switch (CurrentLanguage()) {
        case SystemLanguage::Arabic:
            return Arabic;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return Chinese;
        case SystemLanguage::ChineseTraditional:
            return ChineseTraditional;
        case SystemLanguage::French:
            return French;
        case SystemLanguage::German:
            return German;
        case SystemLanguage::Japanese:
            return Japanese;
        case SystemLanguage::Korean:
            return Korean;
        case SystemLanguage::Portuguese:
            return Portuguese;
        case SystemLanguage::Russian:
            return Russian;
        case SystemLanguage::Spanish:
            return Spanish;
        case SystemLanguage::Turkish:
            return Turkish;
        default:
            return English;
    }
}

// ---- the singleton --------------------------------------------------------------------

void LanguageRepo::Awake() {
    if (Instance && Instance != this) {
        // The table is read once per run; a later copy must not read it again.
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (g_runLanguage) {
        currentLanguage = *g_runLanguage;
        return;
    }
    // A failed load throws past SetLanguage on purpose: a broken table shows English for
    // the whole run.
    g_runLanguage = SystemLanguage::English;
    _configs.clear();
    LoadConfig();
    SetLanguage();
    g_runLanguage = currentLanguage;
}

void LanguageRepo::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LanguageRepo::LoadConfig() {
    std::optional<std::string> text;
    std::string error;
    if (g_loader) {
        text = g_loader();
    } else {
        platform::FileRead read = platform::ReadBoundedFile(g_configPath, kMaxConfigBytes);
        if (read.status == platform::ReadStatus::Ok) {
            text = std::move(read.text);
        } else {
            error = std::move(read.error);
        }
    }
    if (!text)
        throw std::runtime_error(std::string(kResourceName) + ": cannot be read" +
                                 (error.empty() ? "" : ": " + error));
    const Table table = ParseTable(*text);
    std::map<std::string, int> firstLine;
    for (const Table::Record& record : table.records) {
        if (record.fields.size() < kColumns)
            throw std::runtime_error(std::string(kResourceName) + ": line " +
                                     std::to_string(record.line) + " has " +
                                     std::to_string(record.fields.size()) + " fields, " +
                                     std::to_string(kColumns) + " needed");
        _configs.push_back(Config::FromFields(record.fields));
        // A label belongs to one record. A repeat is the authors' slip, reported here
        // once; its lookups leave every control with the text it has.
        const auto [first, isNew] = firstLine.emplace(record.fields[0], record.line);
        if (!isNew)
            platform::LogError(std::string(kResourceName) + ": line " +
                               std::to_string(record.line) + ": label \"" + record.fields[0] +
                               "\" is in more than one record (first on line " +
                               std::to_string(first->second) + "); its controls keep their text");
    }
}

void LanguageRepo::SetLanguage() {
    const SystemLanguage device = DeviceLanguage();
    switch (device) {
        case SystemLanguage::Unknown:
        case SystemLanguage::English:
            break;  // the English column, as at construction
        default:
            currentLanguage = device;
    }
}

std::string LanguageRepo::GetTextByLabel(const std::string& label, const std::string& kept) {
    const Config* match = nullptr;
    for (const Config& c : _configs) {
        if (c.Label != label) continue;
        if (match) return kept;  // repeated: reported at load
        match = &c;
    }
    return match ? match->GetCurrentLanguageText() : std::string();
}

SystemLanguage LanguageRepo::CurrentLanguage() {
    return Instance ? Instance->currentLanguage : SystemLanguage::English;
}

// ---- where the table and the language come from ----------------------------------------

namespace {

// Another table or another device language: the next first singleton reads afresh.
void ForgetTable() {
    g_runLanguage.reset();
}

}  // namespace

void LanguageRepo::SetConfigPath(std::filesystem::path path) {
    if (path == g_configPath) return;
    g_configPath = std::move(path);
    ForgetTable();
}

const std::filesystem::path& LanguageRepo::ConfigPath() {
    return g_configPath;
}

void LanguageRepo::SetConfigLoader(Loader loader) {
    g_loader = std::move(loader);
    ForgetTable();
}

void LanguageRepo::SetSystemLanguageOverride(std::string code) {
    if (code == g_languageOverride) return;
    g_languageOverride = std::move(code);
    ForgetTable();
}

void LanguageRepo::ResetSource() {
    g_configPath = DefaultConfigPath();
    g_loader = nullptr;
    g_languageOverride.clear();
    _configs.clear();
    ForgetTable();
}

SystemLanguage LanguageRepo::DeviceLanguage() {
    return SystemLanguageFromCode(g_languageOverride.empty() ? platform::SystemLanguage()
                                                             : g_languageOverride);
}

namespace {

struct CodeEntry {
    const char* code;
    SystemLanguage language;
};

constexpr CodeEntry kCodes[] = {
    {"en", SystemLanguage::English},
    {"zh-Hans", SystemLanguage::ChineseSimplified},
    {"zh-Hant", SystemLanguage::ChineseTraditional},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"ru", SystemLanguage::Russian},
    {"ar", SystemLanguage::Arabic},
    {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese},
    {"fr", SystemLanguage::French},
    {"tr", SystemLanguage::Turkish},
    {"de", SystemLanguage::German},
    // Chinese without a script, as some devices report it.
    {"zh", SystemLanguage::Chinese},
};

}  // namespace

SystemLanguage LanguageRepo::SystemLanguageFromCode(std::string_view code) {
    for (const CodeEntry& entry : kCodes)
        if (code == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

const char* LanguageRepo::LanguageCode(SystemLanguage language) {
    if (language == SystemLanguage::Chinese) return "zh-Hans";
    for (const CodeEntry& entry : kCodes)
        if (entry.language == language) return entry.code;
    return "en";
}
