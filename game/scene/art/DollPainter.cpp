/*
 * Paints the layers of a doll figure, each on a canvas of its own and in frame units, so the pixel
 * size can change without touching the shapes. Face and hair share kHeadFrame, which is what puts
 * the hole cut in the hair around the eyes and mouth. Within a layer later fills cover earlier
 * ones, so the order of the calls decides what lies in front.
 */
#include "game/scene/art/DollPainter.hpp"

#include <algorithm>

#include "engine/art/Canvas.hpp"
#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::Sprite;

Sprite PaintDollBody(int width) {
    Canvas c(width, width * 2);
    Pen pen(c, kBodyFrame);
    Color skin = kSkin, shade = Darker(kSkin, 0.12f);
    Path limbs;
    // Arms, legs, hands and feet go into one path and one fill, and come first so that the torso
    // covers their upper ends.
    limbs.Append(pen.Line({{36, 80}, {28, 118}, {26, 150}}, 11));
    limbs.Append(pen.Line({{92, 80}, {100, 118}, {102, 150}}, 11));
    limbs.Append(pen.Line({{52, 150}, {52, 196}, {53, 238}}, 17));
    limbs.Append(pen.Line({{76, 150}, {76, 196}, {75, 238}}, 17));
    limbs.Append(pen.Circle(26, 152, 6.5f)).Append(pen.Circle(102, 152, 6.5f));
    limbs.Append(pen.Ellipse(52, 244, 9, 6)).Append(pen.Ellipse(76, 244, 9, 6));
    pen.Fill(limbs, shade);
    Path torso =
        pen.Sym({{64, 74}, {46, 74}, {34, 80}, {40, 100}, {44, 130}, {38, 154}, {64, 160}});
    pen.Fill(torso, skin);
    // The neck reaches from y 56 to 80 and the head from 14 to 66, so the head, filled last, hides
    // the top of the neck.
    pen.Fill(pen.RRect(57, 56, 14, 24, 5), shade);
    pen.Fill(pen.Ellipse(64, 40, 22, 26), skin);
    // A plain leotard keeps the undressed doll decent.
    Path suit = pen.Sym(
        {{64, 84}, {50, 80}, {42, 86}, {42, 100}, {45, 130}, {40, 152}, {54, 162}, {64, 166}});
    pen.Fill(suit, Hex(0xE8DDF2));
    // This gradient is given in pixels, not frame units: it fades out at half the picture's width.
    pen.Fill(suit, Paint::Linear(Alpha(kWhite, 90), Alpha(kWhite, 0), 0, 0,
                                 static_cast<float>(width) * 0.5f, 0));
    c.OutlineBehind(Hex(0x9C6B5A), std::max(1, width / 64));
    return c.TakeSprite("");
}

Sprite PaintDollFace(int size, bool blink) {
    Canvas c(size, size);
    Pen pen(c, kHeadFrame);
    for (float x : {54.0f, 74.0f}) {
        if (blink) {
            // A closed eye is one downward arc. Brows, cheeks and mouth are drawn alike with or
            // without blink, so the two pictures differ only at the eyes.
            pen.Fill(pen.Line(Pen::Arc(x, 42, 6, 3, 0.2f, kPi - 0.2f, 8), 2), kPlum);
        } else {
            pen.Fill(pen.Ellipse(x, 42, 5.5f, 7), kPlum);
            pen.Fill(pen.Ellipse(x, 44, 4, 4.5f), Hex(0x7B4BB5));
            pen.Fill(pen.Circle(x - 1.8f, 39.5f, 2), kWhite);
            pen.Fill(pen.Circle(x + 1.8f, 45, 1), kWhite);
        }
        pen.Fill(pen.Line({{x - 6, 32}, {x + 5, 31}}, 1.6f), kHairBrown);
        pen.Fill(pen.Ellipse(x + (x < 64 ? -3.0f : 3.0f), 52, 5, 2.6f), Alpha(Hex(0xFF8FAB), 150));
    }
    pen.Fill(pen.Line(Pen::Arc(64, 52, 5, 4, 0.3f, kPi - 0.3f, 8), 1.8f), Hex(0xD1495B));
    return c.TakeSprite("");
}

Sprite PaintDollHair(int size) {
    Canvas c(size, size);
    Pen pen(c, kHeadFrame);
    // Long hair: a full crown and two locks to the shoulders, the face cut out, then
    // side-swept bangs.
    Path hair = pen.Ellipse(64, 36, 28, 28);
    for (float side : {-1.0f, 1.0f}) {
        hair.Append(pen.Poly({{64 + side * 20, 30},
                              {64 + side * 29, 44},
                              {64 + side * 30, 70},
                              {64 + side * 26, 86},
                              {64 + side * 16, 90},
                              {64 + side * 19, 70},
                              {64 + side * 19, 46}}));
    }
    Paint brown = Paint::Flat(kHairBrown).Lit(0, static_cast<float>(size), 60);
    pen.Fill(hair, brown);
    // The hole spans y 24 to 68. It is cut after the hair is filled but before the bangs, which
    // reach down to y 38 and would otherwise lose their lower part.
    c.Erase(pen.Ellipse(64, 46, 19.5f, 22));
    Path bangs = pen.Poly({{42, 36},
                           {46, 22},
                           {58, 14},
                           {76, 14},
                           {86, 24},
                           {87, 36},
                           {80, 30},
                           {74, 34},
                           {66, 26},
                           {58, 34},
                           {52, 28},
                           {46, 38}});
    pen.Fill(bangs, brown);
    Shine(pen, pen.Ellipse(54, 20, 10, 5));
    c.OutlineBehind(Darker(kHairBrown, 0.4f), std::max(1, size / 64));
    return c.TakeSprite("");
}

}  // namespace game::art
