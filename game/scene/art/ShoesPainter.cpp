/*
 * Paints a pair of shoes in two stages. The switch draws nothing: it just fills in one left shoe's
 * outline, trim, sole, colours and flags. The code after it mirrors those parts and paints them in
 * a fixed order, from toes and sole to upper, shine and trim, so a new shoe type needs only a case
 * that sets what differs from the defaults.
 */
#include "game/scene/art/ShoesPainter.hpp"

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;

void PaintShoes(Canvas& c, const Look& l) {
    Pen pen(c, kShoesFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    // Every shoe is drawn on the left foot (52, 244) and mirrored onto the right one.
    Path shoe, trim, sole;
    // These defaults hold for cases that don't set their own: plain boots, for instance, keep a
    // main-coloured body, second-coloured trim and dark sole.
    Color body = m, trimColor = s, soleColor = Hex(0x3A3140);
    bool shiny = false, toes = false;
    switch (l.shoes) {
        case Shoes::Sneakers:
        case Shoes::HighTops: {
            bool high = l.shoes == Shoes::HighTops;
            shoe = high ? pen.RRect(41, 212, 22, 37, 8) : pen.RRect(40, 231, 24, 18, 8);
            trim = pen.Ellipse(52, 244, 10, 4.5f);
            // Laces are 4.5 apart: three from 235 to 244 on low shoes, five from 218 to 236 on
            // high ones.
            for (int i = 0; i < (high ? 5 : 3); ++i) {
                float y = (high ? 218.0f : 235.0f) + i * 4.5f;
                trim.Append(pen.Line({{47, y}, {57, y}}, 1.4f));
            }
            if (high) trim.Append(pen.Circle(44, 222, 3.5f));
            sole = pen.RRect(38, 246, 28, 7, 3.5f);
            body = l.Is("鱿鱼游戏") ? kWhite : m;
            // The test is on the colour, so a theme whose main is white gets accent trim too, as
            // second might not be meant for a white shoe.
            trimColor = body == kWhite ? a : s;
            soleColor = kWhite;
            break;
        }
        case Shoes::Boots:
        case Shoes::TallBoots:
        case Shoes::RainBoots: {
            float top = l.shoes == Shoes::Boots ? 214 : 198;
            // The height is worked out from the top so that the shaft ends at 246 in each case: 32
            // units for Boots, 48 for the taller two. The foot overlaps its lower end.
            shoe = pen.RRect(42, top, 20, 246 - top, 4);
            shoe.Append(pen.RRect(40, 232, 24, 17, 8));
            trim = pen.RRect(40.5f, top - 1, 23, 7, 3.5f);
            if (l.shoes == Shoes::TallBoots) trim.Append(pen.RRect(44, 226, 16, 4, 1.5f));
            sole = pen.RRect(39, 246, 26, 6, 3);
            shiny = l.shoes == Shoes::RainBoots;
            // Rain boots drop the cuff built above; the empty path makes the trim step skip them.
            if (shiny) trim = Path();
            break;
        }
        case Shoes::WorkBoots: {
            shoe = pen.RRect(41, 220, 22, 24, 3);
            shoe.Append(pen.RRect(38, 232, 28, 17, 8));
            body = Mix(Hex(0x7F5539), m, 0.55f);
            // Four rows of eyelets sit at 224, 229, 234 and 239, and the lace below zigzags
            // through the same heights, so move them together.
            for (int i = 0; i < 4; ++i)
                trim.Append(pen.Circle(47, 224.0f + i * 5, 1.4f))
                    .Append(pen.Circle(57, 224.0f + i * 5, 1.4f));
            trim.Append(pen.Line({{47, 224}, {57, 229}, {47, 234}, {57, 239}}, 1));
            trimColor = s;
            sole = pen.RRect(36, 245, 32, 8, 2);
            soleColor = Hex(0x2B2118);
            break;
        }
        case Shoes::Cowboy: {
            shoe = pen.Poly({{42, 200},
                             {52, 206},
                             {62, 200},
                             {62, 238},
                             {60, 248},
                             {52, 254},
                             {44, 248},
                             {42, 238}});
            // The leather and stitching colours are fixed, so the theme's main and second colours
            // don't set them.
            body = Hex(0x8B4513);
            trim = pen.Line({{45, 212}, {52, 222}, {59, 212}}, 1.5f);
            trim.Append(pen.Star(52, 232, 3.5f));
            trimColor = Hex(0xF4D35E);
            // This is just the heel block, not a full sole; the upper is painted over its top
            // edge.
            sole = pen.RRect(40, 250, 7, 6, 1);
            break;
        }
        case Shoes::Heels: {
            // The outline includes the thin heel, running down to 256 between 41 and 45, so the
            // sole stays empty.
            shoe = pen.Poly({{41, 234},
                             {47, 232},
                             {58, 241},
                             {65, 245},
                             {62, 251},
                             {49, 251},
                             {46, 244},
                             {45, 256},
                             {41, 256}});
            trim = pen.Circle(58, 242, 3.5f);
            trimColor = a;
            shiny = true;
            break;
        }
        case Shoes::Flats:
        case Shoes::MaryJanes:
        case Shoes::Loafers: {
            bool mj = l.shoes == Shoes::MaryJanes;
            shoe = pen.RRect(41, 236, 22, 15, 7);
            body = mj ? Mix(Hex(0x1A1A1A), m, 0.4f) : m;
            // At most one of these three tests matches, so each type gets its own trim: strap and
            // buckle, band, or bow.
            if (mj) trim = pen.Line({{41, 240}, {63, 240}}, 3).Append(pen.Circle(57, 240, 1.8f));
            if (l.shoes == Shoes::Loafers) trim = pen.RRect(44, 239, 16, 4, 1.5f);
            if (l.shoes == Shoes::Flats)
                trim = pen.Circle(52, 238, 3)
                           .Append(pen.Ellipse(48, 238, 3, 2))
                           .Append(pen.Ellipse(56, 238, 3, 2));
            trimColor = mj ? a : (l.shoes == Shoes::Flats ? a : Darker(m, 0.3f));
            sole = pen.RRect(40, 248, 24, 4, 2);
            shiny = mj;
            break;
        }
        case Shoes::Pointed: {
            shoe = pen.Poly(
                {{42, 234}, {58, 234}, {64, 242}, {72, 238}, {68, 248}, {56, 252}, {42, 250}});
            trim = pen.Circle(72, 238, 3);
            trimColor = s;
            break;
        }
        case Shoes::Sandals:
        case Shoes::Geta: {
            bool geta = l.shoes == Shoes::Geta;
            // Open shoes ask for bare toes, which are painted first so that the straps lie across
            // them.
            toes = true;
            shoe = geta ? pen.RRect(40, 246, 24, 6, 2) : pen.Ellipse(52, 249, 12, 4.5f);
            // Two blocks under the board start at 251, one unit inside it, so no gap shows.
            if (geta) shoe.Append(pen.RRect(42, 251, 7, 5, 1)).Append(pen.RRect(55, 251, 7, 5, 1));
            body = geta ? Hex(0xC68B59) : Mix(Hex(0xD4A373), s, 0.5f);
            trim = geta ? pen.Line({{45, 245}, {52, 238}, {59, 245}}, 2.5f)
                        : pen.Line({{43, 243}, {52, 239}, {61, 243}}, 3)
                              .Append(pen.Line({{46, 236}, {58, 236}}, 2.5f));
            trimColor = m;
            break;
        }
    }
    if (toes) pen.Fill(pen.Both(pen.Ellipse(52, 243, 8, 4.5f)), kSkin);
    // The sole goes under the upper and shows where it sticks out: a sneaker's upper ends at 249
    // and its sole at 253.
    if (!sole.Empty()) pen.Fill(pen.Both(sole), soleColor);
    Path both = pen.Both(shoe);
    Cloth(pen, both, l, body, false);
    if (shiny) Shine(pen, both);
    if (!trim.Empty()) pen.Fill(pen.Both(trim), trimColor);
    // The ink follows the body colour chosen in the switch rather than the theme's main, so brown
    // boots get a matching outline.
    Finish(c, InkOf(body));
}

}  // namespace game::art
