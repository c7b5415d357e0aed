/*
 * Draws one fixed test card back to front: BeginFrame starts the frame, the background goes down,
 * then the title card, the buttons and the language list go over it. Later calls paint over
 * earlier ones, so their order is part of the picture. The list takes its rows from a table that
 * callers can also read on its own.
 */
#include "engine/render/PainterDemo.hpp"

#include <cmath>

#include "engine/render/Painter.hpp"
#include "engine/render/UiLook.hpp"

namespace engine {

const std::vector<std::pair<std::string, std::string>>& LanguageSamples() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the rows on the card.
    static const std::vector<std::pair<std::string, std::string>> samples = {
        {"en", "Dress up and win the runway!"},
        {"zh-Hans", "换装对决：赢得时装秀冠军！"},
        {"zh-Hant", "換裝對決：贏得時裝秀冠軍！"},
        {"ja", "着せ替えでランウェイの女王に！"},
        {"ko", "옷을 갈아입고 런웨이에서 승리하세요!"},
        {"ru", "Наряжайся и побеждай на подиуме!"},
        {"ar", "تألقي على المنصة واربحي المستوى 12"},
        {"es", "¡Vístete y gana la pasarela, señorita!"},
        {"pt", "Vista-se e vença a passarela, coração!"},
        {"fr", "Habille-toi et gagne le défilé : ça brille !"},
        {"tr", "Giyin, podyumu kazan: ışıl ışıl, şık, İstanbul!"},
        {"de", "Zieh dich schön an und gewinne den Laufsteg: Größe!"},
    };
    return samples;
}

void PainterDemo(Painter& p) {
    p.BeginFrame(UiLook::kSkyTop);
    p.VerticalGradient(RectF{0, 0, 1080, 1920}, UiLook::kSkyTop, UiLook::kSkyBottom);
    // Soft bokeh lights, the glow of a show stage.
    const float dots[][3] = {{120, 160, 90}, {930, 260, 120}, {820, 1700, 150}, {150, 1500, 70},
                             {540, 60, 60},  {1000, 900, 80}, {60, 820, 100}};
    // Each entry is centre x, centre y and radius.
    for (const auto& d : dots) p.FillCircle(d[0], d[1], d[2], Color(255, 255, 255, 60));

    // Title card.
    UiLook::Panel(p, RectF{90, 70, 900, 230}, 60);
    TextStyle title = TextStyle::Label(110);
    title.color = Color::Hex(0xFF5FA8);
    title.outline = 10;
    title.outlineColor = Color(255, 255, 255);
    p.DrawText("Runway Duel", RectF{110, 80, 860, 150}, title);
    TextStyle sub = TextStyle::Label(44);
    sub.color = UiLook::kInk;
    sub.outline = 0;
    p.DrawText("Painter test card", RectF{110, 210, 860, 70}, sub);
    UiLook::Star(p, 165, 120, 40, Color::Hex(0xFFC83D));
    UiLook::Diamond(p, 920, 120, 70);

    // Buttons: both tones, pressed and disabled.
    UiLook::Button(p, RectF{90, 360, 430, 150}, "PLAY", UiLook::Tone::Pink);
    UiLook::Button(p, RectF{560, 360, 430, 150}, "Wardrobe", UiLook::Tone::Violet);
    UiLook::Button(p, RectF{90, 550, 430, 150}, "Pressed", UiLook::Tone::Pink, true);
    UiLook::Button(p, RectF{560, 550, 430, 150}, "Locked", UiLook::Tone::Violet, false, false);
    UiLook::ProgressBar(p, RectF{90, 750, 900, 56}, 0.62f);

    // One line per language.
    UiLook::TitledPanel(p, RectF{60, 910, 960, 960}, "Languages", UiLook::Tone::Violet);
    const auto& samples = LanguageSamples();
    // Rows advance by 72, so the twelfth starts at 990 + 11 * 72 = 1782 and its text box ends at
    // 1850, inside the panel's bottom edge at 1870. A thirteenth would end at 1922, past the
    // canvas.
    float y = 990;
    for (const auto& [lang, text] : samples) {
        // The offset of 6 centres the 56 high chip in the 68 high row; the radius of 28, half its
        // height, makes the ends round.
        RectF chip{100, y + 6, 130, 56};
        p.FillRoundedRect(chip, 28, UiLook::ToneColors(UiLook::Tone::Pink).bottom);
        TextStyle code = TextStyle::Label(30);
        p.DrawText(lang, chip, code);
        TextStyle line = TextStyle::Label(40, lang == "ar" ? TextAlign::Right : TextAlign::Left);
        line.lang = lang;
        p.DrawText(text, RectF{250, y, 730, 68}, line);
        y += 72;
    }
}

}  // namespace engine
