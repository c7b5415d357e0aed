#include "game/scene/art/BackPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/art/Canvas.hpp"
#include "game/scene/art/AccessoryPainter.hpp"
#include "game/scene/art/DollPainter.hpp"
#include "game/scene/art/DressPainter.hpp"
#include "game/scene/art/Fabric.hpp"
#include "game/scene/art/HeadPainter.hpp"
#include "game/scene/art/LowerPainter.hpp"
#include "game/scene/art/Palette.hpp"
#include "game/scene/art/Pen.hpp"
#include "game/scene/art/ShoesPainter.hpp"
#include "game/scene/art/TopPainter.hpp"

namespace game::art {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::Sprite;

namespace {

using Details = std::function<void(Pen&)>;

// Left and right swapped: the back as seen from behind and the back in the front
// picture's frame are mirror images.
void MirrorX(Sprite& s) {
    for (int y = 0; y < s.height; ++y) {
        auto row = s.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s.width;
        std::reverse(row, row + s.width);
    }
}

// The colour most of the piece is: the cloth, whatever prints and trims lie on it.
// Counted by hue, so that the light and shade across one cloth stay one colour.
Color Dominant(const Canvas& c) {
    struct Bucket {
        int count = 0;
        long r = 0, g = 0, b = 0;
    };
    std::map<int, Bucket> buckets;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Color p = c.PixelAt(x, y);
            if (p.a < 200) continue;
            const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
            int key;
            if (hi - lo < 40) {
                key = 100 + hi / 64;  // greys, by lightness
            } else {
                float hue = 0;
                const float d = static_cast<float>(hi - lo);
                if (hi == p.r)
                    hue = std::fmod((p.g - p.b) / d + 6.0f, 6.0f);
                else if (hi == p.g)
                    hue = (p.b - p.r) / d + 2.0f;
                else
                    hue = (p.r - p.g) / d + 4.0f;
                // Twelve hues, the first centred on red; dark ones apart.
                key = static_cast<int>(hue * 2.0f + 0.5f) % 12 + (hi < 90 ? 50 : 0);
            }
            Bucket& b = buckets[key];
            ++b.count;
            b.r += p.r;
            b.g += p.g;
            b.b += p.b;
        }
    }
    const Bucket* best = nullptr;
    for (const auto& entry : buckets)
        if (!best || entry.second.count > best->count) best = &entry.second;
    if (!best) return kWhite;
    auto mean = [best](long sum) { return static_cast<std::uint8_t>(sum / best->count); };
    return Color(mean(best->r), mean(best->g), mean(best->b));
}

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 90;
}

// How much of the piece is near colour `near`, as a fraction of its opaque pixels.
float Share(const Canvas& c, Color near) {
    int opaque = 0, close = 0;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Color p = c.PixelAt(x, y);
            if (p.a < 200) continue;
            ++opaque;
            if (Near(p, near)) ++close;
        }
    }
    return opaque ? static_cast<float>(close) / static_cast<float>(opaque) : 0.0f;
}

Sprite Empty(int size) {
    return Canvas(size, size).TakeSprite("");
}

// The piece's outline from the front, filled from behind with its own cloth (a garment of
// the theme's main colour with the theme's print), then `details`, all inside that
// outline, then outlined like every piece.
enum class Kind { Garment, Thing };

Sprite FromBehind(int size, const Look& l, void (*front)(Canvas&, const Look&), FrameBox frame,
                  Kind kind, const Details& details = {}) {
    Canvas shape(size, size);
    front(shape, l);
    const Color cloth = Dominant(shape);
    // A garment is printed from behind where its front shows the print over much of it.
    const bool printed = kind == Kind::Garment && l.motif != Paint::Kind::Solid &&
                         Near(cloth, l.main) && Share(shape, l.second) > 0.12f;
    Sprite outline = shape.TakeSprite("");
    MirrorX(outline);

    Canvas c(size, size);
    c.Blit(outline, 0, 0, 1);
    c.ClipToAlpha();
    const float S = static_cast<float>(size);
    c.FillAll((printed ? MotifOf(l, l.main, S) : Paint::Flat(cloth)).Lit(0, S, 70));
    // The back is turned from the light: a shade deepening downwards.
    c.FillAll(Paint::Vertical(Alpha(kPlum, 0), Alpha(kPlum, 40), 0, S));
    Pen pen(c, frame);
    if (details) details(pen);
    c.ClearClip();
    Finish(c, InkOf(cloth));
    Sprite back = c.TakeSprite("");
    MirrorX(back);
    return back;
}

// A band across the back of the head, for what is worn on the face.
Sprite Strap(int size, FrameBox frame, float y, float x0, float x1, Color color) {
    Canvas c(size, size);
    Pen pen(c, frame);
    pen.Fill(pen.Line({{x0, y}, {64, y + 1.5f}, {x1, y}}, 3), color);
    Finish(c, InkOf(color));
    return c.TakeSprite("");
}

void Seam(Pen& pen, float y0, float y1, Color cloth) {
    pen.Fill(pen.Line({{64, y0}, {64, y1}}, 1.2f), Alpha(Darker(cloth, 0.35f), 160));
}

void Bow(Pen& pen, float cx, float cy, float span, Color c) {
    Path loops = pen.Poly({{cx, cy}, {cx - span, cy - span * 0.6f}, {cx - span, cy + span * 0.6f}});
    loops.Append(pen.Mirror(loops));
    pen.Fill(loops, c);
    pen.Fill(pen.Line({{cx - 2, cy}, {cx - span * 0.5f, cy + span * 1.4f}}, span * 0.35f), c);
    pen.Fill(pen.Line({{cx + 2, cy}, {cx + span * 0.5f, cy + span * 1.4f}}, span * 0.35f), c);
    pen.Fill(pen.Circle(cx, cy, span * 0.3f), Darker(c, 0.2f));
}

}  // namespace

Sprite PaintHeadBack(int size, const Look& l) {
    // A face mask shows only its strap from behind.
    if (l.head == Head::Mask) return Strap(size, kHeadFrame, 40, 34, 94, Hex(0x222222));
    return FromBehind(size, l, PaintHead, kHeadFrame, Kind::Thing, [&l](Pen& pen) {
        if (l.head == Head::Cap || l.head == Head::PeakedCap)
            pen.Fill(pen.RRect(56, 22, 16, 6, 3), Darker(l.second, 0.2f));  // the strap
        if (l.head == Head::Bow) pen.Fill(pen.RRect(58, 8, 12, 12, 4), Darker(l.second, 0.2f));
    });
}

Sprite PaintClothingBack(int size, const Look& l) {
    if (IsDress(l.top)) {
        return FromBehind(size, l, PaintDress, kDressFrame, Kind::Garment, [&l](Pen& pen) {
            Seam(pen, 64, 250, l.main);
            switch (l.top) {
                case Top::Kimono:  // the obi's drum knot
                    pen.Fill(pen.RRect(40, 112, 48, 14, 2), l.second);
                    pen.Fill(pen.RRect(48, 104, 32, 30, 5), Darker(l.second, 0.1f));
                    pen.Fill(pen.Line({{48, 119}, {80, 119}}, 2), l.accent);
                    break;
                case Top::MaidDress:
                case Top::WaitressDress:
                case Top::Wedding:  // apron strings or a sash tied in a bow
                    Bow(pen, 64, 122, 12, l.Is("婚礼") ? kWhite : Lighter(l.second, 0.3f));
                    break;
                case Top::Gown:
                case Top::BallGown: {  // laced up the back
                    std::vector<engine::PointF> lace;
                    for (int i = 0; i <= 8; ++i)
                        lace.push_back({64.0f + (i % 2 ? 5.0f : -5.0f), 84.0f + i * 5.0f});
                    pen.Fill(pen.Line(lace, 1.4f), l.accent);
                    break;
                }
                case Top::Robe:  // the hood down between the shoulders
                    pen.Fill(pen.Ellipse(64, 84, 20, 13), Darker(l.main, 0.25f));
                    pen.Fill(pen.Ellipse(64, 82, 13, 8), Darker(l.main, 0.45f));
                    break;
                default:
                    break;
            }
        });
    }
    return FromBehind(size, l, PaintTop, kTopFrame, Kind::Garment, [&l](Pen& pen) {
        Seam(pen, 70, 150, l.main);
        switch (l.top) {
            case Top::Hoodie:
            case Top::Raincoat:  // the hood
                pen.Fill(pen.Ellipse(64, 80, 20, 12), Darker(l.main, 0.2f));
                pen.Fill(pen.Ellipse(64, 78, 13, 7), Darker(l.main, 0.4f));
                break;
            case Top::Jersey:  // the front's number, large across the back
                Digit(pen, 2, 47, 88, 13, 28, 4, l.second);
                Digit(pen, 3, 68, 88, 13, 28, 4, l.second);
                break;
            case Top::Sailor: {  // the square collar
                Path flap = pen.Poly({{46, 70}, {82, 70}, {84, 96}, {44, 96}});
                pen.Fill(flap, l.second);
                pen.Fill(pen.Line({{48, 92}, {80, 92}}, 1.5f), kWhite);
                break;
            }
            case Top::HiVis:  // the reflective band
                pen.Fill(pen.RRect(20, 112, 88, 8, 1), kSilver);
                break;
            default:
                break;
        }
    });
}

Sprite PaintLowerBack(int size, const Look& l) {
    return FromBehind(size, l, PaintLower, kBottomFrame, Kind::Garment, [&l](Pen& pen) {
        switch (l.bottom) {
            case Bottom::Trousers:
            case Bottom::Jeans:
            case Bottom::Cargo:
            case Bottom::Baggy:
            case Bottom::Shorts:  // back pockets
                for (float x : {51.0f, 77.0f}) {
                    Path pocket = pen.RRect(x - 7, 138, 14, 12, 2);
                    pen.Fill(pocket, Darker(l.main, 0.15f));
                }
                Seam(pen, 128, 160, l.main);
                break;
            default:
                break;
        }
    });
}

Sprite PaintShoesBack(int size, const Look& l) {
    // Heels and soles: the darker part of a shoe seen from behind.
    return FromBehind(size, l, PaintShoes, kShoesFrame, Kind::Thing, [](Pen& pen) {
        pen.Fill(pen.RRect(20, 243, 88, 20, 0), Alpha(Hex(0x1A1A1A), 110));
    });
}

Sprite PaintAccessoryBack(int size, const Look& l) {
    const FrameBox frame = AccessoryFrame(l.acc);
    switch (l.acc) {
        case Acc::Sunglasses:  // the arms, over the ears
            return Strap(size, frame, 40, 34, 94, Hex(0x1A1A1A));
        case Acc::Badge:  // pinned on the front
        case Acc::Chain:
        case Acc::Beads:
        case Acc::Pearls:  // under the hair at the back
            return Empty(size);
        case Acc::Guitar: {  // the strap across the back
            Canvas c(size, size);
            Pen pen(c, frame);
            pen.Fill(pen.Line({{40, 80}, {88, 150}}, 5), Hex(0x5C3D2E));
            Finish(c, InkOf(Hex(0x5C3D2E)));
            return c.TakeSprite("");
        }
        default:
            return FromBehind(size, l, PaintAccessory, frame, Kind::Thing,
                              [](Pen& pen) { Shine(pen, pen.Circle(64, 64, 200)); });
    }
}

Sprite PaintDollBodyBack(int width) {
    Canvas c(width, width * 2);
    c.Blit(PaintDollBody(width), 0, 0, 1);
    Pen pen(c, kBodyFrame);
    // The leotard's low back, the spine and the shoulder blades.
    pen.Fill(pen.Sym({{64, 84}, {52, 82}, {52, 90}, {58, 106}, {64, 110}}), kSkin);
    pen.Fill(pen.Line({{64, 78}, {64, 108}}, 1.2f), Alpha(Darker(kSkin, 0.25f), 150));
    for (float x : {52.0f, 76.0f})
        pen.Fill(pen.Line(Pen::Arc(x, 96, 7, 5, 0.2f, kPi - 0.2f, 8), 1.2f),
                 Alpha(Darker(kSkin, 0.2f), 120));
    // The seat of the leotard.
    pen.Fill(pen.Line(Pen::Arc(64, 152, 12, 8, 0.3f, kPi - 0.3f, 10), 1.4f),
             Alpha(Darker(Hex(0xE8DDF2), 0.25f), 180));
    return c.TakeSprite("");
}

Sprite PaintDollHairBack(int size) {
    Canvas c(size, size);
    Pen pen(c, kHeadFrame);
    // The same long hair as from the front, but all of it: crown, locks and the fall
    // between them, with no face cut out.
    Path hair = pen.Ellipse(64, 38, 28, 29);
    hair.Append(pen.Sym({{64, 40}, {36, 42}, {34, 70}, {38, 86}, {50, 92}, {64, 93}}));
    Paint brown = Paint::Flat(kHairBrown).Lit(0, static_cast<float>(size), 60);
    pen.Fill(hair, brown);
    const Color strand = Alpha(Darker(kHairBrown, 0.35f), 150);
    for (float x : {48.0f, 56.0f, 64.0f, 72.0f, 80.0f})
        pen.Fill(pen.Line({{64 + (x - 64) * 0.4f, 14}, {x, 50}, {x + (x - 64) * 0.15f, 88}}, 1),
                 strand);
    Shine(pen, pen.Ellipse(56, 22, 12, 7));
    c.OutlineBehind(Darker(kHairBrown, 0.4f), std::max(1, size / 64));
    return c.TakeSprite("");
}

}  // namespace game::art
