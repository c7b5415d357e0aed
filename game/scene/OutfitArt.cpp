#include "game/scene/OutfitArt.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <system_error>
#include <thread>

#include "engine/art/Canvas.hpp"
#include "game/data/TitleEunm.hpp"

namespace game {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Path;
using engine::PointF;
using engine::Sprite;
using Kind = Paint::Kind;

constexpr float kPi = 3.14159265f;

Color Hex(std::uint32_t v) {
    return Color::Hex(v);
}

Color Mix(Color a, Color b, float t) {
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return Color(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), a.a);
}
Color Darker(Color c, float k) {
    return Mix(c, Color(0, 0, 0), k);
}
Color Lighter(Color c, float k) {
    return Mix(c, Color(255, 255, 255), k);
}
Color Alpha(Color c, int a) {
    return c.WithAlpha(static_cast<std::uint8_t>(a));
}

const Color kPlum = Hex(0x3B1747);
const Color kWhite = Hex(0xFFFFFF);
const Color kGold = Hex(0xFFC83D);
const Color kSilver = Hex(0xC9CED6);
const Color kSkin = Hex(0xF7D3BF);
const Color kHairBrown = Hex(0x6B3A2A);
const Color kHairBlack = Hex(0x2A2030);
const Color kStraw = Hex(0xE9C46A);

// Outfit styles. Each theme picks one per slot; palette and motif do the rest.
enum class Head {
    Cap,
    Beanie,
    Helmet,
    Headband,
    WitchHat,
    Crown,
    Veil,
    Frill,
    PeakedCap,
    Pillbox,
    Beret,
    SunHat,
    SantaHat,
    TopHat,
    Bun,
    Bow,
    HardHat,
    Mohawk,
    Mask,
    RainHat,
    Feathers,
    Spire,
    Fedora,
    Bucket,
    Ears,
    Cowboy,
    Kasa,
    Tiara,
    TallWig,
    Winged,
    Sweatband,
};
enum class Top {
    TShirt,
    Hoodie,
    LongCoat,
    Sweater,
    Jersey,
    Sailor,
    Blouse,
    Raincoat,
    Blazer,
    CropTop,
    HiVis,
    Smock,
    Armor,
    Choli,
    Sabai,
    Uniform,
    Tracksuit,
    Marching,
    Cape,
    Shirt,
    Leather,
    // Full length, for the one-piece themes.
    Kimono,
    SantaDress,
    Gown,
    BallGown,
    Qipao,
    WaitressDress,
    Robe,
    Hanbok,
    MaidDress,
    Wedding,
};
enum class Bottom {
    Trousers,
    Jeans,
    Baggy,
    Shorts,
    Skirt,
    Pleated,
    LongSkirt,
    Pencil,
    Cargo,
    Sarong,
    BattleSkirt,
    Tights,
    Tutu,
    TrackPants,
    Lehenga,
    Hakama,
};
enum class Shoes {
    Sneakers,
    HighTops,
    Boots,
    TallBoots,
    Heels,
    Sandals,
    Loafers,
    RainBoots,
    MaryJanes,
    Geta,
    Pointed,
    Flats,
    WorkBoots,
    Cowboy,
};
enum class Acc {
    Balloon,
    Chain,
    Scarf,
    Sunglasses,
    Book,
    Tote,
    Clutch,
    Designer,
    Umbrella,
    Parasol,
    Briefcase,
    Suitcase,
    Ball,
    Guitar,
    Bouquet,
    Pumpkin,
    Wand,
    Scepter,
    Duster,
    Wrench,
    Gift,
    Staff,
    Badge,
    Palette,
    Tray,
    Fan,
    RoundFan,
    Sword,
    Candy,
    Beads,
    Pearls,
    Garland,
    Spiked,
};

struct Look {
    const char* theme;
    Color main, second, accent;
    Kind motif;
    float motifSize;
    float motifAngle;
    Head head;
    Top top;
    Bottom bottom;
    Shoes shoes;
    Acc acc;
    Color hair;
};

// clang-format off
const Look kLooks[] = {
    {"街头", Hex(0x3A86FF), Hex(0xFFBE0B), Hex(0xFF006E), Kind::Zigzag, 0.35f, 0, Head::Cap, Top::Hoodie, Bottom::Cargo, Shoes::HighTops, Acc::Sunglasses, kHairBrown},
    {"游乐园", Hex(0xFF5DA2), Hex(0xFFE066), Hex(0x4CC9F0), Kind::Dots, 0.45f, 0, Head::Ears, Top::TShirt, Bottom::Shorts, Shoes::Sneakers, Acc::Balloon, kHairBrown},
    {"暴走族", Hex(0x22223B), Hex(0xE63946), Hex(0xF1FAEE), Kind::Zigzag, 0.3f, 90, Head::Headband, Top::LongCoat, Bottom::Baggy, Shoes::WorkBoots, Acc::Chain, kHairBlack},
    {"冬天", Hex(0x8ECAE6), Hex(0xFFFFFF), Hex(0xE63946), Kind::Stars, 0.55f, 0, Head::Beanie, Top::Sweater, Bottom::Trousers, Shoes::Boots, Acc::Scarf, kHairBrown},
    {"机车", Hex(0x2B2D42), Hex(0xEF233C), Hex(0xEDF2F4), Kind::Checks, 0.5f, 0, Head::Helmet, Top::Leather, Bottom::Jeans, Shoes::TallBoots, Acc::Wrench, kHairBlack},
    {"学生", Hex(0x1D3557), Hex(0xE63946), Hex(0xFFFFFF), Kind::Plaid, 0.3f, 0, Head::Bow, Top::Sailor, Bottom::Pleated, Shoes::Loafers, Acc::Book, kHairBlack},
    {"教师", Hex(0x6D597A), Hex(0xEAAC8B), Hex(0xFFFFFF), Kind::Stripes, 0.18f, 90, Head::Bun, Top::Blouse, Bottom::Pencil, Shoes::Loafers, Acc::Book, kHairBrown},
    {"休闲", Hex(0x90BE6D), Hex(0xFFFFFF), Hex(0xF9844A), Kind::Stripes, 0.4f, 0, Head::Bucket, Top::TShirt, Bottom::Jeans, Shoes::Sneakers, Acc::Tote, kHairBrown},
    {"下雨", Hex(0xFFD60A), Hex(0x0077B6), Hex(0xFFFFFF), Kind::Dots, 0.3f, 0, Head::RainHat, Top::Raincoat, Bottom::Tights, Shoes::RainBoots, Acc::Umbrella, kHairBrown},
    {"商务", Hex(0x2F3E46), Hex(0xCAD2C5), Hex(0xE76F51), Kind::Stripes, 0.1f, 90, Head::Fedora, Top::Blazer, Bottom::Trousers, Shoes::Heels, Acc::Briefcase, kHairBrown},
    {"篮球", Hex(0xF77F00), Hex(0xFFFFFF), Hex(0x003049), Kind::Solid, 0, 0, Head::Sweatband, Top::Jersey, Bottom::Shorts, Shoes::HighTops, Acc::Ball, kHairBlack},
    {"时尚", Hex(0xF4A259), Hex(0x3D2314), Hex(0xF72585), Kind::Spots, 0.6f, 0, Head::Beret, Top::CropTop, Bottom::Skirt, Shoes::Heels, Acc::Designer, kHairBrown},
    {"乐队", Hex(0xC1121F), Hex(0xFFD60A), Hex(0x111111), Kind::Solid, 0, 0, Head::TopHat, Top::Marching, Bottom::Trousers, Shoes::Boots, Acc::Guitar, kHairBrown},
    {"异域", Hex(0x2EC4B6), Hex(0xFF9F1C), Hex(0xFFE8D6), Kind::Diamonds, 0.5f, 0, Head::Feathers, Top::CropTop, Bottom::Sarong, Shoes::Pointed, Acc::Beads, kHairBlack},
    {"乡村", Hex(0xD62828), Hex(0xFFFFFF), Hex(0x6F4518), Kind::Checks, 0.5f, 0, Head::Cowboy, Top::Shirt, Bottom::Jeans, Shoes::Cowboy, Acc::Bouquet, kHairBrown},
    {"万圣节", Hex(0xFF7B00), Hex(0x240046), Hex(0x9D4EDD), Kind::Stripes, 0.5f, 0, Head::WitchHat, Top::Cape, Bottom::Tutu, Shoes::Pointed, Acc::Pumpkin, kHairBlack},
    {"巫师", Hex(0x3A0CA3), Hex(0xFFD60A), Hex(0x4CC9F0), Kind::Stars, 0.6f, 0, Head::WitchHat, Top::Robe, Bottom::Trousers, Shoes::Pointed, Acc::Wand, kHairBrown},
    {"女仆", Hex(0x1F1A24), Hex(0xFFFFFF), Hex(0xFF8FAB), Kind::Solid, 0, 0, Head::Frill, Top::MaidDress, Bottom::Tutu, Shoes::MaryJanes, Acc::Duster, kHairBrown},
    {"工人", Hex(0xFF8500), Hex(0xF7FF3C), Hex(0x495057), Kind::Solid, 0, 0, Head::HardHat, Top::HiVis, Bottom::Cargo, Shoes::WorkBoots, Acc::Wrench, kHairBrown},
    {"皇室", Hex(0x7B2CBF), Hex(0xFFD60A), Hex(0xFFFFFF), Kind::Diamonds, 0.5f, 0, Head::Crown, Top::Cape, Bottom::LongSkirt, Shoes::Heels, Acc::Scepter, kHairBrown},
    {"红毯", Hex(0xD00000), Hex(0xFFD6A5), Hex(0xFFD700), Kind::Dots, 0.16f, 0, Head::Tiara, Top::Gown, Bottom::LongSkirt, Shoes::Heels, Acc::Clutch, kHairBrown},
    {"韩式", Hex(0xFF8FAB), Hex(0xFFF3B0), Hex(0x7B2CBF), Kind::Flowers, 0.6f, 0, Head::Bun, Top::Hanbok, Bottom::LongSkirt, Shoes::Flats, Acc::Fan, kHairBlack},
    {"和服", Hex(0xE63946), Hex(0xFFC2D1), Hex(0xFFB703), Kind::Flowers, 0.55f, 0, Head::Bun, Top::Kimono, Bottom::Hakama, Shoes::Geta, Acc::Fan, kHairBlack},
    {"圣诞", Hex(0xC1121F), Hex(0xFFFFFF), Hex(0x2D6A4F), Kind::Solid, 0, 0, Head::SantaHat, Top::SantaDress, Bottom::Tights, Shoes::Boots, Acc::Gift, kHairBrown},
    {"巡礼", Hex(0xF2E8CF), Hex(0x6A994E), Hex(0xBC4749), Kind::Waves, 0.2f, 0, Head::Kasa, Top::Shirt, Bottom::Hakama, Shoes::Sandals, Acc::Staff, kHairBlack},
    {"海滩", Hex(0x00B4D8), Hex(0xFFD166), Hex(0xEF476F), Kind::Flowers, 0.6f, 0, Head::SunHat, Top::CropTop, Bottom::Shorts, Shoes::Sandals, Acc::Sunglasses, kHairBrown},
    {"旗袍", Hex(0x9D0208), Hex(0xFFBA08), Hex(0x370617), Kind::Flowers, 0.5f, 0, Head::Bun, Top::Qipao, Bottom::Pencil, Shoes::Heels, Acc::RoundFan, kHairBlack},
    {"婚礼", Hex(0xFFFFFF), Hex(0xF0E6EF), Hex(0xD4AF37), Kind::Flowers, 0.45f, 0, Head::Veil, Top::Wedding, Bottom::Tutu, Shoes::Heels, Acc::Bouquet, kHairBrown},
    {"警察", Hex(0x1D3557), Hex(0xF1C40F), Hex(0xFFFFFF), Kind::Solid, 0, 0, Head::PeakedCap, Top::Uniform, Bottom::Trousers, Shoes::Boots, Acc::Badge, kHairBrown},
    {"艺术家", Hex(0xF4F1DE), Hex(0xE07A5F), Hex(0x3D405B), Kind::Spots, 0.45f, 0, Head::Beret, Top::Smock, Bottom::Trousers, Shoes::Loafers, Acc::Palette, kHairBrown},
    {"朋克", Hex(0x212529), Hex(0xD90429), Hex(0xADB5BD), Kind::Plaid, 0.35f, 0, Head::Mohawk, Top::Leather, Bottom::Skirt, Shoes::Boots, Acc::Spiked, Hex(0xFF006E)},
    {"服务员", Hex(0x4EA8DE), Hex(0xFFFFFF), Hex(0xFF6B6B), Kind::Checks, 0.5f, 0, Head::Pillbox, Top::WaitressDress, Bottom::Skirt, Shoes::Flats, Acc::Tray, kHairBrown},
    {"空姐", Hex(0x003566), Hex(0xFFC300), Hex(0xE5383B), Kind::Solid, 0, 0, Head::Pillbox, Top::Blazer, Bottom::Pencil, Shoes::Heels, Acc::Suitcase, kHairBrown},
    {"洛可可", Hex(0xFFC8DD), Hex(0xBDE0FE), Hex(0xFFFFFF), Kind::Flowers, 0.5f, 0, Head::TallWig, Top::BallGown, Bottom::Tutu, Shoes::Heels, Acc::Parasol, Hex(0xF1F1F6)},
    {"印度", Hex(0xFF006E), Hex(0xFFBE0B), Hex(0x3A86FF), Kind::Scales, 0.6f, 0, Head::Veil, Top::Choli, Bottom::Lehenga, Shoes::Flats, Acc::Pearls, kHairBlack},
    {"泰国", Hex(0x7B2CBF), Hex(0xFFB703), Hex(0xE63946), Kind::Diamonds, 0.4f, 0, Head::Spire, Top::Sabai, Bottom::Sarong, Shoes::Sandals, Acc::Garland, kHairBlack},
    {"女战士", Hex(0x8D99AE), Hex(0xC1121F), Hex(0xFFD60A), Kind::Scales, 0.8f, 0, Head::Winged, Top::Armor, Bottom::BattleSkirt, Shoes::TallBoots, Acc::Sword, Hex(0xE9A23B)},
    {"鱿鱼游戏", Hex(0x0B8457), Hex(0xFFFFFF), Hex(0xE5006F), Kind::Solid, 0, 0, Head::Mask, Top::Tracksuit, Bottom::TrackPants, Shoes::Sneakers, Acc::Candy, kHairBlack},
};
// clang-format on

const char* const kOnePiece[] = {"和服",   "圣诞", "红毯", "洛可可", "旗袍",
                                 "服务员", "巫师", "韩式", "婚礼",   "女仆"};

// Body picture: 128 x 256. Every layer is drawn in these coordinates and seen through
// a square frame (left, top, side) on the body, so pieces line up on the doll.
struct FrameBox {
    float x, y, size;
};
constexpr FrameBox kBodyFrame{0, 0, 128};  // width; the body picture is 128 x 256
constexpr FrameBox kHeadFrame{8, -21.6f, 112};
constexpr FrameBox kTopFrame{3, 52, 122};
constexpr FrameBox kDressFrame{-24, 62, 180};
constexpr FrameBox kBottomFrame{3, 120, 122};
constexpr FrameBox kShoesFrame{24, 178, 80};
constexpr FrameBox kHandFrame{60, 104, 92};
constexpr FrameBox kLongFrame{36, 60, 132};
constexpr FrameBox kNeckFrame{26, 58, 76};
constexpr FrameBox kFaceFrame{30, 16, 68};
constexpr FrameBox kChestFrame{60, 80, 32};
constexpr FrameBox kTorsoFrame{6, 70, 116};

FrameBox AccFrame(Acc a) {
    switch (a) {
        case Acc::Sunglasses:
            return kFaceFrame;
        case Acc::Chain:
        case Acc::Scarf:
        case Acc::Beads:
        case Acc::Pearls:
        case Acc::Garland:
        case Acc::Spiked:
            return kNeckFrame;
        case Acc::Badge:
            return kChestFrame;
        case Acc::Guitar:
            return kTorsoFrame;
        case Acc::Balloon:
        case Acc::Umbrella:
        case Acc::Parasol:
        case Acc::Wand:
        case Acc::Scepter:
        case Acc::Staff:
        case Acc::Sword:
        case Acc::Duster:
            return kLongFrame;
        default:
            return kHandFrame;
    }
}

bool IsDress(Top t) {
    return t >= Top::Kimono;
}

// Draws in body coordinates into a canvas that looks through a frame.
class Pen {
  public:
    Pen(Canvas& c, FrameBox f) : c_(c), f_(f), k_(static_cast<float>(c.Width()) / f.size) {}

    PointF P(float x, float y) const { return {(x - f_.x) * k_, (y - f_.y) * k_}; }
    float L(float v) const { return v * k_; }
    Canvas& canvas() { return c_; }
    float Size() const { return static_cast<float>(c_.Width()); }

    Path Poly(std::initializer_list<PointF> pts) const { return Poly(std::vector<PointF>(pts)); }
    Path Poly(const std::vector<PointF>& pts) const {
        std::vector<PointF> q;
        q.reserve(pts.size());
        for (const PointF& p : pts) q.push_back(P(p.x, p.y));
        return Path().Polygon(q);
    }
    // A shape symmetric about the body's centre line, given as its left half from the
    // top of the centre line down to the bottom of it.
    Path Sym(std::initializer_list<PointF> half) const {
        std::vector<PointF> pts(half);
        std::vector<PointF> all = pts;
        for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
            if (std::fabs(it->x - 64.0f) < 0.01f) continue;
            all.push_back({128.0f - it->x, it->y});
        }
        return Poly(all);
    }
    Path Ellipse(float cx, float cy, float rx, float ry) const {
        PointF c = P(cx, cy);
        return Path().Ellipse(c.x, c.y, L(rx), L(ry));
    }
    Path Circle(float cx, float cy, float r) const { return Ellipse(cx, cy, r, r); }
    Path RRect(float x, float y, float w, float h, float r) const {
        PointF a = P(x, y);
        return Path().RoundedRect(a.x, a.y, L(w), L(h), L(r));
    }
    Path Line(std::initializer_list<PointF> pts, float width) const {
        std::vector<PointF> q;
        for (const PointF& p : pts) q.push_back(P(p.x, p.y));
        return Path().Polyline(q, L(width));
    }
    Path Line(const std::vector<PointF>& pts, float width) const {
        std::vector<PointF> q;
        for (const PointF& p : pts) q.push_back(P(p.x, p.y));
        return Path().Polyline(q, L(width));
    }
    Path Star(float cx, float cy, float r, float inner = 0.45f, int n = 5) const {
        PointF c = P(cx, cy);
        return Path().Star(c.x, c.y, L(r), L(r) * inner, n);
    }
    Path Heart(float cx, float cy, float size) const {
        PointF c = P(cx, cy);
        return Path().Heart(c.x, c.y, L(size));
    }
    // Points along an elliptical arc (angles in radians, y down).
    static std::vector<PointF> Arc(float cx, float cy, float rx, float ry, float a0, float a1,
                                   int n = 16) {
        std::vector<PointF> pts;
        for (int i = 0; i <= n; ++i) {
            float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        return pts;
    }
    Path Mirror(const Path& p) const { return p.MirroredX(P(64, 0).x); }
    Path Both(const Path& p) const {
        Path q = p;
        q.Append(Mirror(p));
        return q;
    }

    void Fill(const Path& p, Color c) { c_.Fill(p, Paint::Flat(c)); }
    void Fill(const Path& p, const Paint& paint) { c_.Fill(p, paint); }

  private:
    Canvas& c_;
    FrameBox f_;
    float k_;
};

Paint MotifOf(const Look& l, Color base, float size) {
    if (l.motif == Kind::Solid) return Paint::Flat(base);
    return Paint::Motif(l.motif, base, l.second, l.accent, size * 0.14f, l.motifSize, l.motifAngle);
}

// Fabric: printed with the theme's motif, then lit from the upper left.
void Cloth(Pen& pen, const Path& shape, const Look& l, Color base, bool printed = true) {
    float S = pen.Size();
    Paint p = printed ? MotifOf(l, base, S) : Paint::Flat(base);
    pen.Fill(shape, p.Lit(0, S, 70));
}

void Shine(Pen& pen, const Path& shape) {
    float S = pen.Size();
    pen.Fill(shape, Paint::Linear(Alpha(kWhite, 120), Alpha(kWhite, 0), 0, 0, S * 0.5f, S * 0.5f));
}

Color InkOf(Color c) {
    return Mix(Darker(c, 0.55f), kPlum, 0.45f);
}

void Finish(Canvas& c, Color ink) {
    c.OutlineBehind(ink, std::max(1, c.Width() / 60));
}

// Seven-segment digits: jersey and tracksuit numbers.
void Digit(Pen& pen, int d, float x, float y, float w, float h, float stroke, Color c) {
    static const int seg[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const PointF a{x, y}, b{x + w, y}, cpt{x + w, y + h * 0.5f}, dpt{x + w, y + h}, e{x, y + h},
        f{x, y + h * 0.5f};
    const PointF ends[7][2] = {{a, b}, {b, cpt}, {cpt, dpt}, {dpt, e}, {e, f}, {f, a}, {f, cpt}};
    Path p;
    for (int s = 0; s < 7; ++s)
        if (seg[d] & (1 << s)) p.Append(pen.Line({ends[s][0], ends[s][1]}, stroke));
    pen.Fill(p, c);
}

// ---------------------------------------------------------------- head
void DrawHead(Canvas& c, const Look& l) {
    Pen pen(c, kHeadFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    auto dome = [&](float cy, float rx, float ry) {
        std::vector<PointF> pts = Pen::Arc(64, cy, rx, ry, kPi, 2 * kPi, 24);
        return pen.Poly(pts);
    };
    switch (l.head) {
        case Head::Cap:
            Cloth(pen, dome(30, 25, 22), l, m);
            pen.Fill(pen.Ellipse(64, 31, 31, 6), Darker(s, 0.1f));
            pen.Fill(pen.Line({{64, 9}, {64, 29}}, 1.2f), Darker(m, 0.3f));
            pen.Fill(pen.Circle(64, 9, 3), s);
            pen.Fill(pen.Star(64, 21, 6), a);
            break;
        case Head::Beanie:
            Cloth(pen, dome(30, 25, 24), l, m);
            pen.Fill(pen.RRect(38, 24, 52, 13, 6), s);
            for (int i = 0; i < 8; ++i)
                pen.Fill(pen.Line({{42.0f + i * 6.2f, 26}, {42.0f + i * 6.2f, 35}}, 1.5f),
                         Darker(s, 0.15f));
            pen.Fill(pen.Circle(64, 4, 9), s);
            pen.Fill(pen.Circle(61, 1, 3), Alpha(kWhite, 180));
            break;
        case Head::Helmet:
            Cloth(pen, pen.Ellipse(64, 36, 30, 32), l, m, false);
            pen.Fill(pen.RRect(34, 62, 60, 10, 5), Darker(m, 0.3f));
            pen.Fill(pen.Line({{64, 5}, {64, 22}}, 6), s);
            pen.Fill(pen.RRect(42, 28, 44, 22, 10), Hex(0x1B263B));
            Shine(pen, pen.RRect(44, 30, 22, 8, 4));
            break;
        case Head::Headband:
        case Head::Sweatband: {
            bool sport = l.head == Head::Sweatband;
            Path band = pen.Line({{40, 27}, {64, 22}, {88, 27}}, sport ? 10 : 8);
            Cloth(pen, band, l, sport ? s : a, false);
            if (sport) {
                pen.Fill(pen.Line({{42, 25}, {86, 25}}, 1.5f), m);
                pen.Fill(pen.Circle(64, 23, 4), m);
            } else {
                pen.Fill(pen.Circle(64, 23, 5), s);
                pen.Fill(pen.Line({{88, 27}, {102, 44}}, 5), a);
                pen.Fill(pen.Line({{88, 27}, {106, 34}}, 5), a);
            }
            break;
        }
        case Head::WitchHat: {
            pen.Fill(pen.Ellipse(64, 26, 42, 9), Darker(m, 0.15f));
            Path cone = pen.Poly({{44, 26}, {84, 26}, {74, 2}, {86, -16}, {66, -4}});
            Cloth(pen, cone, l, m);
            pen.Fill(pen.Poly({{45, 21}, {83, 21}, {82, 26}, {46, 26}}), a);
            pen.Fill(pen.RRect(58, 19, 12, 9, 2), s);
            break;
        }
        case Head::Crown:
        case Head::Tiara: {
            bool big = l.head == Head::Crown;
            float base = big ? 14 : 20, top = big ? -8 : 8;
            Path p = pen.Poly({{42, base},
                               {42, top + 6},
                               {52, base - 8},
                               {64, top},
                               {76, base - 8},
                               {86, top + 6},
                               {86, base}});
            pen.Fill(p, big ? kGold : kSilver);
            Shine(pen, p);
            pen.Fill(pen.RRect(41, base - 2, 46, big ? 9 : 5, 2),
                     Darker(big ? kGold : kSilver, 0.15f));
            for (float x : {42.0f, 64.0f, 86.0f})
                pen.Fill(pen.Circle(x, x == 64 ? top : top + 6, 3), s);
            pen.Fill(pen.Circle(64, base + 1, 3.5f), a);
            if (big) pen.Fill(pen.Circle(50, base + 2, 2.5f), l.main);
            if (big) pen.Fill(pen.Circle(78, base + 2, 2.5f), l.main);
            break;
        }
        case Head::Veil: {
            bool bridal = std::strcmp(l.theme, "婚礼") == 0;
            Color v = bridal ? Alpha(kWhite, 120) : Alpha(m, 150);
            pen.Fill(pen.Poly({{48, 16}, {80, 16}, {104, 88}, {24, 88}}), v);
            Path edge = pen.Line({{24, 88}, {48, 16}, {80, 16}, {104, 88}}, 2.5f);
            pen.Fill(edge, bridal ? Alpha(kWhite, 230) : s);
            pen.Fill(pen.Line({{44, 20}, {64, 13}, {84, 20}}, 4), bridal ? kSilver : s);
            for (float x : {50.0f, 64.0f, 78.0f})
                pen.Fill(pen.Circle(x, x == 64 ? 13 : 17, 3.5f), bridal ? kWhite : a);
            if (!bridal) pen.Fill(pen.Circle(64, 30, 3), s);  // forehead jewel
            break;
        }
        case Head::Frill: {
            std::vector<PointF> arc = Pen::Arc(64, 30, 24, 18, kPi * 1.05f, kPi * 1.95f, 10);
            Path band = pen.Line(arc, 8);
            pen.Fill(band, s);
            for (std::size_t i = 0; i < arc.size(); i += 2)
                pen.Fill(pen.Circle(arc[i].x, arc[i].y - 3, 4.5f), s);
            pen.Fill(pen.Line(arc, 2), a);
            break;
        }
        case Head::PeakedCap: {
            Path crown = pen.Poly({{34, 4}, {94, 4}, {86, 22}, {42, 22}});
            Cloth(pen, crown, l, m, false);
            pen.Fill(pen.RRect(42, 19, 44, 9, 2), Hex(0x111111));
            pen.Fill(pen.Ellipse(64, 29, 23, 5), Hex(0x111111));
            Shine(pen, pen.Ellipse(60, 28, 12, 2));
            pen.Fill(pen.Star(64, 12, 6), s);
            break;
        }
        case Head::Pillbox: {
            if (std::strcmp(l.theme, "服务员") == 0) {
                // A folded diner cap.
                Path cap = pen.Poly({{38, 26}, {90, 26}, {84, 10}, {64, 4}, {44, 10}});
                Cloth(pen, cap, l, kWhite, false);
                pen.Fill(pen.RRect(38, 20, 52, 7, 2), m);
                pen.Fill(pen.Circle(64, 14, 4), l.accent);
                break;
            }
            Path hat = pen.RRect(44, -2, 40, 24, 6);
            Cloth(pen, hat, l, m, false);
            pen.Fill(pen.Ellipse(64, -1, 20, 5), Lighter(m, 0.2f));
            pen.Fill(pen.RRect(44, 14, 40, 5, 1.5f), s);
            pen.Fill(pen.Line({{54, 7}, {64, 4}, {74, 7}}, 2.5f), kGold);
            pen.Fill(pen.Circle(64, 4, 2.5f), l.accent);
            break;
        }
        case Head::Beret: {
            Path b = pen.Ellipse(60, 16, 31, 12);
            Cloth(pen, b, l, m);
            pen.Fill(pen.RRect(42, 22, 44, 6, 3), Darker(m, 0.25f));
            pen.Fill(pen.Line({{62, 4}, {64, -1}}, 2.5f), Darker(m, 0.3f));
            break;
        }
        case Head::SunHat:
        case Head::RainHat: {
            bool sun = l.head == Head::SunHat;
            pen.Fill(pen.Ellipse(64, 26, sun ? 50 : 38, sun ? 12 : 9), sun ? kStraw : m);
            Path crown = dome(26, sun ? 22 : 24, sun ? 18 : 20);
            Cloth(pen, crown, l, sun ? kStraw : m, !sun);
            if (sun) {
                pen.Fill(pen.Poly({{42, 20}, {86, 20}, {86, 26}, {42, 26}}), m);
                pen.Fill(pen.Circle(82, 21, 6), a);
                pen.Fill(pen.Circle(82, 21, 2.5f), s);
            } else {
                pen.Fill(pen.Line({{44, 30}, {48, 56}}, 1.5f), Darker(m, 0.3f));
                pen.Fill(pen.Line({{84, 30}, {80, 56}}, 1.5f), Darker(m, 0.3f));
            }
            break;
        }
        case Head::SantaHat: {
            Path cone = pen.Poly({{40, 24}, {88, 24}, {78, 2}, {98, 12}, {68, -8}, {50, 0}});
            Cloth(pen, cone, l, m, false);
            pen.Fill(pen.RRect(36, 18, 56, 14, 7), kWhite);
            pen.Fill(pen.Circle(99, 13, 8), kWhite);
            break;
        }
        case Head::TopHat: {
            pen.Fill(pen.Ellipse(64, 24, 33, 6), Hex(0x1A1A1A));
            Path cyl = pen.RRect(46, -14, 36, 38, 3);
            Cloth(pen, cyl, l, Hex(0x1A1A1A), false);
            pen.Fill(pen.RRect(46, 12, 36, 7, 1), m);
            pen.Fill(pen.Star(76, 15, 4), s);
            break;
        }
        case Head::Bun: {
            // One bun, dressed three ways: hairpins and dangles for the kimono, a long
            // pin through a low knot for the hanbok, a flower for the rest.
            Color h = l.hair;
            const bool kimono = std::strcmp(l.theme, "和服") == 0;
            const bool hanbok = std::strcmp(l.theme, "韩式") == 0;
            pen.Fill(pen.Poly(Pen::Arc(64, 32, 25, 22, kPi, 2 * kPi, 20)), h);
            float by = hanbok ? 20.0f : 4.0f, bx = hanbok ? 88.0f : 64.0f;
            pen.Fill(pen.Ellipse(bx, by, hanbok ? 12.0f : 16.0f, hanbok ? 10.0f : 14.0f), h);
            Shine(pen, pen.Circle(bx - 4, by - 4, 7));
            if (kimono) {
                pen.Fill(pen.Line({{44, -10}, {80, 14}}, 2.5f), a);
                pen.Fill(pen.Line({{84, -10}, {48, 14}}, 2.5f), a);
                for (float x : {44.0f, 84.0f}) {
                    pen.Fill(pen.Circle(x, -10, 4), s);
                    pen.Fill(pen.Line({{x, -6}, {x, 10}}, 1), a);
                    pen.Fill(pen.Circle(x, 12, 3), m);
                }
            } else if (hanbok) {
                pen.Fill(pen.Line({{72, 20}, {108, 18}}, 3), kGold);
                pen.Fill(pen.Circle(108, 18, 4), a);
                pen.Fill(pen.Line({{64, 9}, {64, 26}}, 2.5f), Lighter(h, 0.25f));
            } else {
                pen.Fill(pen.Line({{48, -2}, {86, 14}}, 2.5f), a);
                pen.Fill(pen.Circle(86, 14, 4), s);
                for (int i = 0; i < 5; ++i) {
                    float ang = kPi * 2 * static_cast<float>(i) / 5;
                    pen.Fill(pen.Circle(46 + 5 * std::cos(ang), 10 + 5 * std::sin(ang), 3.5f), m);
                }
                pen.Fill(pen.Circle(46, 10, 2.5f), s);
            }
            break;
        }
        case Head::Bow: {
            Path left = pen.Poly({{64, 14}, {40, 2}, {36, 14}, {40, 28}});
            Cloth(pen, pen.Both(left), l, s, false);
            pen.Fill(pen.Poly({{60, 16}, {52, 36}, {58, 36}, {64, 20}}), Darker(s, 0.15f));
            pen.Fill(pen.Poly({{68, 16}, {76, 36}, {70, 36}, {64, 20}}), Darker(s, 0.15f));
            pen.Fill(pen.RRect(58, 8, 12, 12, 4), Darker(s, 0.2f));
            break;
        }
        case Head::HardHat: {
            Path hat = dome(28, 26, 25);
            Cloth(pen, hat, l, m, false);
            pen.Fill(pen.Ellipse(64, 28, 33, 5), Darker(m, 0.1f));
            pen.Fill(pen.Line({{64, 4}, {64, 27}}, 5), Lighter(m, 0.2f));
            Shine(pen, hat);
            break;
        }
        case Head::Mohawk: {
            pen.Fill(pen.Poly(Pen::Arc(64, 32, 24, 20, kPi, 2 * kPi, 20)), Hex(0x2A2030));
            std::vector<PointF> spikes;
            for (int i = 0; i <= 6; ++i) {
                float x = 54 + i * 3.4f;
                spikes.push_back({x, 14});
                spikes.push_back({x + 1.7f, -12.0f + std::fabs(3.0f - i) * 3.0f});
            }
            spikes.push_back({76, 14});
            spikes.push_back({64, 20});
            pen.Fill(pen.Poly(spikes), l.hair);
            Shine(pen, pen.Poly(spikes));
            break;
        }
        case Head::Mask: {
            pen.Fill(pen.Ellipse(64, 40, 31, 36), a);
            Shine(pen, pen.Ellipse(64, 40, 31, 36));
            pen.Fill(pen.Ellipse(64, 42, 22, 26), Hex(0x111111));
            pen.Fill(pen.Circle(64, 42, 9), kWhite);
            pen.Fill(pen.Circle(64, 42, 6.5f), Hex(0x111111));
            break;
        }
        case Head::Feathers: {
            Color cs[5] = {m, s, a, s, m};
            for (int i = 0; i < 5; ++i) {
                float ang = -kPi * 0.5f + (static_cast<float>(i) - 2.0f) * 0.38f;
                float tx = 64 + std::cos(ang) * 40, ty = 22 + std::sin(ang) * 40;
                float nx = -std::sin(ang) * 6, ny = std::cos(ang) * 6;
                Path f = pen.Poly({{64 + nx * 0.3f, 22 + ny * 0.3f},
                                   {(64 + tx) / 2 + nx, (22 + ty) / 2 + ny},
                                   {tx, ty},
                                   {(64 + tx) / 2 - nx, (22 + ty) / 2 - ny},
                                   {64 - nx * 0.3f, 22 - ny * 0.3f}});
                pen.Fill(f, cs[i]);
                pen.Fill(pen.Line({{64, 22}, {tx, ty}}, 1), Darker(cs[i], 0.3f));
            }
            Path band = pen.Line({{40, 27}, {64, 22}, {88, 27}}, 8);
            Cloth(pen, band, l, m);
            break;
        }
        case Head::Spire: {
            Color g = kGold;
            pen.Fill(pen.Line({{40, 28}, {64, 22}, {88, 28}}, 7), g);
            for (int i = 0; i < 4; ++i) {
                float y = 22 - i * 10.0f, w = 20 - i * 4.0f;
                Path tier = pen.Poly(
                    {{64 - w, y}, {64 + w, y}, {64 + w * 0.7f, y - 10}, {64 - w * 0.7f, y - 10}});
                pen.Fill(tier, Darker(g, 0.05f * i));
                pen.Fill(pen.Line({{64 - w, y}, {64 + w, y}}, 1.5f), Darker(g, 0.35f));
            }
            pen.Fill(pen.Poly({{60, -18}, {68, -18}, {64, -24}}), g);
            Shine(pen, pen.Poly({{44, 22}, {84, 22}, {64, -24}}));
            pen.Fill(pen.Circle(64, 16, 3), a);
            pen.Fill(pen.Circle(64, 6, 2.5f), l.main);
            break;
        }
        case Head::Fedora: {
            pen.Fill(pen.Ellipse(64, 24, 38, 8), Darker(m, 0.1f));
            Path crown =
                pen.Poly({{44, 24}, {84, 24}, {80, 4}, {70, 0}, {64, 4}, {58, 0}, {48, 4}});
            Cloth(pen, crown, l, m);
            pen.Fill(pen.Poly({{45, 17}, {83, 17}, {84, 24}, {44, 24}}), l.accent);
            break;
        }
        case Head::Bucket: {
            pen.Fill(pen.Poly({{36, 24}, {92, 24}, {100, 35}, {28, 35}}), Darker(m, 0.1f));
            Path crown = pen.RRect(44, 2, 40, 24, 9);
            Cloth(pen, crown, l, m);
            pen.Fill(pen.Line({{44, 22}, {84, 22}}, 2.5f), l.accent);
            break;
        }
        case Head::Ears: {
            pen.Fill(pen.Line(Pen::Arc(64, 32, 24, 20, kPi * 1.05f, kPi * 1.95f, 12), 5),
                     Hex(0x222222));
            pen.Fill(pen.Circle(40, 4, 13), Hex(0x222222));
            pen.Fill(pen.Circle(88, 4, 13), Hex(0x222222));
            Path left = pen.Poly({{64, 10}, {46, 0}, {44, 12}, {46, 22}});
            Cloth(pen, pen.Both(left), l, m);
            pen.Fill(pen.Circle(64, 11, 4), Darker(m, 0.2f));
            break;
        }
        case Head::Cowboy: {
            Path brim = pen.Poly(
                {{22, 14}, {34, 24}, {64, 28}, {94, 24}, {106, 14}, {96, 30}, {64, 36}, {32, 30}});
            pen.Fill(brim, Hex(0x8B5A2B));
            Path crown =
                pen.Poly({{44, 26}, {84, 26}, {82, 4}, {72, 0}, {64, 6}, {56, 0}, {46, 4}});
            Cloth(pen, crown, l, Hex(0xA0522D), false);
            pen.Fill(pen.Poly({{45, 19}, {83, 19}, {84, 26}, {44, 26}}), m);
            pen.Fill(pen.Star(64, 22, 3.5f), kGold);
            break;
        }
        case Head::Kasa: {
            Path cone = pen.Poly({{64, -14}, {116, 30}, {64, 36}, {12, 30}});
            pen.Fill(cone, kStraw);
            for (int i = -4; i <= 4; ++i)
                pen.Fill(
                    pen.Line({{64, -12}, {64 + i * 12.0f, 31.0f + (4 - std::abs(i)) * 1.2f}}, 0.8f),
                    Darker(kStraw, 0.3f));
            Shine(pen, cone);
            pen.Fill(pen.Line({{44, 34}, {50, 60}}, 1.5f), l.second);
            pen.Fill(pen.Line({{84, 34}, {78, 60}}, 1.5f), l.second);
            break;
        }
        case Head::TallWig: {
            Color h = l.hair;
            for (int row = 0; row < 4; ++row) {
                float y = 24 - row * 11.0f, half = 26 - row * 3.0f;
                for (float x = 64 - half; x <= 64 + half + 0.1f; x += half / 2)
                    pen.Fill(pen.Circle(x, y, 9), Mix(h, Hex(0xDDE3F0), (row % 2) * 0.3f));
            }
            Shine(pen, pen.Ellipse(58, 0, 20, 26));
            pen.Fill(pen.Poly({{64, -6}, {50, -14}, {50, 2}}), m);
            pen.Fill(pen.Poly({{64, -6}, {78, -14}, {78, 2}}), m);
            pen.Fill(pen.Circle(64, -6, 3), Darker(m, 0.2f));
            for (int i = 0; i < 5; ++i) pen.Fill(pen.Circle(46 + i * 9.0f, 14, 2.2f), kWhite);
            break;
        }
        case Head::Winged: {
            Color metal = Hex(0xB8C0CC);
            for (float side : {-1.0f, 1.0f}) {
                Path wing = pen.Poly({{64 + side * 22, 24},
                                      {64 + side * 44, 0},
                                      {64 + side * 42, 10},
                                      {64 + side * 50, 8},
                                      {64 + side * 40, 24},
                                      {64 + side * 26, 30}});
                pen.Fill(wing, kWhite);
                pen.Fill(pen.Line({{64 + side * 24, 26}, {64 + side * 44, 4}}, 1), kSilver);
            }
            Path dome = pen.Poly(Pen::Arc(64, 32, 26, 26, kPi, 2 * kPi, 20));
            pen.Fill(dome, metal);
            Shine(pen, dome);
            pen.Fill(pen.RRect(38, 26, 52, 8, 3), l.accent);
            pen.Fill(pen.RRect(61, 28, 6, 22, 3), metal);
            break;
        }
    }
    Finish(c, InkOf(l.head == Head::Crown ? kGold : l.main));
}

// ---------------------------------------------------------------- tops
// Appends points one by one (g++ 12 misreads a ranged insert of a braced list).
void Push(std::vector<PointF>& v, std::initializer_list<PointF> pts) {
    for (const PointF& p : pts) v.push_back(p);
}

enum class Sleeve { None, Short, Long, Puff };

// The left half of a garment from the neck down to the armpit, sleeve included.
// Gowns puff their sleeves a little lower than tops.
std::vector<PointF> ShoulderHalf(Sleeve sl, float neckY, bool gown) {
    std::vector<PointF> half = {{64, neckY}, {57, 71}, {46, 74}, {34, 77}};
    switch (sl) {
        case Sleeve::None:
            Push(half, {{37, 82}, {39, 96}});
            break;
        case Sleeve::Short:
            Push(half, {{26, 98}, {35, 104}, {39, 96}});
            break;
        case Sleeve::Puff:
            if (gown) {
                Push(half, {{24, 84}, {24, 98}, {36, 102}, {39, 95}});
            } else {
                Push(half, {{25, 84}, {25, 96}, {36, 100}, {39, 95}});
            }
            break;
        case Sleeve::Long:
            Push(half, {{27, 96}, {20, 148}, {33, 151}, {36, 118}, {39, 98}});
            break;
    }
    return half;
}

// A garment outline from its left half, mirrored about the centre line x = 64.
Path MirroredPoly(const Pen& pen, const std::vector<PointF>& half) {
    std::vector<PointF> all = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        if (std::fabs(it->x - 64.0f) < 0.01f) continue;
        all.push_back({128.0f - it->x, it->y});
    }
    return pen.Poly(all);
}

Path TopShape(const Pen& pen, Sleeve sl, float hemY, float hemX, float neckY = 74) {
    std::vector<PointF> half = ShoulderHalf(sl, neckY, false);
    Push(half, {{41, 128}, {hemX, hemY}, {64, hemY}});
    return MirroredPoly(pen, half);
}

void Buttons(Pen& pen, float x, float y0, float y1, int n, Color c) {
    for (int i = 0; i < n; ++i)
        pen.Fill(pen.Circle(x, y0 + (y1 - y0) * static_cast<float>(i) / std::max(1, n - 1), 2.2f),
                 c);
}

void DrawTop(Canvas& c, const Look& l) {
    Pen pen(c, kTopFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    switch (l.top) {
        case Top::TShirt: {
            Cloth(pen, TopShape(pen, Sleeve::Short, 150, 38), l, m);
            pen.Fill(pen.Line(Pen::Arc(64, 71, 8, 5, 0, kPi, 8), 2.5f), Darker(m, 0.25f));
            pen.Fill(pen.Heart(64, 112, 22), s);
            pen.Fill(pen.Star(64, 110, 6), a);
            break;
        }
        case Top::Hoodie: {
            pen.Fill(pen.Ellipse(64, 72, 20, 10), Darker(m, 0.3f));
            Cloth(pen, TopShape(pen, Sleeve::Long, 152, 37), l, m, false);
            pen.Fill(pen.RRect(46, 120, 36, 20, 8), Darker(m, 0.15f));
            pen.Fill(pen.Line({{58, 76}, {57, 100}}, 2), s);
            pen.Fill(pen.Line({{70, 76}, {71, 100}}, 2), s);
            pen.Fill(pen.RRect(21, 144, 12, 7, 3), Darker(m, 0.2f));
            pen.Fill(pen.RRect(95, 144, 12, 7, 3), Darker(m, 0.2f));
            Path art = pen.RRect(48, 92, 32, 18, 4);
            pen.Fill(art, MotifOf(l, s, pen.Size()));
            break;
        }
        case Top::LongCoat:
        case Top::Leather: {
            bool coat = l.top == Top::LongCoat;
            Cloth(pen, TopShape(pen, Sleeve::Long, coat ? 172 : 150, coat ? 32 : 38), l,
                  coat ? Hex(0xF8F9FA) : m, false);
            Color trim = coat ? m : Darker(m, 0.4f);
            pen.Fill(pen.Poly({{57, 71}, {64, 74}, {71, 71}, {66, 116}, {62, 116}}),
                     coat ? s : Hex(0xE9ECEF));
            pen.Fill(pen.Poly({{57, 71}, {48, 76}, {56, 100}, {63, 90}}), trim);
            pen.Fill(pen.Poly({{71, 71}, {80, 76}, {72, 100}, {65, 90}}), trim);
            if (coat) {
                Path emb = pen.RRect(20, 100, 14, 40, 4);
                pen.Fill(pen.Both(emb), MotifOf(l, m, pen.Size()));
            } else {
                pen.Fill(pen.Line({{70, 90}, {58, 148}}, 1.5f), kSilver);
                for (int i = 0; i < 4; ++i)
                    pen.Fill(pen.Circle(48.0f, 78.0f + i * 6, 1.8f), kSilver);
                pen.Fill(pen.Line({{24, 130}, {34, 130}}, 3), l.second);
                pen.Fill(pen.Line({{94, 130}, {104, 130}}, 3), l.second);
            }
            break;
        }
        case Top::Sweater: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38, 72), l, m);
            pen.Fill(pen.RRect(39, 142, 50, 9, 3), Darker(m, 0.15f));
            pen.Fill(pen.RRect(20, 142, 13, 9, 3), Darker(m, 0.15f));
            pen.Fill(pen.RRect(95, 142, 13, 9, 3), Darker(m, 0.15f));
            pen.Fill(pen.Line(Pen::Arc(64, 70, 9, 5, 0, kPi, 8), 4), Darker(m, 0.15f));
            for (int i = 0; i < 5; ++i) pen.Fill(pen.Star(46.0f + i * 9, 112, 3.5f), a);
            break;
        }
        case Top::Jersey: {
            Cloth(pen, TopShape(pen, Sleeve::None, 150, 38, 84), l, m, false);
            pen.Fill(pen.Line({{37, 82}, {39, 96}, {41, 128}, {38, 150}}, 3), s);
            pen.Fill(pen.Line({{91, 82}, {89, 96}, {87, 128}, {90, 150}}, 3), s);
            pen.Fill(pen.Line({{52, 73}, {64, 84}, {76, 73}}, 3), s);
            Digit(pen, 2, 50, 96, 10, 22, 3.5f, s);
            Digit(pen, 3, 67, 96, 10, 22, 3.5f, s);
            break;
        }
        case Top::Sailor: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, kWhite, false);
            Path collar = pen.Sym({{64, 98}, {50, 72}, {36, 78}, {38, 92}, {64, 104}});
            pen.Fill(collar, m);
            pen.Fill(pen.Line({{39, 84}, {56, 97}}, 1.5f), kWhite);
            pen.Fill(pen.Line({{89, 84}, {72, 97}}, 1.5f), kWhite);
            pen.Fill(pen.Poly({{56, 98}, {72, 98}, {64, 118}}), s);
            pen.Fill(pen.RRect(20, 140, 13, 9, 2), m);
            pen.Fill(pen.RRect(95, 140, 13, 9, 2), m);
            break;
        }
        case Top::Blouse: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, m);
            pen.Fill(pen.Poly({{57, 71}, {71, 71}, {68, 148}, {60, 148}}), s);
            pen.Fill(pen.Poly({{64, 76}, {54, 70}, {54, 82}}), a);
            pen.Fill(pen.Poly({{64, 76}, {74, 70}, {74, 82}}), a);
            pen.Fill(pen.Circle(64, 76, 3), Darker(a, 0.15f));
            Buttons(pen, 64, 90, 140, 4, Darker(s, 0.3f));
            break;
        }
        case Top::Raincoat: {
            pen.Fill(pen.Ellipse(64, 73, 22, 9), Darker(m, 0.2f));
            Cloth(pen, TopShape(pen, Sleeve::Long, 172, 30), l, m, false);
            Buttons(pen, 58, 86, 160, 5, s);
            Buttons(pen, 70, 86, 160, 5, s);
            pen.Fill(pen.RRect(38, 138, 14, 10, 3), Darker(m, 0.15f));
            pen.Fill(pen.RRect(76, 138, 14, 10, 3), Darker(m, 0.15f));
            Shine(pen, TopShape(pen, Sleeve::Long, 172, 30));
            break;
        }
        case Top::Blazer: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 156, 37), l, m);
            pen.Fill(pen.Poly({{57, 71}, {71, 71}, {66, 116}, {62, 116}}), kWhite);
            bool air = std::strcmp(l.theme, "空姐") == 0;
            if (air) {
                pen.Fill(pen.Poly({{58, 74}, {70, 74}, {74, 90}, {64, 84}, {54, 90}}), a);
            } else {
                pen.Fill(pen.Poly({{62, 76}, {66, 76}, {67, 104}, {64, 110}, {61, 104}}), a);
            }
            pen.Fill(pen.Poly({{57, 71}, {48, 76}, {58, 112}, {62, 96}}), Darker(m, 0.2f));
            pen.Fill(pen.Poly({{71, 71}, {80, 76}, {70, 112}, {66, 96}}), Darker(m, 0.2f));
            Buttons(pen, 64, 122, 136, 2, l.second);
            pen.Fill(pen.Line({{74, 94}, {84, 94}}, 2), l.second);
            if (air) pen.Fill(pen.RRect(20, 140, 13, 4, 1), l.second);
            if (air) pen.Fill(pen.RRect(95, 140, 13, 4, 1), l.second);
            break;
        }
        case Top::CropTop: {
            bool fashion = std::strcmp(l.theme, "时尚") == 0;
            Path top = TopShape(pen, fashion ? Sleeve::Short : Sleeve::None, 112, 40, 82);
            Cloth(pen, top, l, m);
            pen.Fill(pen.Line({{39, 112}, {89, 112}}, 3), fashion ? l.accent : l.second);
            if (!fashion) pen.Fill(pen.Circle(64, 100, 5), l.accent);
            break;
        }
        case Top::HiVis: {
            Cloth(pen, TopShape(pen, Sleeve::Short, 150, 38), l, Hex(0x6C757D), false);
            Path vest =
                pen.Sym({{64, 96}, {56, 74}, {44, 76}, {40, 96}, {41, 128}, {38, 150}, {64, 150}});
            pen.Fill(vest, m);
            c.ClipToAlpha();
            for (float y : {118.0f, 134.0f}) pen.Fill(pen.RRect(36, y, 56, 6, 1), s);
            c.ClearClip();
            pen.Fill(pen.Poly({{61, 96}, {67, 96}, {66, 150}, {62, 150}}), Darker(m, 0.3f));
            break;
        }
        case Top::Smock: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 168, 32), l, m);
            pen.Fill(pen.Ellipse(64, 75, 12, 5), s);
            pen.Fill(pen.RRect(74, 126, 16, 14, 4), Darker(m, 0.1f));
            pen.Fill(pen.Line({{84, 116}, {80, 132}}, 2), Hex(0x6F4518));
            pen.Fill(pen.Circle(84, 115, 2.5f), l.accent);
            break;
        }
        case Top::Armor: {
            Path plate =
                pen.Sym({{64, 74}, {50, 72}, {38, 80}, {40, 100}, {42, 130}, {40, 148}, {64, 152}});
            pen.Fill(plate, m);
            Shine(pen, plate);
            pen.Fill(pen.Line({{64, 76}, {64, 128}}, 2), Lighter(m, 0.4f));
            pen.Fill(pen.Ellipse(34, 84, 12, 10), Darker(m, 0.1f));
            pen.Fill(pen.Ellipse(94, 84, 12, 10), Darker(m, 0.1f));
            pen.Fill(pen.RRect(40, 126, 48, 9, 3), l.second);
            pen.Fill(pen.Circle(64, 130, 4), l.accent);
            for (float x : {48.0f, 80.0f}) pen.Fill(pen.Circle(x, 84, 2), l.accent);
            Path skirt = pen.Sym({{64, 135}, {42, 135}, {40, 152}, {64, 152}});
            pen.Fill(skirt, MotifOf(l, Darker(m, 0.2f), pen.Size()));
            break;
        }
        case Top::Choli: {
            Path top = TopShape(pen, Sleeve::Short, 112, 40, 80);
            Cloth(pen, top, l, m);
            pen.Fill(pen.Line({{39, 112}, {89, 112}}, 3.5f), s);
            pen.Fill(pen.Line({{26, 98}, {35, 104}}, 3), s);
            pen.Fill(pen.Line({{102, 98}, {93, 104}}, 3), s);
            Path dupatta = pen.Poly({{44, 74}, {54, 72}, {92, 150}, {80, 154}});
            pen.Fill(dupatta, Alpha(s, 200));
            break;
        }
        case Top::Sabai: {
            Path wrap = pen.Poly({{40, 84}, {52, 76}, {90, 100}, {88, 130}, {40, 130}});
            Cloth(pen, wrap, l, m);
            Path sash = pen.Poly({{40, 80}, {52, 74}, {62, 150}, {46, 154}});
            pen.Fill(sash, MotifOf(l, s, pen.Size()));
            pen.Fill(pen.Line({{52, 76}, {90, 100}}, 2.5f), kGold);
            pen.Fill(pen.RRect(40, 126, 50, 6, 2), kGold);
            break;
        }
        case Top::Uniform: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, m, false);
            pen.Fill(pen.Poly({{57, 71}, {64, 82}, {71, 71}}), Lighter(m, 0.6f));
            pen.Fill(pen.Poly({{62, 80}, {66, 80}, {67, 110}, {64, 114}, {61, 110}}),
                     Hex(0x111111));
            pen.Fill(pen.RRect(44, 92, 12, 10, 2), Darker(m, 0.2f));
            pen.Fill(pen.RRect(72, 92, 12, 10, 2), Darker(m, 0.2f));
            pen.Fill(pen.Star(78, 90, 6, 0.5f), s);
            pen.Fill(pen.RRect(36, 76, 12, 4, 1), s);
            pen.Fill(pen.RRect(80, 76, 12, 4, 1), s);
            pen.Fill(pen.RRect(40, 130, 48, 6, 2), Hex(0x111111));
            break;
        }
        case Top::Tracksuit: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38, 72), l, m, false);
            pen.Fill(pen.Line({{64, 74}, {64, 150}}, 1.5f), Darker(m, 0.35f));
            pen.Fill(pen.Line({{30, 80}, {22, 146}}, 2.5f), s);
            pen.Fill(pen.Line({{98, 80}, {106, 146}}, 2.5f), s);
            pen.Fill(pen.RRect(44, 86, 18, 11, 1), s);
            Digit(pen, 4, 45.5f, 88, 3.5f, 7, 1.2f, m);
            Digit(pen, 5, 51.5f, 88, 3.5f, 7, 1.2f, m);
            Digit(pen, 6, 57.5f, 88, 3.5f, 7, 1.2f, m);
            break;
        }
        case Top::Marching: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38, 72), l, m, false);
            for (int i = 0; i < 5; ++i) {
                float y = 88 + i * 9.0f;
                pen.Fill(pen.Line({{50, y}, {78, y}}, 2.2f), s);
                pen.Fill(pen.Circle(50, y, 2.2f), s);
                pen.Fill(pen.Circle(78, y, 2.2f), s);
            }
            for (float side : {-1.0f, 1.0f}) {
                pen.Fill(pen.RRect(64 + side * 26 - 8, 72, 16, 6, 2), s);
                for (int i = 0; i < 4; ++i)
                    pen.Fill(pen.Line({{64 + side * 26 - 6 + i * 4.0f, 78},
                                       {64 + side * 26 - 6 + i * 4.0f, 86}},
                                      1.3f),
                             s);
            }
            pen.Fill(pen.RRect(56, 70, 16, 6, 2), l.accent);
            break;
        }
        case Top::Cape: {
            bool royal = std::strcmp(l.theme, "皇室") == 0;
            Path cape = pen.Sym({{64, 72}, {40, 74}, {18, 172}, {64, 166}});
            pen.Fill(cape, royal ? Hex(0xC1121F) : l.second);
            Cloth(pen, TopShape(pen, Sleeve::Long, 150, 38), l, m);
            if (royal) {
                pen.Fill(pen.RRect(36, 70, 56, 12, 6), MotifOf(l, kWhite, pen.Size()));
                pen.Fill(pen.RRect(36, 70, 56, 12, 6),
                         Paint::Motif(Kind::Dots, kWhite, Hex(0x111111), kWhite, pen.Size() * 0.12f,
                                      0.25f));
            } else {
                pen.Fill(
                    pen.Poly(
                        {{40, 74}, {30, 56}, {50, 70}, {64, 62}, {78, 70}, {98, 56}, {88, 74}}),
                    l.second);
                pen.Fill(pen.Poly({{52, 108}, {64, 98}, {76, 108}, {70, 120}, {58, 120}}),
                         Hex(0x111111));
            }
            break;
        }
        case Top::Shirt: {
            Cloth(pen, TopShape(pen, Sleeve::Long, 152, 38), l, m);
            pen.Fill(pen.Poly({{57, 71}, {64, 78}, {58, 84}, {50, 74}}), Darker(m, 0.15f));
            pen.Fill(pen.Poly({{71, 71}, {64, 78}, {70, 84}, {78, 74}}), Darker(m, 0.15f));
            pen.Fill(pen.Line({{64, 78}, {64, 152}}, 1), Darker(m, 0.3f));
            Buttons(pen, 64, 88, 144, 5, l.second);
            pen.Fill(pen.RRect(44, 92, 12, 10, 2), Darker(m, 0.1f));
            break;
        }
        default:
            break;
    }
    Finish(c, InkOf(l.main));
}

// Full-length garments, seen through the taller dress frame.
Path DressShape(const Pen& pen, Sleeve sl, float hemY, float hemX, float neckY, float waistX = 42) {
    std::vector<PointF> half = ShoulderHalf(sl, neckY, true);
    // The skirt bells out from the waist to the hem along a smooth curve.
    half.push_back({waistX, 130});
    for (int i = 1; i <= 6; ++i) {
        float t = static_cast<float>(i) / 6.0f;
        float e = std::sqrt(t);
        half.push_back({waistX + (hemX - waistX) * e, 130 + (hemY - 130) * t});
    }
    half.push_back({64, hemY + 2});
    return MirroredPoly(pen, half);
}

void Scallops(Pen& pen, float x0, float x1, float y, float r, Color c) {
    for (float x = x0; x <= x1 + 0.1f; x += r * 1.6f) pen.Fill(pen.Circle(x, y, r), c);
}

void DrawDress(Canvas& c, const Look& l) {
    Pen pen(c, kDressFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    switch (l.top) {
        case Top::Kimono: {
            for (float side : {-1.0f, 1.0f}) {
                Path sleeve = pen.Poly({{64 + side * 26, 76},
                                        {64 + side * 46, 90},
                                        {64 + side * 50, 150},
                                        {64 + side * 34, 156},
                                        {64 + side * 26, 110}});
                Cloth(pen, sleeve, l, m);
            }
            Path body = pen.Sym({{64, 88}, {52, 72}, {40, 76}, {40, 130}, {44, 236}, {64, 238}});
            Cloth(pen, body, l, m);
            pen.Fill(pen.Poly({{52, 72}, {58, 72}, {68, 116}, {62, 118}}), kWhite);
            pen.Fill(pen.Poly({{76, 72}, {70, 72}, {62, 110}, {64, 118}}), Lighter(s, 0.3f));
            pen.Fill(pen.RRect(39, 112, 50, 20, 3), a);
            pen.Fill(pen.Line({{40, 122}, {88, 122}}, 1.8f), Darker(a, 0.35f));
            pen.Fill(pen.RRect(54, 106, 20, 32, 5), Darker(a, 0.1f));
            break;
        }
        case Top::SantaDress: {
            Path dress = DressShape(pen, Sleeve::Long, 196, 22, 74);
            Cloth(pen, dress, l, m, false);
            pen.Fill(pen.Line({{24, 194}, {64, 198}, {104, 194}}, 9), kWhite);
            pen.Fill(pen.RRect(18, 144, 16, 9, 4), kWhite);
            pen.Fill(pen.RRect(94, 144, 16, 9, 4), kWhite);
            pen.Fill(pen.Line(Pen::Arc(64, 72, 12, 6, 0, kPi, 8), 6), kWhite);
            pen.Fill(pen.RRect(42, 124, 44, 9, 2), Hex(0x111111));
            pen.Fill(pen.RRect(58, 123, 12, 11, 2), kGold);
            pen.Fill(pen.RRect(61, 126, 6, 5, 1), Hex(0x111111));
            break;
        }
        case Top::Gown: {
            std::vector<PointF> half = {{64, 84},  {54, 80},  {44, 82},  {40, 96},  {43, 130},
                                        {42, 170}, {44, 196}, {30, 224}, {14, 240}, {64, 240}};
            Path gown = pen.Poly([&] {
                std::vector<PointF> all = half;
                for (auto it = half.rbegin(); it != half.rend(); ++it)
                    if (std::fabs(it->x - 64) > 0.01f) all.push_back({128 - it->x, it->y});
                return all;
            }());
            Cloth(pen, gown, l, m);
            pen.Fill(pen.Line({{44, 82}, {54, 80}, {64, 86}, {74, 80}, {84, 82}}, 2.5f), a);
            pen.Fill(pen.Line({{42, 196}, {64, 200}, {86, 196}}, 2), a);
            pen.Fill(pen.Poly({{84, 204}, {94, 236}, {80, 238}}), Darker(m, 0.25f));
            break;
        }
        case Top::BallGown:
        case Top::Wedding: {
            bool rococo = l.top == Top::BallGown;
            Path skirt = DressShape(pen, rococo ? Sleeve::Puff : Sleeve::None, 236,
                                    rococo ? -14 : -6, 84, 44);
            Cloth(pen, skirt, l, m);
            if (rococo) {
                for (int i = 0; i < 3; ++i) {
                    float y = 170 + i * 24.0f, half = 36 + i * 14.0f;
                    Scallops(pen, 64 - half, 64 + half, y, 6, Alpha(s, 220));
                }
                for (int i = 0; i < 4; ++i) {
                    float y = 92 + i * 12.0f;
                    pen.Fill(pen.Poly({{64, y}, {56, y - 4}, {56, y + 4}}), s);
                    pen.Fill(pen.Poly({{64, y}, {72, y - 4}, {72, y + 4}}), s);
                }
                pen.Fill(pen.Line({{58, 86}, {64, 128}, {70, 86}}, 1.5f), kWhite);
            } else {
                pen.Fill(pen.Line({{38, 86}, {64, 92}, {90, 86}}, 4), Lighter(s, 0.3f));
                pen.Fill(pen.RRect(42, 124, 44, 8, 3), a);
                pen.Fill(pen.Circle(64, 128, 5), Lighter(a, 0.4f));
                Scallops(pen, 4, 124, 234, 5, Hex(0xF4F1F6));
            }
            break;
        }
        case Top::Qipao: {
            Path dress = DressShape(pen, Sleeve::Short, 214, 40, 66, 44);
            Cloth(pen, dress, l, m);
            pen.Fill(pen.RRect(54, 62, 20, 10, 3), Darker(m, 0.2f));
            pen.Fill(pen.Line({{64, 72}, {78, 80}, {88, 96}}, 2.5f), s);
            for (int i = 0; i < 3; ++i)
                pen.Fill(
                    pen.Line({{70.0f + i * 6, 77.0f + i * 5}, {74.0f + i * 6, 81.0f + i * 5}}, 2),
                    s);
            pen.Fill(pen.Poly({{82, 176}, {86, 214}, {80, 214}}), Darker(m, 0.35f));
            pen.Fill(pen.Line({{40, 212}, {88, 212}}, 2.5f), s);
            break;
        }
        case Top::WaitressDress:
        case Top::MaidDress: {
            bool maid = l.top == Top::MaidDress;
            Path dress = DressShape(pen, Sleeve::Puff, 196, 20, 74);
            Cloth(pen, dress, l, m, !maid);
            Path apron = pen.Sym({{64, 92}, {52, 92}, {50, 130}, {38, 188}, {64, 190}});
            pen.Fill(apron, kWhite);
            if (maid) Scallops(pen, 40, 88, 188, 4, kWhite);
            pen.Fill(pen.Poly({{56, 72}, {64, 80}, {72, 72}, {74, 78}, {64, 86}, {54, 78}}),
                     kWhite);
            pen.Fill(pen.Poly({{64, 82}, {54, 76}, {54, 88}}), a);
            pen.Fill(pen.Poly({{64, 82}, {74, 76}, {74, 88}}), a);
            pen.Fill(pen.RRect(40, 126, 48, 5, 2), kWhite);
            if (!maid) pen.Fill(pen.RRect(56, 140, 16, 12, 3), Hex(0xE9ECEF));
            break;
        }
        case Top::Robe: {
            pen.Fill(pen.Ellipse(64, 72, 24, 10), Darker(m, 0.3f));
            for (float side : {-1.0f, 1.0f}) {
                Path sleeve = pen.Poly({{64 + side * 26, 76},
                                        {64 + side * 40, 94},
                                        {64 + side * 52, 160},
                                        {64 + side * 30, 160},
                                        {64 + side * 26, 110}});
                Cloth(pen, sleeve, l, m);
            }
            Path body = DressShape(pen, Sleeve::None, 238, 14, 74, 40);
            Cloth(pen, body, l, m);
            pen.Fill(pen.Line({{42, 128}, {64, 132}, {86, 128}}, 3), s);
            pen.Fill(pen.Line({{72, 131}, {76, 160}}, 2), s);
            pen.Fill(pen.Circle(76, 162, 3), s);
            pen.Fill(pen.Poly({{56, 72}, {64, 96}, {72, 72}}), Lighter(m, 0.2f));
            break;
        }
        case Top::Hanbok: {
            Path skirt = pen.Sym({{64, 96}, {40, 96}, {22, 236}, {64, 238}});
            Cloth(pen, skirt, l, m);
            Path jacket = TopShape(pen, Sleeve::Long, 104, 38, 74);
            pen.Fill(jacket, s);
            pen.Fill(pen.Line({{27, 140}, {20, 146}}, 5), a);
            pen.Fill(pen.Line({{101, 140}, {108, 146}}, 5), a);
            pen.Fill(pen.Poly({{54, 72}, {74, 72}, {64, 92}}), kWhite);
            pen.Fill(pen.Line({{54, 72}, {66, 96}}, 3), a);
            pen.Fill(pen.Poly({{64, 98}, {70, 132}, {66, 134}}), a);
            pen.Fill(pen.Poly({{64, 98}, {60, 128}, {56, 128}}), a);
            break;
        }
        default:
            break;
    }
    Finish(c, InkOf(l.main));
}

// ---------------------------------------------------------------- bottoms
Path Legs(const Pen& pen, float hemY, float outer, float inner, float crotch = 166) {
    return pen.Sym({{64, 126},
                    {42, 126},
                    {38, 150},
                    {outer, hemY},
                    {inner, hemY + 2},
                    {63, crotch},
                    {64, crotch}});
}

void DrawBottom(Canvas& c, const Look& l) {
    Pen pen(c, kBottomFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    Color pants = Darker(m, 0.1f);
    switch (l.bottom) {
        case Bottom::Trousers:
        case Bottom::Jeans:
        case Bottom::Cargo:
        case Bottom::TrackPants: {
            bool jeans = l.bottom == Bottom::Jeans;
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
                pen.Fill(pen.Line({{40, 132}, {41, 234}}, 3), s);
                pen.Fill(pen.Line({{88, 132}, {87, 234}}, 3), s);
            } else {
                pen.Fill(pen.Line({{51, 134}, {51, 234}}, 1), Darker(base, 0.3f));
                pen.Fill(pen.Line({{77, 134}, {77, 234}}, 1), Darker(base, 0.3f));
                if (std::strcmp(l.theme, "乐队") == 0) {
                    pen.Fill(pen.Line({{40, 132}, {41, 234}}, 3), s);
                    pen.Fill(pen.Line({{88, 132}, {87, 234}}, 3), s);
                }
            }
            break;
        }
        case Bottom::Baggy:
        case Bottom::Hakama: {
            bool hakama = l.bottom == Bottom::Hakama;
            Path p = Legs(pen, 236, 30, 62, hakama ? 200 : 172);
            Cloth(pen, p, l, hakama ? Darker(s, 0.2f) : m, !hakama);
            pen.Fill(pen.RRect(42, 124, 44, 8, 2), hakama ? a : Darker(m, 0.3f));
            if (hakama) {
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
                pen.Fill(sk, Alpha(l.second, 200));
                Path inner = pen.Sym({{64, 126}, {43, 126}, {30, 160}, {64, 162}});
                pen.Fill(inner, Alpha(l.main == Hex(0xFFFFFF) ? Hex(0xF6E7EF) : l.main, 230));
                Scallops(pen, 26, 102, hem, 5, Alpha(l.second, 200));
            } else {
                Cloth(pen, sk, l, m);
            }
            if (l.bottom == Bottom::Pleated) {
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
            pen.Fill(pen.Poly({{64, 130}, {86, 128}, {70, 232}, {58, 232}}),
                     MotifOf(l, Darker(s, 0.05f), pen.Size()));
            pen.Fill(pen.RRect(42, 122, 44, 8, 3), kGold);
            pen.Fill(pen.Circle(78, 128, 5), kGold);
            break;
        }
        case Bottom::BattleSkirt: {
            pen.Fill(pen.RRect(42, 122, 44, 9, 3), Hex(0x6F4518));
            for (int i = 0; i < 6; ++i) {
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
            bool xmas = std::strcmp(l.theme, "圣诞") == 0;
            pen.Fill(p, xmas ? Paint::Motif(Kind::Stripes, kWhite, l.main, kWhite,
                                            pen.Size() * 0.1f, 0.5f)
                             : Paint::Flat(Darker(l.second, 0.1f)));
            Shine(pen, p);
            pen.Fill(pen.RRect(42, 124, 44, 6, 2), Darker(xmas ? l.main : l.second, 0.3f));
            break;
        }
    }
    Finish(c, InkOf(l.bottom == Bottom::Jeans ? Hex(0x3F6EB5) : l.main));
}

// ---------------------------------------------------------------- shoes
void DrawShoes(Canvas& c, const Look& l) {
    Pen pen(c, kShoesFrame);
    const Color m = l.main, s = l.second, a = l.accent;
    // Every shoe is drawn on the left foot (52, 244) and mirrored onto the right one.
    Path shoe, trim, sole;
    Color body = m, trimColor = s, soleColor = Hex(0x3A3140);
    bool shiny = false, toes = false;
    switch (l.shoes) {
        case Shoes::Sneakers:
        case Shoes::HighTops: {
            bool high = l.shoes == Shoes::HighTops;
            shoe = high ? pen.RRect(41, 212, 22, 37, 8) : pen.RRect(40, 231, 24, 18, 8);
            trim = pen.Ellipse(52, 244, 10, 4.5f);
            for (int i = 0; i < (high ? 5 : 3); ++i) {
                float y = (high ? 218.0f : 235.0f) + i * 4.5f;
                trim.Append(pen.Line({{47, y}, {57, y}}, 1.4f));
            }
            if (high) trim.Append(pen.Circle(44, 222, 3.5f));
            sole = pen.RRect(38, 246, 28, 7, 3.5f);
            body = std::strcmp(l.theme, "鱿鱼游戏") == 0 ? kWhite : m;
            trimColor = body == kWhite ? a : s;
            soleColor = kWhite;
            break;
        }
        case Shoes::Boots:
        case Shoes::TallBoots:
        case Shoes::RainBoots: {
            float top = l.shoes == Shoes::Boots ? 214 : 198;
            shoe = pen.RRect(42, top, 20, 246 - top, 4);
            shoe.Append(pen.RRect(40, 232, 24, 17, 8));
            trim = pen.RRect(40.5f, top - 1, 23, 7, 3.5f);
            if (l.shoes == Shoes::TallBoots) trim.Append(pen.RRect(44, 226, 16, 4, 1.5f));
            sole = pen.RRect(39, 246, 26, 6, 3);
            shiny = l.shoes == Shoes::RainBoots;
            if (shiny) trim = Path();
            break;
        }
        case Shoes::WorkBoots: {
            shoe = pen.RRect(41, 220, 22, 24, 3);
            shoe.Append(pen.RRect(38, 232, 28, 17, 8));
            body = Mix(Hex(0x7F5539), m, 0.55f);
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
            body = Hex(0x8B4513);
            trim = pen.Line({{45, 212}, {52, 222}, {59, 212}}, 1.5f);
            trim.Append(pen.Star(52, 232, 3.5f));
            trimColor = Hex(0xF4D35E);
            sole = pen.RRect(40, 250, 7, 6, 1);
            break;
        }
        case Shoes::Heels: {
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
            toes = true;
            shoe = geta ? pen.RRect(40, 246, 24, 6, 2) : pen.Ellipse(52, 249, 12, 4.5f);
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
    if (!sole.Empty()) pen.Fill(pen.Both(sole), soleColor);
    Path both = pen.Both(shoe);
    Cloth(pen, both, l, body, false);
    if (shiny) Shine(pen, both);
    if (!trim.Empty()) pen.Fill(pen.Both(trim), trimColor);
    Finish(c, InkOf(body));
}

// ---------------------------------------------------------------- accessories
void DrawAcc(Canvas& c, const Look& l) {
    Pen pen(c, AccFrame(l.acc));
    const Color m = l.main, s = l.second, a = l.accent;
    const float hx = 102, hy = 152;  // the right hand
    Color ink = InkOf(m);
    auto bag = [&](float w, float h, float r, Color body, bool printed) {
        pen.Fill(pen.Line(Pen::Arc(hx, hy + 4, w * 0.3f, 10, kPi, 2 * kPi, 10), 2.5f),
                 Darker(body, 0.3f));
        Path b = pen.RRect(hx - w / 2, hy + 4, w, h, r);
        Cloth(pen, b, l, body, printed);
        return b;
    };
    switch (l.acc) {
        case Acc::Tote:
            bag(30, 28, 4, a, false);
            pen.Fill(pen.Heart(hx, hy + 18, 10), kWhite);
            ink = InkOf(a);
            break;
        case Acc::Clutch: {
            Path b = pen.RRect(hx - 16, hy - 6, 32, 16, 5);
            pen.Fill(b, kGold);
            Shine(pen, b);
            pen.Fill(pen.Circle(hx, hy + 2, 3), a);
            ink = InkOf(kGold);
            break;
        }
        case Acc::Designer: {
            Path b = bag(32, 24, 6, l.accent, false);
            pen.Fill(pen.RRect(hx - 16, hy + 4, 32, 9, 4), Darker(a, 0.25f));
            pen.Fill(pen.RRect(hx - 4, hy + 10, 8, 6, 1), kGold);
            Shine(pen, b);
            break;
        }
        case Acc::Briefcase:
        case Acc::Suitcase: {
            bool suit = l.acc == Acc::Suitcase;
            if (suit)
                pen.Fill(
                    pen.Line(
                        {{hx - 6, hy - 8}, {hx - 6, hy + 6}, {hx + 6, hy + 6}, {hx + 6, hy - 8}},
                        3),
                    kSilver);
            Path b =
                suit ? pen.RRect(hx - 16, hy + 6, 32, 40, 5) : bag(36, 24, 3, Hex(0x6F4518), false);
            if (suit) Cloth(pen, b, l, m, false);
            pen.Fill(pen.RRect(hx - 3, hy + 12, 6, 4, 1), kGold);
            if (suit) {
                pen.Fill(pen.Line({{hx - 8, hy + 10}, {hx - 8, hy + 34}}, 1.5f), Darker(m, 0.3f));
                pen.Fill(pen.Line({{hx + 8, hy + 10}, {hx + 8, hy + 34}}, 1.5f), Darker(m, 0.3f));
                pen.Fill(pen.Circle(hx - 10, hy + 38, 3), Hex(0x333333));
                pen.Fill(pen.Circle(hx + 10, hy + 38, 3), Hex(0x333333));
            }
            ink = InkOf(suit ? m : Hex(0x6F4518));
            break;
        }
        case Acc::Book: {
            Path b = pen.RRect(hx - 14, hy - 16, 28, 36, 3);
            Cloth(pen, b, l, s, false);
            pen.Fill(pen.RRect(hx - 14, hy - 16, 5, 36, 2), Darker(s, 0.3f));
            pen.Fill(pen.Star(hx + 2, hy + 2, 7), kGold);
            pen.Fill(pen.RRect(hx - 9, hy + 16, 22, 3, 1), kWhite);
            ink = InkOf(s);
            break;
        }
        case Acc::Ball: {
            Path b = pen.Circle(hx, hy, 18);
            Cloth(pen, b, l, Hex(0xF77F00), false);
            pen.Fill(pen.Line({{hx - 18, hy}, {hx + 18, hy}}, 1.5f), Hex(0x3D2314));
            pen.Fill(pen.Line({{hx, hy - 18}, {hx, hy + 18}}, 1.5f), Hex(0x3D2314));
            pen.Fill(pen.Line(Pen::Arc(hx - 22, hy, 14, 14, -0.9f, 0.9f, 10), 1.5f), Hex(0x3D2314));
            pen.Fill(pen.Line(Pen::Arc(hx + 22, hy, 14, 14, kPi - 0.9f, kPi + 0.9f, 10), 1.5f),
                     Hex(0x3D2314));
            ink = InkOf(Hex(0xF77F00));
            break;
        }
        case Acc::Bouquet: {
            pen.Fill(pen.Poly({{hx - 8, hy}, {hx + 8, hy}, {hx + 3, hy + 26}, {hx - 3, hy + 26}}),
                     Hex(0x588157));
            pen.Fill(
                pen.Poly(
                    {{hx - 14, hy - 2}, {hx + 14, hy - 2}, {hx + 4, hy + 16}, {hx - 4, hy + 16}}),
                s == kWhite ? Hex(0xFFE5EC) : kWhite);
            const float fl[][2] = {{-10, -10}, {0, -16}, {10, -10}, {-5, -2}, {6, -3}};
            for (const auto& f : fl) {
                Color col = l.accent == Hex(0xD4AF37) ? Hex(0xFFB3C6) : Hex(0xFFD60A);
                for (int i = 0; i < 5; ++i) {
                    float ang = 2 * kPi * static_cast<float>(i) / 5;
                    pen.Fill(pen.Circle(hx + f[0] + 3.5f * std::cos(ang),
                                        hy + f[1] + 3.5f * std::sin(ang), 3),
                             col);
                }
                pen.Fill(pen.Circle(hx + f[0], hy + f[1], 2.2f), Hex(0xE76F51));
            }
            ink = InkOf(Hex(0x588157));
            break;
        }
        case Acc::Pumpkin: {
            pen.Fill(pen.Line(Pen::Arc(hx, hy + 2, 14, 12, kPi, 2 * kPi, 10), 2), Hex(0x222222));
            Path p = pen.Ellipse(hx, hy + 16, 18, 14);
            Cloth(pen, p, l, Hex(0xFF7B00), false);
            pen.Fill(pen.Poly({{hx - 10, hy + 10}, {hx - 4, hy + 10}, {hx - 7, hy + 5}}),
                     Hex(0x240046));
            pen.Fill(pen.Poly({{hx + 10, hy + 10}, {hx + 4, hy + 10}, {hx + 7, hy + 5}}),
                     Hex(0x240046));
            pen.Fill(
                pen.Poly(
                    {{hx - 10, hy + 18}, {hx + 10, hy + 18}, {hx + 6, hy + 24}, {hx - 6, hy + 24}}),
                Hex(0x240046));
            ink = InkOf(Hex(0xFF7B00));
            break;
        }
        case Acc::Gift: {
            Path box = pen.RRect(hx - 15, hy - 4, 30, 26, 2);
            Cloth(pen, box, l, l.accent, false);
            pen.Fill(pen.RRect(hx - 3, hy - 4, 6, 26, 0), kGold);
            pen.Fill(pen.RRect(hx - 15, hy + 6, 30, 5, 0), kGold);
            pen.Fill(pen.Ellipse(hx - 6, hy - 8, 6, 4), kGold);
            pen.Fill(pen.Ellipse(hx + 6, hy - 8, 6, 4), kGold);
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Palette: {
            Path p = pen.Ellipse(hx, hy, 22, 16);
            PointF hole = pen.P(hx + 9, hy + 6);
            p.Ellipse(hole.x, hole.y, pen.L(4), pen.L(4), true);  // thumb hole
            pen.Fill(p, Hex(0xD4A373));
            const Color paints[] = {Hex(0xE63946), Hex(0xFFD60A), Hex(0x3A86FF), Hex(0x2EC4B6),
                                    Hex(0x9D4EDD)};
            for (int i = 0; i < 5; ++i) {
                float ang = kPi * (0.9f + 0.3f * static_cast<float>(i));
                pen.Fill(pen.Circle(hx + 13 * std::cos(ang), hy + 9 * std::sin(ang), 4), paints[i]);
            }
            pen.Fill(pen.Line({{hx + 4, hy - 20}, {hx + 14, hy + 2}}, 2.5f), Hex(0x6F4518));
            ink = InkOf(Hex(0xD4A373));
            break;
        }
        case Acc::Tray: {
            Path t = pen.Ellipse(hx, hy - 6, 24, 6);
            pen.Fill(t, kSilver);
            Shine(pen, t);
            pen.Fill(pen.RRect(hx - 12, hy - 22, 9, 14, 2), kWhite);
            pen.Fill(pen.RRect(hx + 2, hy - 26, 10, 18, 3), Alpha(Hex(0xFFB703), 230));
            pen.Fill(pen.Circle(hx - 8, hy - 24, 4), l.accent);
            ink = InkOf(kSilver);
            break;
        }
        case Acc::Fan:
        case Acc::RoundFan: {
            if (l.acc == Acc::Fan) {
                std::vector<PointF> pts = {{hx, hy + 6}};
                for (PointF p : Pen::Arc(hx, hy + 6, 28, 28, kPi * 1.15f, kPi * 1.85f, 14))
                    pts.push_back(p);
                Path f = pen.Poly(pts);
                pen.Fill(f, MotifOf(l, s, pen.Size()));
                for (int i = 0; i <= 6; ++i) {
                    float ang = kPi * (1.15f + 0.7f * static_cast<float>(i) / 6);
                    pen.Fill(pen.Line({{hx, hy + 6},
                                       {hx + 28 * std::cos(ang), hy + 6 + 28 * std::sin(ang)}},
                                      1),
                             Darker(s, 0.4f));
                }
                ink = InkOf(s);
            } else {
                pen.Fill(pen.Line({{hx, hy - 4}, {hx, hy + 24}}, 3), Hex(0x6F4518));
                Path f = pen.Circle(hx, hy - 12, 17);
                Cloth(pen, f, l, s, false);
                pen.Fill(pen.Circle(hx, hy - 12, 9), MotifOf(l, m, pen.Size()));
                pen.Fill(pen.Line({{hx, hy + 24}, {hx + 2, hy + 36}}, 2), l.accent);
                ink = InkOf(s);
            }
            break;
        }
        case Acc::Candy: {
            Path tin = pen.Circle(hx, hy, 19);
            pen.Fill(tin, Hex(0xD4A017));
            pen.Fill(pen.Circle(hx, hy, 16), Hex(0xE9B949));
            Path star = pen.Star(hx, hy, 9, 0.45f);
            pen.Fill(star, Hex(0x8B5A2B));
            pen.Fill(pen.Line({{hx - 3, hy - 20}, {hx + 12, hy - 30}}, 2), kSilver);
            ink = InkOf(Hex(0xD4A017));
            break;
        }
        case Acc::Wrench: {
            Path w = pen.Line({{hx - 4, hy + 18}, {hx + 6, hy - 14}}, 6);
            w.Append(pen.Circle(hx + 7, hy - 17, 8));
            PointF jaw = pen.P(hx + 9, hy - 24);
            w.Rect(jaw.x - pen.L(3), jaw.y - pen.L(6), pen.L(6), pen.L(10), true);
            const Color metal = Mix(kSilver, s, 0.3f);
            pen.Fill(w, metal);
            pen.Fill(pen.Line({{hx - 5, hy + 20}, {hx + 1, hy + 2}}, 9), l.main);
            Shine(pen, w);
            ink = InkOf(metal);
            break;
        }
        case Acc::Umbrella:
        case Acc::Parasol: {
            bool par = l.acc == Acc::Parasol;
            pen.Fill(pen.Line({{hx, hy + 10}, {hx, hy - 54}}, 2.5f), Hex(0x6F4518));
            if (!par)
                pen.Fill(pen.Line(Pen::Arc(hx - 5, hy + 10, 5, 6, 0, kPi, 8), 2.5f), Hex(0x6F4518));
            std::vector<PointF> pts = Pen::Arc(hx, hy - 52, 40, 30, kPi, 2 * kPi, 20);
            for (int i = 4; i >= 0; --i) {
                float x = hx - 40 + 20 * static_cast<float>(i);
                pts.push_back({x, hy - 52});
                if (i > 0) pts.push_back({x - 10, hy - 47});
            }
            Path top = pen.Poly(pts);
            Cloth(pen, top, l, par ? m : s, par);
            if (par) Scallops(pen, hx - 38, hx + 38, hy - 50, 4, kWhite);
            for (int i = 1; i < 4; ++i)
                pen.Fill(pen.Line({{hx, hy - 82}, {hx - 40 + 20.0f * i, hy - 52}}, 1),
                         Darker(par ? m : s, 0.35f));
            ink = InkOf(par ? m : s);
            break;
        }
        case Acc::Balloon: {
            pen.Fill(pen.Line({{hx, hy}, {hx + 4, hy - 30}, {hx, hy - 50}}, 1.2f), Hex(0x555555));
            Path b = pen.Heart(hx, hy - 70, 40);
            Cloth(pen, b, l, l.accent, false);
            Shine(pen, pen.Ellipse(hx - 8, hy - 78, 6, 9));
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Wand:
        case Acc::Scepter:
        case Acc::Staff: {
            float topY = l.acc == Acc::Staff ? hy - 86 : hy - 48;
            Color stick = l.acc == Acc::Staff ? Hex(0x8B5A2B)
                                              : (l.acc == Acc::Scepter ? kGold : Hex(0x2A2030));
            pen.Fill(pen.Line({{hx, hy + 16}, {hx, topY}}, l.acc == Acc::Staff ? 4.0f : 3.0f),
                     stick);
            if (l.acc == Acc::Wand) {
                Path st = pen.Star(hx, topY - 6, 13);
                pen.Fill(st, kGold);
                Shine(pen, st);
                pen.Fill(pen.Star(hx - 16, topY + 8, 4), l.accent);
                pen.Fill(pen.Star(hx + 15, topY - 18, 3), l.accent);
            } else if (l.acc == Acc::Scepter) {
                Path orb = pen.Circle(hx, topY - 8, 10);
                pen.Fill(orb, l.main);
                Shine(pen, orb);
                pen.Fill(pen.Line({{hx, topY - 26}, {hx, topY - 16}}, 3), kGold);
                pen.Fill(pen.Line({{hx - 5, topY - 22}, {hx + 5, topY - 22}}, 3), kGold);
            } else {
                pen.Fill(pen.Circle(hx, topY, 4), kGold);
                pen.Fill(pen.Ellipse(hx - 6, topY + 22, 4, 6), l.accent);
                pen.Fill(pen.Line({{hx, topY + 6}, {hx - 6, topY + 16}}, 1), l.accent);
            }
            ink = InkOf(stick);
            break;
        }
        case Acc::Duster: {
            pen.Fill(pen.Line({{hx, hy + 16}, {hx, hy - 24}}, 3), Hex(0x6F4518));
            for (int i = 0; i < 7; ++i) {
                float ang = -kPi * 0.5f + (static_cast<float>(i) - 3) * 0.28f;
                Path f = pen.Ellipse(hx + std::cos(ang) * 16, hy - 26 + std::sin(ang) * 16, 7, 12);
                pen.Fill(f, i % 2 ? l.accent : Lighter(l.accent, 0.4f));
            }
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Sword: {
            Path blade = pen.Poly({{hx - 3, hy - 8},
                                   {hx + 3, hy - 8},
                                   {hx + 3, hy - 70},
                                   {hx, hy - 78},
                                   {hx - 3, hy - 70}});
            pen.Fill(blade, Hex(0xE0E6EE));
            Shine(pen, blade);
            pen.Fill(pen.RRect(hx - 12, hy - 10, 24, 5, 2), kGold);
            pen.Fill(pen.RRect(hx - 2.5f, hy - 6, 5, 18, 2), Hex(0x6F4518));
            pen.Fill(pen.Circle(hx, hy + 13, 3.5f), kGold);
            ink = InkOf(kSilver);
            break;
        }
        case Acc::Guitar: {
            pen.Fill(pen.Line({{56, 128}, {100, 84}}, 5), Hex(0x3D2314));
            pen.Fill(pen.RRect(96, 76, 10, 14, 2), Hex(0x3D2314));
            Path body = pen.Ellipse(50, 140, 18, 15);
            body.Append(pen.Ellipse(60, 124, 12, 10));
            Cloth(pen, body, l, l.second, false);
            pen.Fill(pen.Circle(53, 134, 5), Hex(0x111111));
            pen.Fill(pen.Line({{40, 146}, {98, 88}}, 0.8f), kSilver);
            ink = InkOf(l.second);
            break;
        }
        case Acc::Badge: {
            // Worn on the left breast: small on the doll, filling its own picture.
            Path shield = pen.Poly({{76, 86}, {85, 89}, {84, 100}, {76, 106}, {68, 100}, {67, 89}});
            pen.Fill(shield, kGold);
            Shine(pen, shield);
            pen.Fill(pen.Star(76, 96, 4.5f), Hex(0xE9B949));
            pen.Fill(pen.Circle(76, 96, 1.5f), l.main);
            ink = InkOf(kGold);
            break;
        }
        case Acc::Sunglasses: {
            Color frame = std::strcmp(l.theme, "海滩") == 0 ? l.accent : Hex(0x111111);
            pen.Fill(pen.Line({{44, 42}, {84, 42}}, 2.5f), frame);
            for (float x : {53.0f, 75.0f}) {
                Path lens = pen.RRect(x - 10, 36, 20, 14, 6);
                pen.Fill(lens, frame);
                pen.Fill(pen.RRect(x - 8, 38, 16, 10, 5), Hex(0x1B263B));
                Shine(pen, pen.RRect(x - 8, 38, 8, 5, 2));
            }
            ink = InkOf(frame);
            break;
        }
        case Acc::Scarf: {
            Path wrap = pen.RRect(44, 68, 40, 14, 7);
            Path tail = pen.Poly({{70, 74}, {82, 78}, {84, 124}, {72, 124}});
            Path all = wrap;
            all.Append(tail);
            Cloth(pen, all, l, l.accent, false);
            for (int i = 0; i < 4; ++i)
                pen.Fill(pen.Line({{73.0f + i * 3, 122}, {73.0f + i * 3, 130}}, 1.6f), l.accent);
            pen.Fill(pen.Line({{46, 75}, {82, 75}}, 1.5f), kWhite);
            ink = InkOf(l.accent);
            break;
        }
        case Acc::Chain:
        case Acc::Beads:
        case Acc::Pearls:
        case Acc::Garland:
        case Acc::Spiked: {
            std::vector<PointF> arc = Pen::Arc(64, 74, 14, 20, 0.05f, kPi - 0.05f, 12);
            if (l.acc == Acc::Spiked) {
                pen.Fill(pen.RRect(48, 66, 32, 8, 3), Hex(0x111111));
                for (int i = 0; i < 5; ++i)
                    pen.Fill(
                        pen.Poly({{50.0f + i * 7, 70}, {54.0f + i * 7, 70}, {52.0f + i * 7, 62}}),
                        kSilver);
                ink = InkOf(Hex(0x111111));
                break;
            }
            if (l.acc == Acc::Chain) {
                pen.Fill(pen.Line(arc, 2.5f), kGold);
                for (const PointF& p : arc) pen.Fill(pen.Ellipse(p.x, p.y, 3, 2.2f), kGold);
                pen.Fill(pen.Circle(64, 96, 5), kGold);
                ink = InkOf(kGold);
                break;
            }
            Color bead =
                l.acc == Acc::Pearls ? kWhite : (l.acc == Acc::Garland ? Hex(0xFFF8E7) : l.second);
            pen.Fill(pen.Line(arc, 1.2f), kGold);
            for (std::size_t i = 0; i < arc.size(); ++i) {
                Color cc = l.acc == Acc::Beads && i % 2 ? l.accent : bead;
                pen.Fill(pen.Circle(arc[i].x, arc[i].y, l.acc == Acc::Garland ? 4.0f : 3.0f), cc);
            }
            if (l.acc == Acc::Pearls) {
                pen.Fill(pen.Poly({{64, 92}, {70, 100}, {64, 108}, {58, 100}}), l.main);
                Shine(pen, pen.Poly({{64, 92}, {70, 100}, {64, 108}, {58, 100}}));
            }
            if (l.acc == Acc::Garland) {
                pen.Fill(pen.Line({{64, 94}, {64, 122}}, 2), l.second);
                pen.Fill(pen.Circle(64, 120, 5), l.accent);
            }
            ink = InkOf(l.acc == Acc::Pearls ? kSilver : l.second);
            break;
        }
    }
    Finish(c, ink);
}

void DrawPiece(Canvas& c, const Look& l, int slot) {
    switch (slot) {
        case 0:
            DrawHead(c, l);
            break;
        case 1:
            IsDress(l.top) ? DrawDress(c, l) : DrawTop(c, l);
            break;
        case 2:
            DrawBottom(c, l);
            break;
        case 3:
            DrawShoes(c, l);
            break;
        default:
            DrawAcc(c, l);
            break;
    }
}

// ---------------------------------------------------------------- doll layers
Sprite DrawBody(int width) {
    Canvas c(width, width * 2);
    Pen pen(c, kBodyFrame);
    Color skin = kSkin, shade = Darker(kSkin, 0.12f);
    Path limbs;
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
    pen.Fill(pen.RRect(57, 56, 14, 24, 5), shade);
    pen.Fill(pen.Ellipse(64, 40, 22, 26), skin);
    // A plain leotard keeps the undressed doll decent.
    Path suit = pen.Sym(
        {{64, 84}, {50, 80}, {42, 86}, {42, 100}, {45, 130}, {40, 152}, {54, 162}, {64, 166}});
    pen.Fill(suit, Hex(0xE8DDF2));
    pen.Fill(suit, Paint::Linear(Alpha(kWhite, 90), Alpha(kWhite, 0), 0, 0,
                                 static_cast<float>(width) * 0.5f, 0));
    c.OutlineBehind(Hex(0x9C6B5A), std::max(1, width / 64));
    return c.TakeSprite("doll_body");
}

Sprite DrawFace(int size, bool blink) {
    Canvas c(size, size);
    Pen pen(c, kHeadFrame);
    for (float x : {54.0f, 74.0f}) {
        if (blink) {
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
    return c.TakeSprite(blink ? "doll_face_blink" : "doll_face");
}

Sprite DrawHair(int size) {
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
    return c.TakeSprite("doll_hair");
}

// ---------------------------------------------------------------- icons and UI
Sprite DrawIcon(const Look& l, const Sprite& piece, int size) {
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
    c.Blit(piece, S * 0.12f, S * 0.12f, S * 0.76f / static_cast<float>(piece.width));
    c.OutlineBehind(InkOf(l.main), std::max(1, size / 64));
    return c.TakeSprite(std::string("icon_") + l.theme);
}

Sprite DrawBackdrop(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    c.FillRoundedRect(S * 0.03f, S * 0.03f, S * 0.94f, S * 0.94f, S * 0.16f,
                      Paint::Flat(Hex(0xFFC4E0)));
    c.FillRoundedRect(S * 0.07f, S * 0.07f, S * 0.86f, S * 0.86f, S * 0.13f,
                      Paint::Radial(kWhite, Hex(0xFFE6F2), S * 0.5f, S * 0.4f, S * 0.6f));
    c.FillRoundedRect(S * 0.07f, S * 0.07f, S * 0.86f, S * 0.86f, S * 0.13f,
                      Paint::Motif(Kind::Dots, Alpha(kWhite, 0), Alpha(Hex(0xFFB3D6), 70), kWhite,
                                   S * 0.1f, 0.25f));
    return c.TakeSprite("piece_backdrop");
}

Sprite DrawButtonPicture(const char* name, Color top, Color bottom, Color lip) {
    Canvas c(256, 128);
    c.FillRoundedRect(4, 12, 248, 112, 50, Paint::Flat(Alpha(kPlum, 90)));
    c.FillRoundedRect(4, 4, 248, 112, 50, Paint::Flat(lip));
    c.FillRoundedRect(4, 4, 248, 100, 50, Paint::Vertical(top, bottom, 4, 104));
    c.FillRoundedRect(30, 12, 196, 36, 18,
                      Paint::Vertical(Alpha(kWhite, 120), Alpha(kWhite, 10), 12, 48));
    return c.TakeSprite(name);
}

Sprite DrawStar(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    Path star = Path().Star(S / 2, S * 0.53f, S * 0.45f, S * 0.2f, 5);
    c.Fill(star, Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA41B), 0, S));
    c.Fill(Path().Star(S * 0.47f, S * 0.47f, S * 0.22f, S * 0.1f, 5),
           Paint::Flat(Alpha(kWhite, 100)));
    c.OutlineBehind(Hex(0xB5651D), std::max(1, size / 40));
    return c.TakeSprite("ui_star");
}

Sprite DrawTrophy(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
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
    c.Fill(handles, gold);
    c.Fill(cup, gold);
    c.FillRect(S * 0.45f, S * 0.58f, S * 0.1f, S * 0.16f, gold);
    c.FillRoundedRect(S * 0.28f, S * 0.72f, S * 0.44f, S * 0.16f, S * 0.04f,
                      Paint::Flat(Hex(0x8B5A2B)));
    c.FillRoundedRect(S * 0.36f, S * 0.76f, S * 0.28f, S * 0.07f, S * 0.02f, Paint::Flat(kGold));
    c.Fill(Path().Star(S * 0.5f, S * 0.32f, S * 0.1f, S * 0.045f, 5), Paint::Flat(kWhite));
    c.OutlineBehind(Hex(0x8A4B08), std::max(1, size / 40));
    return c.TakeSprite("ui_trophy");
}

Sprite DrawDiamond(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    auto P = [S](float x, float y) { return PointF{x * S, y * S}; };
    c.FillPolygon({P(0.1f, 0.38f), P(0.3f, 0.16f), P(0.7f, 0.16f), P(0.9f, 0.38f), P(0.5f, 0.88f)},
                  Paint::Flat(Hex(0x4FD8FF)));
    c.FillPolygon({P(0.3f, 0.16f), P(0.7f, 0.16f), P(0.62f, 0.38f), P(0.38f, 0.38f)},
                  Paint::Flat(Hex(0xC9F6FF)));
    c.FillPolygon({P(0.1f, 0.38f), P(0.38f, 0.38f), P(0.5f, 0.88f)}, Paint::Flat(Hex(0x2AA6E0)));
    c.FillPolygon({P(0.62f, 0.38f), P(0.9f, 0.38f), P(0.5f, 0.88f)}, Paint::Flat(Hex(0x7FE6FF)));
    c.OutlineBehind(Hex(0x1B5E8C), std::max(1, size / 40));
    return c.TakeSprite("ui_diamond");
}

Sprite DrawRoundBadge(const char* name, int size, Color fill, bool check) {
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
    return c.TakeSprite(name);
}

Sprite DrawLock(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    Path shackle;
    std::vector<PointF> arc;
    for (int i = 0; i <= 16; ++i) {
        float a = kPi + kPi * static_cast<float>(i) / 16;
        arc.push_back({S * 0.5f + S * 0.2f * std::cos(a), S * 0.42f + S * 0.22f * std::sin(a)});
    }
    arc.insert(arc.begin(), PointF{S * 0.3f, S * 0.5f});
    arc.push_back({S * 0.7f, S * 0.5f});
    c.Stroke(arc, S * 0.09f, Paint::Flat(Hex(0xAFA6B6)));
    c.FillRoundedRect(S * 0.2f, S * 0.44f, S * 0.6f, S * 0.44f, S * 0.08f,
                      Paint::Vertical(Hex(0xFFE27A), Hex(0xF0A202), S * 0.44f, S * 0.88f));
    c.FillCircle(S * 0.5f, S * 0.62f, S * 0.07f, Paint::Flat(Hex(0x7A4A00)));
    c.FillRect(S * 0.475f, S * 0.64f, S * 0.05f, S * 0.12f, Paint::Flat(Hex(0x7A4A00)));
    c.OutlineBehind(Hex(0x5C4A66), std::max(1, size / 40));
    return c.TakeSprite("ui_lock");
}

Sprite DrawPanel(int size) {
    Canvas c(size, size);
    float S = static_cast<float>(size);
    c.FillRoundedRect(0, 0, S, S, S * 0.25f, Paint::Flat(Hex(0xFFC4E0)));
    c.FillRoundedRect(S * 0.05f, S * 0.05f, S * 0.9f, S * 0.9f, S * 0.2f,
                      Paint::Vertical(kWhite, Hex(0xFFF3F9), 0, S));
    return c.TakeSprite("ui_panel");
}

Sprite DrawPrizeTile(int w, int h) {
    Canvas c(w, h);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    c.FillRoundedRect(0, 0, W, H, W * 0.16f, Paint::Vertical(Hex(0xFFE27A), Hex(0xF0A202), 0, H));
    c.FillRoundedRect(W * 0.06f, W * 0.06f, W * 0.88f, H - W * 0.12f, W * 0.12f,
                      Paint::Radial(kWhite, Hex(0xFFE6F2), W * 0.5f, H * 0.4f, H * 0.6f));
    c.FillRoundedRect(W * 0.06f, H * 0.74f, W * 0.88f, H * 0.2f, W * 0.1f,
                      Paint::Flat(Hex(0xF2468F)));
    return c.TakeSprite("ui_prize_tile");
}

engine::Material MakeMaterial(const char* name, engine::Material::Pattern pattern, Color a, Color b,
                              float tiles) {
    engine::Material m;
    m.name = name;
    m.pattern = pattern;
    m.primary = a;
    m.secondary = b;
    m.tiles = tiles;
    return m;
}

// Runs jobs 0..count-1 on a few threads; each job only writes its own result, so the
// pictures come out the same whatever the thread count. Falls back to one thread where
// none can be started.
void RunJobs(int count, int threads, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    worker();
    for (std::thread& t : pool) t.join();
}

}  // namespace

void OutfitArt::Generate(engine::AssetLibrary& library, const Options& options) {
    const int P = std::max(16, options.pieceSize);
    const int I = std::max(16, options.iconSize);
    int threads = options.threads;
    if (threads <= 0)
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const auto& slots = TitleEunm::SlotNames();
    const int themes = static_cast<int>(std::size(kLooks));
    const int perTheme = static_cast<int>(slots.size());

    // Pieces are painted on first use: a run shows only a few dozen of them.
    std::vector<Sprite> pieces(static_cast<std::size_t>(themes * perTheme));
    for (int job = 0; job < themes * perTheme; ++job) {
        const int theme = job / perTheme, slot = job % perTheme;
        Sprite& s = pieces[static_cast<std::size_t>(job)];
        s.name = std::string(kLooks[theme].theme) + "_" + slots[static_cast<std::size_t>(slot)];
        s.width = P;
        s.height = P;
        s.paint = [theme, slot, P](Sprite& out) {
            Canvas c(P, P);
            DrawPiece(c, kLooks[theme], slot);
            out.pixels = c.TakeSprite(out.name).pixels;
        };
    }
    // So are theme badges: a run shows a handful of the 38. Each shows its theme's
    // clothing piece, drawn for the badge only.
    std::vector<Sprite> icons(static_cast<std::size_t>(themes));
    for (int theme = 0; theme < themes; ++theme) {
        Sprite& s = icons[static_cast<std::size_t>(theme)];
        s.name = std::string("icon_") + kLooks[theme].theme;
        s.width = I;
        s.height = I;
        s.paint = [theme, P, I](Sprite& out) {
            Canvas c(P, P);
            DrawPiece(c, kLooks[theme], 1);
            out.pixels = DrawIcon(kLooks[theme], c.TakeSprite(""), I).pixels;
        };
    }
    std::vector<Sprite> pictures(16);
    RunJobs(16, threads, [&](int job) {
        Sprite& out = pictures[static_cast<std::size_t>(job)];
        switch (job) {
            case 0:
                out = DrawBackdrop(P);
                break;
            case 1:
                out = DrawPanel(192);
                break;
            case 2:
                out = DrawButtonPicture("ui_button_pink", Hex(0xFF86C0), Hex(0xF2468F),
                                        Hex(0xB72A6A));
                break;
            case 3:
                out = DrawButtonPicture("ui_button_violet", Hex(0xBE98FF), Hex(0x8B5CF6),
                                        Hex(0x5B32B8));
                break;
            case 4:
                out = DrawPrizeTile(160, 200);
                break;
            case 5:
                out = DrawStar(I);
                break;
            case 6:
                out = DrawTrophy(I);
                break;
            case 7:
                out = DrawDiamond(I);
                break;
            case 8:
                out = DrawRoundBadge("ui_check", 96, Hex(0x2FC46B), true);
                break;
            case 9:
                out = DrawRoundBadge("ui_close", 96, Hex(0xF2465A), false);
                break;
            case 10:
                out = DrawLock(96);
                break;
            case 11:
                out = DrawBody(P);
                break;
            case 12:
                out = DrawFace(P, false);
                break;
            case 13:
                out = DrawFace(P, true);
                break;
            case 14:
                out = DrawHair(P);
                break;
            default:
                break;
        }
    });
    for (Sprite& s : pieces) library.AddSprite(std::move(s));
    for (Sprite& s : icons) library.AddSprite(std::move(s));
    for (Sprite& s : pictures)
        if (!s.name.empty()) library.AddSprite(std::move(s));

    using Pat = engine::Material::Pattern;
    library.AddMaterial(
        MakeMaterial("ground_default", Pat::Stripes, Hex(0xFFE3F1), Hex(0xFFC2DE), 8));
    library.AddMaterial(
        MakeMaterial("ground_stripes", Pat::Stripes, Hex(0xFFFFFF), Hex(0xB8E0FF), 6));
    library.AddMaterial(
        MakeMaterial("ground_checks", Pat::Checks, Hex(0xF8F4FF), Hex(0x2B2440), 6));
    library.AddMaterial(
        MakeMaterial("ground_wood", Pat::Stripes, Hex(0xC89B6D), Hex(0xA47148), 10));
    library.AddMaterial(
        MakeMaterial("ground_sand", Pat::Gradient, Hex(0xF6E3B4), Hex(0xE9C98B), 1));
    library.AddMaterial(
        MakeMaterial("ground_snow", Pat::Gradient, Hex(0xFFFFFF), Hex(0xDDEBFA), 1));
    library.AddMaterial(
        MakeMaterial("ground_marble", Pat::Checks, Hex(0xFAF7F2), Hex(0xE2DAD0), 4));
    library.AddMaterial(MakeMaterial("ground_red", Pat::Solid, Hex(0xC1121F), Hex(0x9D0208), 1));
    library.AddMaterial(MakeMaterial("sky_day", Pat::Gradient, Hex(0x6EC6FF), Hex(0xDDF3FF), 1));
    library.AddMaterial(MakeMaterial("sky_dawn", Pat::Gradient, Hex(0x9FA8FF), Hex(0xFFD6C2), 1));
    library.AddMaterial(MakeMaterial("sky_sunset", Pat::Gradient, Hex(0x7B2CBF), Hex(0xFF9E64), 1));
    library.AddMaterial(MakeMaterial("sky_night", Pat::Gradient, Hex(0x0B1033), Hex(0x3A2F7A), 1));
    library.AddMaterial(MakeMaterial("sky_pink", Pat::Gradient, Hex(0xFF9CCF), Hex(0xFFE3F1), 1));
    library.AddMaterial(MakeMaterial("sky_storm", Pat::Gradient, Hex(0x3D4A5C), Hex(0x9AA5B4), 1));
}

bool OutfitArt::IsOnePiece(const std::string& theme) {
    return std::any_of(std::begin(kOnePiece), std::end(kOnePiece),
                       [&](const char* t) { return theme == t; });
}

OutfitArt::Box OutfitArt::DollBox(const std::string& name) {
    auto box = [](FrameBox f) {
        return Box{f.x / 128.0f, f.y / 256.0f, f.size / 128.0f, f.size / 256.0f};
    };
    if (name == "doll_body") return Box{0, 0, 1, 1};
    if (name == "doll_face" || name == "doll_face_blink" || name == "doll_hair")
        return box(kHeadFrame);
    std::vector<std::string> parts = TitleEunm::SplitItemKey(name);
    if (parts.size() != 2) return {};
    const Look* look = nullptr;
    for (const Look& l : kLooks)
        if (parts[0] == l.theme) look = &l;
    if (!look) return {};
    const auto& slots = TitleEunm::SlotNames();
    if (parts[1] == slots[0]) return box(kHeadFrame);
    if (parts[1] == slots[1]) return box(IsDress(look->top) ? kDressFrame : kTopFrame);
    if (parts[1] == slots[2]) return box(kBottomFrame);
    if (parts[1] == slots[3]) return box(kShoesFrame);
    if (parts[1] == slots[4]) return box(AccFrame(look->acc));
    return {};
}

const std::vector<std::string>& OutfitArt::UiPictureNames() {
    static const std::vector<std::string> names = {
        "piece_backdrop", "ui_panel", "ui_button_pink", "ui_button_violet",
        "ui_prize_tile",  "ui_star",  "ui_trophy",      "ui_diamond",
        "ui_check",       "ui_lock",  "ui_close"};
    return names;
}

const std::vector<std::string>& OutfitArt::DollPictureNames() {
    static const std::vector<std::string> names = {"doll_body", "doll_face", "doll_face_blink",
                                                   "doll_hair"};
    return names;
}

const std::vector<std::string>& OutfitArt::MaterialNames() {
    static const std::vector<std::string> names = {
        "ground_default", "ground_stripes", "ground_checks", "ground_wood", "ground_sand",
        "ground_snow",    "ground_marble",  "ground_red",    "sky_day",     "sky_dawn",
        "sky_sunset",     "sky_night",      "sky_pink",      "sky_storm"};
    return names;
}

}  // namespace game
