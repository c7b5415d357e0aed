/*
 * Builds a round badge from back to front: a white disc, a slightly smaller gradient disc that
 * leaves the white as a rim, a translucent motif, the clothing piece, and last an outline behind
 * it all.
 */
#include "game/scene/art/IconPainter.hpp"

#include <algorithm>

#include "engine/art/Canvas.hpp"
#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/Palette.hpp"

namespace game::art {

using engine::Canvas;
using engine::Paint;
using Kind = Paint::Kind;
using engine::Sprite;

Sprite PaintThemeIcon(const Look& l, const Sprite& piece, int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size), r = S * 0.46f;
    c.FillCircle(S / 2, S / 2, r, Paint::Flat(kWhite));
    c.FillCircle(
        S / 2, S / 2, r * 0.88f,
        Paint::Radial(Lighter(l.second, 0.5f), Lighter(l.main, 0.2f), S * 0.4f, S * 0.35f, r));
    c.FillCircle(S / 2, S / 2, r * 0.88f,
                 l.motif == Kind::Solid
                     ? Paint::Flat(Alpha(kWhite, 0))
                     : Paint::Motif(l.motif, Alpha(kWhite, 0), Alpha(kWhite, 90), Alpha(kWhite, 60),
                                    S * 0.12f, l.motifSize, l.motifAngle));
    // The scale fits the width into 76% of the badge: at size 100, a 200-wide piece shrinks by
    // 0.38.
    c.Blit(piece, S * 0.12f, S * 0.12f, S * 0.76f / static_cast<float>(piece.width));
    c.OutlineBehind(InkOf(l.main), std::max(1, size / 64));
    return c.TakeSprite("");
}

}  // namespace game::art
