/*
 * Paints a large doll from either side, and tracksuit pieces in a chosen colour. The doll is built
 * directly from pen shapes, from the legs up to the head, so that each layer hides the joins of
 * the one before; one flag switches the details that differ between front and back. The tracksuits
 * reuse the ordinary clothing painters, which get a recoloured look.
 */
#include "game/scene/art/SetPiecePainter.hpp"

#include <algorithm>

#include "engine/art/Canvas.hpp"
#include "game/scene/art/BackPainter.hpp"
#include "game/scene/art/LowerPainter.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ThemeLook.hpp"
#include "game/scene/art/TopPainter.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::Sprite;

namespace {

const Color kDress = Hex(0xF07B22);
const Color kBlouse = Hex(0xFFD84A);
const Color kHair = Hex(0x1E1A22);

// The doll's theme look in another main colour: the tracksuit the figures wear.
Look Tracksuit(Color main) {
    // Works on a copy, so the look that FindLook points to keeps its own main colour.
    Look l = *FindLook("鱿鱼游戏");
    l.main = main;
    return l;
}

}  // namespace

// The canvas is twice as tall as wide, which matches the 128 x 256 body picture: a width of 256
// gives 2 pixels per unit in both directions.
Sprite PaintGiantDoll(int width, bool back) {
    Canvas c(width, width * 2);
    Pen pen(c, kBodyFrame);
    const Color skin = kSkin, shade = Darker(kSkin, 0.12f);
    // Legs in white socks and dark shoes, then the arms in puffed sleeves.
    pen.Fill(pen.Line({{54, 168}, {54, 236}}, 12), shade);
    pen.Fill(pen.Line({{74, 168}, {74, 236}}, 12), shade);
    pen.Fill(pen.RRect(47, 214, 14, 24, 4).Append(pen.RRect(67, 214, 14, 24, 4)), kWhite);
    pen.Fill(pen.Ellipse(53, 242, 10, 6).Append(pen.Ellipse(75, 242, 10, 6)), Hex(0x3A2A2A));
    pen.Fill(pen.Line({{38, 92}, {30, 128}, {30, 150}}, 9), skin);
    pen.Fill(pen.Line({{90, 92}, {98, 128}, {98, 150}}, 9), skin);
    pen.Fill(pen.Circle(30, 152, 6).Append(pen.Circle(98, 152, 6)), skin);
    pen.Fill(pen.Ellipse(38, 90, 11, 13).Append(pen.Ellipse(90, 90, 11, 13)), kBlouse);
    // A pinafore over the blouse, flaring to the knees.
    pen.Fill(pen.Sym({{64, 74}, {50, 76}, {44, 86}, {44, 110}}), kBlouse);
    // The skirt reaches y = 180 in the middle and so covers the tops of the legs, which start at
    // 168.
    Path dress = pen.Sym({{64, 96}, {48, 96}, {46, 116}, {36, 150}, {28, 176}, {64, 180}});
    pen.Fill(dress, Paint::Flat(kDress).Lit(0, static_cast<float>(width), 50));
    for (float side : {-1.0f, 1.0f})
        pen.Fill(pen.Line({{64 + side * 12, 96}, {64 + side * 14, 76}}, 4), kDress);
    if (back) pen.Fill(pen.Ellipse(64, 114, 12, 5).Append(pen.Circle(64, 114, 4)), kWhite);
    // The head: a short bob with two little bunches, the face only from the front.
    pen.Fill(pen.RRect(57, 58, 14, 20, 5), shade);
    pen.Fill(pen.Ellipse(64, 42, 24, 27), skin);
    // Append extends the path in place, so bunches and bob are filled as one outline under a
    // single light. From behind, an ellipse of 29 x 31 covers the 24 x 27 head about the same
    // centre. From the front, the polygon leaves a gap between x = 42 and 86 below y = 36 for the
    // face.
    Path hair = pen.Circle(40, 30, 9).Append(pen.Circle(88, 30, 9));
    if (back) {
        hair.Append(pen.Ellipse(64, 42, 29, 31));
    } else {
        hair.Append(pen.Poly({{34, 62},
                              {34, 34},
                              {44, 16},
                              {64, 10},
                              {84, 16},
                              {94, 34},
                              {94, 62},
                              {86, 62},
                              {86, 36},
                              {42, 36},
                              {42, 62}}));
    }
    pen.Fill(hair, Paint::Flat(kHair).Lit(0, static_cast<float>(width), 40));
    for (float side : {-1.0f, 1.0f}) pen.Fill(pen.Circle(64 + side * 24, 38, 3.5f), Hex(0xE5006F));
    if (!back) {
        for (float x : {54.0f, 74.0f}) {
            pen.Fill(pen.Ellipse(x, 46, 5, 6), kHair);
            // The glint is shifted left in both eyes, not mirrored, as if lit from one side; the
            // cheeks do mirror, landing at x = 50 and 78.
            pen.Fill(pen.Circle(x - 1.5f, 44, 1.8f), kWhite);
            pen.Fill(pen.Ellipse(x + (x < 64 ? -4.0f : 4.0f), 56, 5, 2.6f),
                     Alpha(Hex(0xFF8FAB), 150));
        }
        // With y pointing down, angles between 0 and pi lie on the lower half of the arc, which
        // makes a smile.
        pen.Fill(pen.Line(Pen::Arc(64, 56, 4, 3, 0.3f, kPi - 0.3f, 8), 1.8f), Hex(0xC0394B));
    }
    // Runs after all fills so that the outline follows the whole figure. The division drops
    // fractions: width 200 gives 3, and anything below 64 would give 0 without the minimum of 1.
    c.OutlineBehind(Darker(kDress, 0.55f), std::max(1, width / 64));
    return c.TakeSprite("");
}

Sprite PaintTracksuitTop(int size, Color main) {
    Canvas c(size, size);
    PaintTop(c, Tracksuit(main));
    return c.TakeSprite("");
}

Sprite PaintTracksuitPants(int size, Color main) {
    Canvas c(size, size);
    PaintLower(c, Tracksuit(main));
    return c.TakeSprite("");
}

Sprite PaintTracksuitTopBack(int size, Color main) {
    return PaintClothingBack(size, Tracksuit(main));
}

Sprite PaintTracksuitPantsBack(int size, Color main) {
    return PaintLowerBack(size, Tracksuit(main));
}

}  // namespace game::art
