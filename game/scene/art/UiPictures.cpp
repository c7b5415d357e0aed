/*
 * Paints the interface pictures, one per function, each on a canvas of its own that is handed over
 * as a sprite at the end. Apart from the fixed-size button, shapes are placed as fractions of the
 * requested size, so the same design scales. Layers go from back to front, and the icons call
 * OutlineBehind after the last fill, when the silhouette is complete. Their outline width is size
 * / 40 in whole pixels but at least 1: a size of 30 gives 1 and 128 gives 3.
 */
#include "game/scene/art/UiPictures.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/Canvas.hpp"
#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::PointF;
using Kind = Paint::Kind;
using engine::Sprite;

// The outer box starts at 3% and the inner at 7%, which leaves a pink rim of 4%, or 8 pixels at
// size 200.
Sprite PaintPieceBackdrop(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    c.FillRoundedRect(S * 0.03f, S * 0.03f, S * 0.94f, S * 0.94f, S * 0.16f,
                      Paint::Flat(Hex(0xFFC4E0)));
    c.FillRoundedRect(S * 0.07f, S * 0.07f, S * 0.86f, S * 0.86f, S * 0.13f,
                      Paint::Radial(kWhite, Hex(0xFFE6F2), S * 0.5f, S * 0.4f, S * 0.6f));
    // Covers the same box as the gradient, with a fully transparent base colour, so the gradient
    // stays visible between the dots.
    c.FillRoundedRect(S * 0.07f, S * 0.07f, S * 0.86f, S * 0.86f, S * 0.13f,
                      Paint::Motif(Kind::Dots, Alpha(kWhite, 0), Alpha(Hex(0xFFB3D6), 70), kWhite,
                                   S * 0.1f, 0.25f));
    return c.TakeSprite("");
}

// Three pills share one left edge and width and differ in their vertical extent. The face ends at
// y = 104, the lip at 116 and the shadow at 124, which leaves 12 pixels of lip and 8 of shadow
// showing below the face.
Sprite PaintButton(Color top, Color bottom, Color lip) {
    Canvas c(256, 128);
    c.FillRoundedRect(4, 12, 248, 112, 50, Paint::Flat(Alpha(kPlum, 90)));
    c.FillRoundedRect(4, 4, 248, 112, 50, Paint::Flat(lip));
    // The gradient runs from 4 to 104, the exact top and bottom of the face; keep the two in step
    // when resizing.
    c.FillRoundedRect(4, 4, 248, 100, 50, Paint::Vertical(top, bottom, 4, 104));
    c.FillRoundedRect(30, 12, 196, 36, 18,
                      Paint::Vertical(Alpha(kWhite, 120), Alpha(kWhite, 10), 12, 48));
    return c.TakeSprite("");
}

Sprite PaintStar(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    Path star = Path().Star(S / 2, S * 0.53f, S * 0.45f, S * 0.2f, 5);
    c.Fill(star, Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA41B), 0, S));
    // A translucent copy at about half the radii, moved up and left, acts as the highlight.
    c.Fill(Path().Star(S * 0.47f, S * 0.47f, S * 0.22f, S * 0.1f, 5),
           Paint::Flat(Alpha(kWhite, 100)));
    c.OutlineBehind(Hex(0xB5651D), std::max(1, size / 40));
    return c.TakeSprite("");
}

Sprite PaintTrophy(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    // One gradient across the whole canvas is reused for handles, cup and stem, so the shading
    // runs on from part to part.
    Paint gold = Paint::Linear(Hex(0xFFE27A), Hex(0xE09400), 0, 0, S, S * 0.4f);
    Path cup;
    cup.MoveTo(S * 0.24f, S * 0.14f)
        .LineTo(S * 0.76f, S * 0.14f)
        .CubicTo(S * 0.76f, S * 0.5f, S * 0.62f, S * 0.58f, S * 0.5f, S * 0.6f)
        .CubicTo(S * 0.38f, S * 0.58f, S * 0.24f, S * 0.5f, S * 0.24f, S * 0.14f)
        .Close();
    Path handles;
    handles.Append(Path().Polyline({{S * 0.26f, S * 0.2f},
                                    {S * 0.1f, S * 0.22f},
                                    {S * 0.14f, S * 0.38f},
                                    {S * 0.3f, S * 0.44f}},
                                   S * 0.05f));
    handles.Append(Path().Polyline({{S * 0.74f, S * 0.2f},
                                    {S * 0.9f, S * 0.22f},
                                    {S * 0.86f, S * 0.38f},
                                    {S * 0.7f, S * 0.44f}},
                                   S * 0.05f));
    // The handles go first because their ends lie just inside the cup, which then covers them. The
    // stem likewise overlaps both the cup and the base, so no gap can open between them.
    c.Fill(handles, gold);
    c.Fill(cup, gold);
    c.FillRect(S * 0.45f, S * 0.58f, S * 0.1f, S * 0.16f, gold);
    c.FillRoundedRect(S * 0.28f, S * 0.72f, S * 0.44f, S * 0.16f, S * 0.04f,
                      Paint::Flat(Hex(0x8B5A2B)));
    c.FillRoundedRect(S * 0.36f, S * 0.76f, S * 0.28f, S * 0.07f, S * 0.02f, Paint::Flat(kGold));
    c.Fill(Path().Star(S * 0.5f, S * 0.32f, S * 0.1f, S * 0.045f, 5), Paint::Flat(kWhite));
    c.OutlineBehind(Hex(0x8A4B08), std::max(1, size / 40));
    return c.TakeSprite("");
}

Sprite PaintDiamond(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    auto P = [S](float x, float y) { return PointF{x * S, y * S}; };
    // The base polygon gives the full silhouette. The facets filled after it leave the lower
    // middle and the two upper corners uncovered, and those keep this colour.
    c.FillPolygon({P(0.1f, 0.38f), P(0.3f, 0.16f), P(0.7f, 0.16f), P(0.9f, 0.38f), P(0.5f, 0.88f)},
                  Paint::Flat(Hex(0x4FD8FF)));
    c.FillPolygon({P(0.3f, 0.16f), P(0.7f, 0.16f), P(0.62f, 0.38f), P(0.38f, 0.38f)},
                  Paint::Flat(Hex(0xC9F6FF)));
    c.FillPolygon({P(0.1f, 0.38f), P(0.38f, 0.38f), P(0.5f, 0.88f)}, Paint::Flat(Hex(0x2AA6E0)));
    c.FillPolygon({P(0.62f, 0.38f), P(0.9f, 0.38f), P(0.5f, 0.88f)}, Paint::Flat(Hex(0x7FE6FF)));
    c.OutlineBehind(Hex(0x1B5E8C), std::max(1, size / 40));
    return c.TakeSprite("");
}

// The fill is smaller than the white disc by 6% of the size, which leaves a white ring. The check
// flag picks a tick or a cross, and the outline colour is derived from fill so that it suits any
// badge.
Sprite PaintRoundBadge(int size, Color fill, bool check) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    c.FillCircle(S / 2, S / 2, S * 0.44f, Paint::Flat(kWhite));
    c.FillCircle(S / 2, S / 2, S * 0.38f,
                 Paint::Vertical(Lighter(fill, 0.25f), fill, S * 0.1f, S * 0.9f));
    if (check) {
        c.Stroke({{S * 0.3f, S * 0.52f}, {S * 0.45f, S * 0.66f}, {S * 0.72f, S * 0.36f}}, S * 0.1f,
                 Paint::Flat(kWhite));
    } else {
        c.Stroke({{S * 0.34f, S * 0.34f}, {S * 0.66f, S * 0.66f}}, S * 0.1f, Paint::Flat(kWhite));
        c.Stroke({{S * 0.66f, S * 0.34f}, {S * 0.34f, S * 0.66f}}, S * 0.1f, Paint::Flat(kWhite));
    }
    c.OutlineBehind(InkOf(fill), std::max(1, size / 40));
    return c.TakeSprite("");
}

Sprite PaintLock(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    Path shackle;
    std::vector<PointF> arc;
    for (int i = 0; i <= 16; ++i) {
        // Angles go from kPi to 2 * kPi, where the sine is zero or negative, and y grows downward,
        // so the 17 points arch over the top. At i = 8 the point is (0.5, 0.2) of the size.
        float a = kPi + kPi * static_cast<float>(i) / 16;
        arc.push_back({S * 0.5f + S * 0.2f * std::cos(a), S * 0.42f + S * 0.22f * std::sin(a)});
    }
    // Adds a straight leg at each end, down to 0.5. The body starts at 0.44 and is painted later,
    // so it hides the stroke's ends.
    arc.insert(arc.begin(), PointF{S * 0.3f, S * 0.5f});
    arc.push_back({S * 0.7f, S * 0.5f});
    c.Stroke(arc, S * 0.09f, Paint::Flat(Hex(0xAFA6B6)));
    c.FillRoundedRect(S * 0.2f, S * 0.44f, S * 0.6f, S * 0.44f, S * 0.08f,
                      Paint::Vertical(Hex(0xFFE27A), Hex(0xF0A202), S * 0.44f, S * 0.88f));
    c.FillCircle(S * 0.5f, S * 0.62f, S * 0.07f, Paint::Flat(Hex(0x7A4A00)));
    c.FillRect(S * 0.475f, S * 0.64f, S * 0.05f, S * 0.12f, Paint::Flat(Hex(0x7A4A00)));
    c.OutlineBehind(Hex(0x5C4A66), std::max(1, size / 40));
    return c.TakeSprite("");
}

Sprite PaintPanel(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    c.FillRoundedRect(0, 0, S, S, S * 0.25f, Paint::Flat(Hex(0xFFC4E0)));
    // The inner radius is the outer one less the inset, 0.25 - 0.05 = 0.2, which keeps the rim
    // equally wide around the corners.
    c.FillRoundedRect(S * 0.05f, S * 0.05f, S * 0.9f, S * 0.9f, S * 0.2f,
                      Paint::Vertical(kWhite, Hex(0xFFF3F9), 0, S));
    return c.TakeSprite("");
}

Sprite PaintPrizeTile(int w, int h) {
    Canvas c(w, h);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    c.FillRoundedRect(0, 0, W, H, W * 0.16f, Paint::Vertical(Hex(0xFFE27A), Hex(0xF0A202), 0, H));
    // The inset is taken from the width on both axes, so the gold rim is even on a tile that is
    // not square. A 100 by 140 tile gets an inner box of 88 by 128 at (6, 6).
    c.FillRoundedRect(W * 0.06f, W * 0.06f, W * 0.88f, H - W * 0.12f, W * 0.12f,
                      Paint::Radial(kWhite, Hex(0xFFE6F2), W * 0.5f, H * 0.4f, H * 0.6f));
    // The band ends at 94% of the height, which stays within the inner box as long as the tile is
    // at least as tall as it is wide.
    c.FillRoundedRect(W * 0.06f, H * 0.74f, W * 0.88f, H * 0.2f, W * 0.1f,
                      Paint::Flat(Hex(0xF2468F)));
    return c.TakeSprite("");
}

}  // namespace game::art
