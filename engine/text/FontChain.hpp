#pragma once
#include <array>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The system fonts that together cover every language the game ships. No single
// font has Latin, Cyrillic, Arabic and the four regional CJK glyph styles, so text
// is drawn with the first face of a per-language order that has the glyph.
// Faces are opened on first use and kept; one TTF_Font per face, resized as needed.
class FontChain {
  public:
    enum class Face { Latin, Arabic, CjkJP, CjkKR, CjkSC, CjkTC, MicroHei, DejaVu, Count };

    FontChain();
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // Folders searched before the system font folders (fonts shipped beside the game).
    static void AddSearchDirectory(const std::string& dir);
    // The one folder fonts are read from, instead of all the others ("": the usual
    // search). The page has no system fonts: there the folder is /fonts, where the web
    // build packs the fonts cut down to the game's texts.
    static void SetOnlyDirectory(const std::string& dir);

    // The faces tried, in order, for text of this language.
    const std::vector<Face>& Order(const std::string& lang) const;

    // The font of a face at `pixelSize`, or nullptr when its file is not installed.
    TTF_Font* Get(Face face, int pixelSize);
    bool Provides(Face face, char32_t c);

    // The face to draw `c` with: `current` when it has the glyph and `c` would not
    // start a new run on its own (spaces, marks, punctuation), else the first face in
    // the language's order that has it; a pictograph (a gear, an arrow, a star) is
    // looked for in the language's first face and the symbol face (DejaVu) before the
    // other scripts'. -1 when none has.
    int Pick(char32_t c, const std::string& lang, int current);

    // Whether a face has been opened (or looked for) yet, for the tests.
    bool Opened(Face face) const { return slots_[static_cast<std::size_t>(face)].tried; }

    // Where the file of a face was found ("" when missing), for the log and tests.
    std::string FileOf(Face face);

  private:
    struct Slot {
        bool tried = false;
        TTF_Font* font = nullptr;
        int size = 0;
        std::string file;
    };
    TTF_Font* Open(Face face);

    std::array<Slot, static_cast<std::size_t>(Face::Count)> slots_;
    bool ttfInit_ = false;
};

}  // namespace engine
