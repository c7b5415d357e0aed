/*
 * Finds font files on disk, opens one SDL_ttf font per face when it is first needed, and chooses
 * which face draws a character. Pick walks the language's order and asks Provides, which goes
 * through Open; Open tries a face's candidate files, each located by FindFile. The outcome, good
 * or bad, stays in the face's slot for the life of the chain. Search folders are process-wide and
 * guarded by one mutex, so they must be set before a face is first asked for: a face already tried
 * is not searched again.
 */
#include "engine/text/FontChain.hpp"

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/Log.hpp"

namespace engine {

namespace {

using Face = FontChain::Face;
namespace fs = std::filesystem;

struct Candidate {
    const char* file;
    const char* family;  // face to pick inside a collection; nullptr: the first face
};

// Bold faces first: the game's labels are bold white with a dark outline.
const std::vector<Candidate>& CandidatesFor(Face face) {
    static const std::vector<Candidate> latin = {{"NotoSans-Bold.ttf", nullptr},
                                                 {"DejaVuSans-Bold.ttf", nullptr},
                                                 {"NotoSans-Regular.ttf", nullptr},
                                                 {"DejaVuSans.ttf", nullptr}};
    static const std::vector<Candidate> arabic = {{"NotoSansArabic-Bold.ttf", nullptr},
                                                  {"NotoSansArabic-Regular.ttf", nullptr},
                                                  {"NotoNaskhArabic-Bold.ttf", nullptr},
                                                  {"DejaVuSans-Bold.ttf", nullptr}};
    // The four regional faces share the same two collection files; only the family name tells them
    // apart.
    static const std::vector<Candidate> jp = {{"NotoSansCJK-Bold.ttc", "Noto Sans CJK JP"},
                                              {"NotoSansCJK-Regular.ttc", "Noto Sans CJK JP"}};
    static const std::vector<Candidate> kr = {{"NotoSansCJK-Bold.ttc", "Noto Sans CJK KR"},
                                              {"NotoSansCJK-Regular.ttc", "Noto Sans CJK KR"}};
    static const std::vector<Candidate> sc = {{"NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"},
                                              {"NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"}};
    static const std::vector<Candidate> tc = {{"NotoSansCJK-Bold.ttc", "Noto Sans CJK TC"},
                                              {"NotoSansCJK-Regular.ttc", "Noto Sans CJK TC"}};
    static const std::vector<Candidate> wqy = {{"wqy-microhei.ttc", nullptr},
                                               {"wqy-zenhei.ttc", nullptr}};
    static const std::vector<Candidate> dejavu = {{"DejaVuSans-Bold.ttf", nullptr},
                                                  {"DejaVuSans.ttf", nullptr}};
    switch (face) {
        case Face::Latin:
            return latin;
        case Face::Arabic:
            return arabic;
        case Face::CjkJP:
            return jp;
        case Face::CjkKR:
            return kr;
        case Face::CjkSC:
            return sc;
        case Face::CjkTC:
            return tc;
        case Face::MicroHei:
            return wqy;
        default:
            return dejavu;
    }
}

// Face index inside the Debian CJK collection; checked against the family name.
long GuessIndex(const char* family) {
    // No family and the JP family both give 0. A wrong guess is harmless to the result, since Open
    // then searches the collection by name.
    if (!family) return 0;
    if (std::strstr(family, " KR")) return 1;
    if (std::strstr(family, " SC")) return 2;
    if (std::strstr(family, " TC")) return 3;
    return 0;
}

// Guards both ExtraDirs and OnlyDir; hold it while using either reference. As function statics,
// all three are built on first call, whatever the order of static initialisation.
std::mutex& SearchMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& ExtraDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

// While this is not empty, FindFile looks nowhere else.
std::string& OnlyDir() {
#ifdef __EMSCRIPTEN__
    static std::string dir = "/fonts";
#else
    static std::string dir;
#endif
    return dir;
}

// File name -> path of every font under the system folders, built once and only when
// a font is not where Debian puts it.
const std::map<std::string, std::string>& FontIndex() {
    // A snapshot: fonts installed after the first call are not seen until the program restarts.
    static const std::map<std::string, std::string> index = [] {
        std::map<std::string, std::string> m;
        for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
            std::error_code ec;
            // The error code keeps a missing or unreadable root from throwing; its walk just ends
            // and the next root follows.
            for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
                 it.increment(ec)) {
                // emplace keeps the first path for a name, so /usr/share/fonts wins over
                // /usr/local/share/fonts.
                if (it->is_regular_file(ec))
                    m.emplace(it->path().filename().string(), it->path().string());
            }
        }
        return m;
    }();
    return index;
}

// Searches from the most specific place to the slowest: the only folder, the added folders in the
// order they were added, the usual Debian folders, then the full index. Returns an empty string
// when nothing is found.
std::string FindFile(const std::string& name) {
    std::error_code ec;
    {
        std::lock_guard<std::mutex> lock(SearchMutex());
        if (!OnlyDir().empty()) {
            fs::path p = fs::path(OnlyDir()) / name;
            // A miss here is final, with no fall through to the system folders.
            return fs::exists(p, ec) ? p.string() : std::string();
        }
        for (const std::string& dir : ExtraDirs()) {
            fs::path p = fs::path(dir) / name;
            if (fs::exists(p, ec)) return p.string();
        }
    }
    for (const char* dir : {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                            "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy"}) {
        fs::path p = fs::path(dir) / name;
        if (fs::exists(p, ec)) return p.string();
    }
    const auto& index = FontIndex();
    auto it = index.find(name);
    return it == index.end() ? std::string() : it->second;
}

// Combining and Arabic marks, zero-width and direction controls, variation selectors and the byte
// order mark. Pick leaves these with the current face without checking for a glyph, so an accent
// such as U+0301 is not split from its letter into another run.
bool IsMarkOrIgnorable(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0610 && c <= 0x061A) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// Spaces and punctuation that fit in any script's run. The gap between 0x2F and 0x3A leaves out
// the digits, which therefore go through the language's order as letters do.
bool IsNeutral(char32_t c) {
    return c == U' ' || c == 0x00A0 || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
           (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E) || (c >= 0x2000 && c <= 0x206F);
}

// Pictographs (technical symbols, miscellaneous symbols, dingbats: the gear, arrows,
// stars) belong to no script. The other scripts' faces are large, the CJK collection
// most of all, and opening one only to learn that it lacks a symbol costs milliseconds
// and megabytes at start: the symbol face is asked right after the language's own.
bool IsPictograph(char32_t c) {
    return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF);
}

}  // namespace

FontChain::FontChain() {
    if (TTF_Init() == 0) {
        // TTF_Init is counted, so only a chain whose call succeeded may call TTF_Quit. Without it
        // Open returns nullptr for each face.
        ttfInit_ = true;
    } else {
        platform::LogError(std::string("Font engine failed: ") + TTF_GetError());
    }
}

FontChain::~FontChain() {
    // Fonts must be closed before TTF_Quit takes down the library they belong to.
    for (Slot& s : slots_) {
        if (s.font) TTF_CloseFont(s.font);
        s.font = nullptr;
    }
    if (ttfInit_) TTF_Quit();
}

void FontChain::AddSearchDirectory(const std::string& dir) {
    std::lock_guard<std::mutex> lock(SearchMutex());
    ExtraDirs().push_back(dir);
}

void FontChain::SetOnlyDirectory(const std::string& dir) {
    std::lock_guard<std::mutex> lock(SearchMutex());
    OnlyDir() = dir;
}

// Each list is non-empty, which Pick relies on when it takes the front, and holds just one
// regional CJK face, so a text does not mix regional styles.
const std::vector<Face>& FontChain::Order(const std::string& lang) const {
    // Each CJK language first uses its own regional face: the same character is drawn
    // differently in Japan, Korea, mainland China and Taiwan.
    static const std::vector<Face> western = {Face::Latin, Face::Arabic, Face::CjkSC,
                                              Face::MicroHei, Face::DejaVu};
    static const std::vector<Face> arabic = {Face::Arabic, Face::Latin, Face::CjkSC, Face::MicroHei,
                                             Face::DejaVu};
    static const std::vector<Face> hans = {Face::CjkSC, Face::Latin, Face::Arabic, Face::MicroHei,
                                           Face::DejaVu};
    static const std::vector<Face> hant = {Face::CjkTC, Face::Latin, Face::Arabic, Face::MicroHei,
                                           Face::DejaVu};
    static const std::vector<Face> ja = {Face::CjkJP, Face::Latin, Face::Arabic, Face::MicroHei,
                                         Face::DejaVu};
    static const std::vector<Face> ko = {Face::CjkKR, Face::Latin, Face::Arabic, Face::MicroHei,
                                         Face::DejaVu};
    // Codes must match exactly: "zh" alone gets the western order, where Chinese characters come
    // from CjkSC after Latin and Arabic.
    if (lang == "ar") return arabic;
    if (lang == "zh-Hans") return hans;
    if (lang == "zh-Hant") return hant;
    if (lang == "ja") return ja;
    if (lang == "ko") return ko;
    return western;
}

TTF_Font* FontChain::Open(Face face) {
    Slot& slot = slots_[static_cast<std::size_t>(face)];
    if (slot.tried) return slot.font;
    // Set before any work, so a missing font costs one search and one warning, not one per
    // character.
    slot.tried = true;
    if (!ttfInit_) return nullptr;
    // Only a starting size; Get changes it to what the caller wants.
    constexpr int kOpenSize = 32;
    for (const Candidate& c : CandidatesFor(face)) {
        std::string path = FindFile(c.file);
        if (path.empty()) continue;
        long index = GuessIndex(c.family);
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), kOpenSize, index);
        if (font && c.family) {
            const char* fam = TTF_FontFaceFamilyName(font);
            if (!fam || std::strcmp(fam, c.family) != 0) {
                // A different build of the collection: look for the face by name.
                TTF_CloseFont(font);
                font = nullptr;
                // Opens faces 0, 1, 2 and so on until the name matches or an index fails to open,
                // which marks the end of the collection. Each face that does not match is closed
                // at once. If none matches, `font` stays null and the next candidate file is
                // tried.
                for (long i = 0; i < 16 && !font; ++i) {
                    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), kOpenSize, i);
                    if (!f) break;
                    const char* n = TTF_FontFaceFamilyName(f);
                    if (n && std::strcmp(n, c.family) == 0) {
                        font = f;
                    } else {
                        TTF_CloseFont(f);
                    }
                }
            }
        }
        if (!font) continue;
        // Tells the shaper to use Arabic rules, which give letters their joined forms.
        if (face == Face::Arabic) TTF_SetFontScriptName(font, "Arab");
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // The slot owns the font from here on; the destructor closes it, so callers must not.
        slot.font = font;
        slot.size = kOpenSize;
        slot.file = path;
        return font;
    }
    platform::LogWarning("No font file found for face " + std::to_string(static_cast<int>(face)));
    return nullptr;
}

// The font is shared by all sizes of a face: Get(Latin, 40) after Get(Latin, 32) returns the same
// pointer, and the earlier caller's font is now at 40. Ask again before drawing at another size.
TTF_Font* FontChain::Get(Face face, int pixelSize) {
    TTF_Font* font = Open(face);
    if (!font) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(face)];
    pixelSize = std::max(pixelSize, 1);
    // The new size is recorded only when SDL_ttf accepts it, so after a failure the font comes
    // back at its old size and the next call tries again.
    if (slot.size != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) slot.size = pixelSize;
    return font;
}

// May open the face's file as a side effect, which is why the order of questions in Pick matters
// for start-up cost.
bool FontChain::Provides(Face face, char32_t c) {
    TTF_Font* font = Open(face);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

// `current` is the face index of the run so far, negative when there is none. In "ja" text with
// current 0 (Latin), a comma stays at 0 if Latin has it, while a letter starts over from the order
// and gets 2 (CjkJP) if that face has it.
int FontChain::Pick(char32_t c, const std::string& lang, int current) {
    if (current >= 0 && IsMarkOrIgnorable(c)) return current;
    if (current >= 0 && IsNeutral(c) && Provides(static_cast<Face>(current), c)) return current;
    const std::vector<Face>& order = Order(lang);
    // When neither face has the symbol, the full order below still gets its turn.
    if (IsPictograph(c)) {
        for (Face f : {order.front(), Face::DejaVu})
            if (Provides(f, c)) return static_cast<int>(f);
    }
    for (Face f : order) {
        if (Provides(f, c)) return static_cast<int>(f);
    }
    return -1;
}

// Opens the face if needed, so Opened is true for it afterwards.
std::string FontChain::FileOf(Face face) {
    Open(face);
    return slots_[static_cast<std::size_t>(face)].file;
}

}  // namespace engine
