/*
 * Paints one lower-body garment, picked by the look's bottom type. Each case builds outlines in
 * body coordinates through a Pen on the bottom frame, fills the main shape, and lays details such
 * as seams, trims or pleats over it, so the order of fills decides what stays visible. Finish then
 * runs once for all cases, after the last part is on the canvas.
 */
#include "game/scene/art/LowerPainter.hpp"

#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using Kind = Paint::Kind;

namespace {

// Gives half of a pair of legs, from the waist down the outer edge, along the hem and up to the
// crotch; Sym adds the other half. Keep outer and inner left of 64: with 40 and 60, the right
// leg's hem runs from 68 to 88. A larger crotch value lowers the point where the legs part.
Path Legs(const Pen& pen, float hemY, float outer, float inner, float crotch = 166) {
    return pen.Sym({{64, 126},
                    {42, 126},
                    {38, 150},
                    {outer, hemY},
                    {inner, hemY + 2},
                    {63, crotch},
                    {64, crotch}});
}

}  // namespace

void PaintLower(Canvas& c, const Look& l) {
    Pen pen(c, kBottomFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    Color pants = Darker(m, 0.1f);
    // There is no default, so a bottom type without a case paints nothing and goes straight to
    // Finish.
    switch (l.bottom) {
        case Bottom::Trousers:
        case Bottom::Jeans:
        case Bottom::Cargo:
        case Bottom::TrackPants: {
            bool jeans = l.bottom == Bottom::Jeans;
            // Jeans stay mostly blue whatever the theme: a quarter of the main colour is mixed in,
            // so a white main lifts red from 63 to 111.
            Color base = jeans ? Mix(Hex(0x3F6EB5), m, 0.25f) : pants;
            Cloth(pen, Legs(pen, 236, 40, 60), l, base, false);
            pen.Fill(pen.RRect(42, 124, 44, 7, 2), Darker(base, 0.2f));
            if (jeans) {
                pen.Fill(pen.Line({{46, 132}, {50, 142}, {58, 144}}, 1.2f), Hex(0xF4D35E));
                pen.Fill(pen.Line({{82, 132}, {78, 142}, {70, 144}}, 1.2f), Hex(0xF4D35E));
                pen.Fill(pen.Line({{64, 131}, {64, 164}}, 1), Hex(0xF4D35E));
                pen.Fill(pen.Poly({{44, 200}, {58, 200}, {58, 208}, {44, 208}}),
                         Lighter(base, 0.2f));
            } else if (l.bottom == Bottom::Cargo) {
                pen.Fill(pen.RRect(37, 168, 12, 18, 2), Darker(base, 0.15f));
                pen.Fill(pen.RRect(79, 168, 12, 18, 2), Darker(base, 0.15f));
                pen.Fill(pen.Line({{37, 172}, {49, 172}}, 1.5f), Darker(base, 0.35f));
                pen.Fill(pen.Line({{79, 172}, {91, 172}}, 1.5f), Darker(base, 0.35f));
            } else if (l.bottom == Bottom::TrackPants) {
                // The right stripe is mirrored by hand as 128 - x, 40 to 88 and 41 to 87, so
                // change both together.
                pen.Fill(pen.Line({{40, 132}, {41, 234}}, 3), s);
                pen.Fill(pen.Line({{88, 132}, {87, 234}}, 3), s);
            } else {
                pen.Fill(pen.Line({{51, 134}, {51, 234}}, 1), Darker(base, 0.3f));
                pen.Fill(pen.Line({{77, 134}, {77, 234}}, 1), Darker(base, 0.3f));
                if (l.Is("乐队")) {
                    pen.Fill(pen.Line({{40, 132}, {41, 234}}, 3), s);
                    pen.Fill(pen.Line({{88, 132}, {87, 234}}, 3), s);
                }
            }
            break;
        }
        case Bottom::Baggy:
        case Bottom::Hakama: {
            bool hakama = l.bottom == Bottom::Hakama;
            // With the crotch at 200 and the hem near 238, the hakama splits just at the bottom
            // and reads almost as a skirt; the baggy pair parts at 172.
            Path p = Legs(pen, 236, 30, 62, hakama ? 200 : 172);
            Cloth(pen, p, l, hakama ? Darker(s, 0.2f) : m, !hakama);
            pen.Fill(pen.RRect(42, 124, 44, 8, 2), hakama ? a : Darker(m, 0.3f));
            if (hakama) {
                // Pleats lean outward in proportion to their distance from the centre: 48 ends at
                // 41.6, while 56 ends at 52.8. The middle is left out because the legs split
                // there.
                for (float x : {48.0f, 56.0f, 72.0f, 80.0f})
                    pen.Fill(pen.Line({{x, 134}, {x + (x - 64) * 0.4f, 234}}, 1.2f),
                             Darker(s, 0.45f));
            } else {
                pen.Fill(pen.RRect(31, 226, 30, 10, 3), Darker(m, 0.2f));
                pen.Fill(pen.RRect(67, 226, 30, 10, 3), Darker(m, 0.2f));
            }
            break;
        }
        case Bottom::Shorts: {
            Cloth(pen, Legs(pen, 176, 36, 61), l, m);
            pen.Fill(pen.RRect(42, 124, 44, 7, 2), s);
            pen.Fill(pen.Line({{37, 172}, {60, 176}}, 2.5f), s);
            pen.Fill(pen.Line({{91, 172}, {68, 176}}, 2.5f), s);
            break;
        }
        case Bottom::Skirt:
        case Bottom::Pleated:
        case Bottom::Tutu: {
            bool tutu = l.bottom == Bottom::Tutu;
            float hem = tutu ? 168 : 182;
            Path sk = pen.Sym({{64, 126}, {43, 126}, {tutu ? 22.0f : 30.0f, hem}, {64, hem + 2}});
            if (tutu) {
                // The outer layer is translucent and reaches below the smaller inner one, which
                // ends at 162, so its lower edge shows as a second tier.
                pen.Fill(sk, Alpha(l.second, 200));
                Path inner = pen.Sym({{64, 126}, {43, 126}, {30, 160}, {64, 162}});
                // A pure white main becomes a very pale pink here; other mains keep their own
                // colour.
                pen.Fill(inner, Alpha(l.main == Hex(0xFFFFFF) ? Hex(0xF6E7EF) : l.main, 230));
                Scallops(pen, 26, 102, hem, 5, Alpha(l.second, 200));
            } else {
                Cloth(pen, sk, l, m);
            }
            if (l.bottom == Bottom::Pleated) {
                // Seven pleats spread from 5 units apart at the waist to 10 at the hem. The
                // outermost run from 49 to 34 and 79 to 94, inside the hem's 30 to 98.
                for (int i = -3; i <= 3; ++i)
                    pen.Fill(pen.Line({{64 + i * 5.0f, 132}, {64 + i * 10.0f, hem}}, 1.2f),
                             Darker(m, 0.35f));
            }
            pen.Fill(pen.RRect(42, 123, 44, 7, 2), tutu ? l.accent : Darker(m, 0.25f));
            break;
        }
        case Bottom::LongSkirt:
        case Bottom::Lehenga: {
            bool lehenga = l.bottom == Bottom::Lehenga;
            Path sk = pen.Sym(
                {{64, 126}, {43, 126}, {38, 160}, {lehenga ? 16.0f : 26.0f, 236}, {64, 238}});
            Cloth(pen, sk, l, lehenga ? m : Darker(m, 0.05f));
            pen.Fill(pen.RRect(42, 123, 44, 7, 2), lehenga ? s : Darker(m, 0.3f));
            if (lehenga) {
                // The border bands span the full body width, so drawing is first limited to the
                // skirt already painted, which cuts them to its flare. The clip is lifted again
                // before Finish.
                c.ClipToAlpha();
                pen.Fill(pen.RRect(0, 222, 128, 10, 0), s);
                pen.Fill(pen.RRect(0, 212, 128, 3, 0), l.accent);
                c.ClearClip();
            }
            break;
        }
        case Bottom::Pencil: {
            Path sk = pen.Sym({{64, 126}, {43, 126}, {38, 150}, {42, 204}, {64, 205}});
            Cloth(pen, sk, l, m);
            pen.Fill(pen.RRect(42, 123, 44, 7, 2), Darker(m, 0.3f));
            pen.Fill(pen.Poly({{62, 186}, {66, 186}, {64, 205}}), Darker(m, 0.4f));
            break;
        }
        case Bottom::Sarong: {
            Path sk = pen.Sym({{64, 126}, {43, 126}, {40, 160}, {38, 232}, {64, 234}});
            Cloth(pen, sk, l, m);
            // The overlapping front panel goes on after the skirt, and the gold belt after the
            // panel, so that the belt hides its top edge.
            pen.Fill(pen.Poly({{64, 130}, {86, 128}, {70, 232}, {58, 232}}),
                     MotifOf(l, Darker(s, 0.05f), pen.Size()));
            pen.Fill(pen.RRect(42, 122, 44, 8, 3), kGold);
            pen.Fill(pen.Circle(78, 128, 5), kGold);
            break;
        }
        case Bottom::BattleSkirt: {
            pen.Fill(pen.RRect(42, 122, 44, 9, 3), Hex(0x6F4518));
            for (int i = 0; i < 6; ++i) {
                // Strips are 8 wide at a pitch of 8.4, leaving thin gaps; the six run from 40 to
                // 90. They start at 130, one unit over the belt's lower edge, which is why the
                // belt is drawn first.
                float x = 40 + i * 8.4f;
                Path strip = pen.RRect(x, 130, 8, 48, 3);
                pen.Fill(strip, i % 2 ? l.second : Darker(l.second, 0.2f));
                pen.Fill(pen.Circle(x + 4, 172, 1.8f), l.accent);
            }
            pen.Fill(pen.Circle(64, 126, 4), l.accent);
            break;
        }
        case Bottom::Tights: {
            Path p = Legs(pen, 236, 44, 60, 162);
            // This theme swaps the flat second colour for white and main stripes, and the
            // waistband below follows the same choice.
            bool xmas = l.Is("圣诞");
            pen.Fill(p, xmas ? Paint::Motif(Kind::Stripes, kWhite, l.main, kWhite,
                                            pen.Size() * 0.1f, 0.5f)
                             : Paint::Flat(Darker(l.second, 0.1f)));
            Shine(pen, p);
            pen.Fill(pen.RRect(42, 124, 44, 6, 2), Darker(xmas ? l.main : l.second, 0.3f));
            break;
        }
    }
    // The ink comes from the plain denim blue for jeans, not from the mixed base, and from the
    // main colour otherwise, even where the second colour covers most of the garment.
    Finish(c, InkOf(l.bottom == Bottom::Jeans ? Hex(0x3F6EB5) : l.main));
}

}  // namespace game::art
