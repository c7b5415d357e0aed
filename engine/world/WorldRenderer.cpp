#include "engine/world/WorldRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/ui/UiParticles.hpp"
#include "engine/world/AttackPose.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "engine/world/RenderSettings.hpp"

namespace engine {

namespace {

// Scales the colour channels and keeps alpha. The clamp makes a factor above 1 saturate at 255
// instead of overflowing the byte.
Color Shade(Color c, float k) {
    auto ch = [k](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
    };
    return Color(ch(c.r), ch(c.g), ch(c.b), c.a);
}

// Blends alpha along with the colours and expects t within 0 to 1. Fractions are cut off, so
// halfway from 0 to 255 is 127.
Color Mix(Color a, Color b, float t) {
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - x) * t);
    };
    return Color(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a));
}

// Multiplies channel by channel with 255 standing for one, alpha included: 200 under a tint of 128
// gives 100, and a white opaque tint changes nothing.
Color Tinted(Color c, Color tint) {
    return Color(static_cast<std::uint8_t>(c.r * tint.r / 255),
                 static_cast<std::uint8_t>(c.g * tint.g / 255),
                 static_cast<std::uint8_t>(c.b * tint.b / 255),
                 static_cast<std::uint8_t>(c.a * tint.a / 255));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

constexpr Color kDefaultSkyTop = Color(255, 176, 214);
constexpr Color kDefaultSkyBottom = Color(176, 140, 255);

// The colour of a slab's top-face tile (i across, j along) under its material.
Color PatternColor(const Material* m, int i, int j, int tilesPerBand, float along) {
    if (!m) return Color(230, 225, 240);
    switch (m->pattern) {
        case Material::Pattern::Solid:
            return m->primary;
        case Material::Pattern::Stripes:
            // Integer division groups the rows into bands: with 3 tiles per band, rows 0 to 2 are
            // primary and rows 3 to 5 secondary.
            return (j / std::max(1, tilesPerBand)) % 2 == 0 ? m->primary : m->secondary;
        case Material::Pattern::Checks:
            return (i + j) % 2 == 0 ? m->primary : m->secondary;
        case Material::Pattern::Gradient:
            return Mix(m->primary, m->secondary, along);
    }
    return m->primary;
}

}  // namespace

// Takes a point in camera space whose z is at least the near distance, since it divides by z.
// Camera y points up and canvas y down, hence the minus.
SDL_FPoint WorldRenderer::Project(Vec3 v) const {
    float x = cx_ + v.x / v.z * focal_;
    float y = cy_ - v.y / v.z * focal_;
    return SDL_FPoint{fit_->ToOutputX(x), fit_->ToOutputY(y)};
}

// Fog starts 30 units away and grows to its limit of 55 % at 118 units; at 70 units it is 40 /
// 160, or 25 %. The fog colour borrows the input's alpha, so an opaque colour stays opaque.
Color WorldRenderer::Fog(Color c, float viewZ) const {
    float t = std::clamp((viewZ - 30.0f) / 160.0f, 0.0f, 0.55f);
    return Mix(c, fogColor_.WithAlpha(c.a), t);
}

// Takes up to four world-space corners in order around a convex shape. A positive depthBias makes
// the piece sort as farther away, so it is painted earlier; a negative one brings it forward.
void WorldRenderer::AddPolygon(const Corner* corners, int count, int layer, SDL_Texture* texture,
                               float depthBias) {
    struct V {
        Vec3 p;
        Color c;
        float u, v;
    };
    // Cutting a convex quad with one plane leaves at most five corners, which fits the output
    // array.
    V in[4], out[6];
    for (int i = 0; i < count; ++i)
        in[i] = {camInv_ * (corners[i].world - camPos_), corners[i].color, corners[i].u,
                 corners[i].v};
    // Clip against the near plane.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const V& a = in[i];
        const V& b = in[(i + 1) % count];
        bool ain = a.p.z >= nearZ_, bin = b.p.z >= nearZ_;
        if (ain) out[n++] = a;
        if (ain != bin) {
            // The two ends lie on different sides of the plane, so the divisor is not zero. With
            // the plane at 0.3, an edge from z 0.1 to 0.5 is cut at t = 0.5.
            float t = (nearZ_ - a.p.z) / (b.p.z - a.p.z);
            out[n++] = {engine::Lerp(a.p, b.p, t), Mix(a.c, b.c, t), engine::Lerp(a.u, b.u, t),
                        engine::Lerp(a.v, b.v, t)};
        }
    }
    // A polygon wholly behind the near plane has no corners left here.
    if (n < 3) return;
    // The sort depth is the mean of the corners that remain after clipping, so one large polygon
    // sorts as if it lay at a single distance.
    float depth = 0;
    for (int i = 0; i < n; ++i) depth += out[i].p.z;
    depth /= static_cast<float>(n);
    Item item{layer, depth + depthBias, seq_++, texture, static_cast<int>(verts_.size()), 0, true};
    // Fog by the polygon's depth, not per corner: corners of one colour stay one colour,
    // which SDL's software rasterizer fills several times faster than a gradient.
    const float fogDepth = depth;
    auto emit = [&](const V& v) {
        SDL_Vertex sv;
        sv.position = Project(v.p);
        sv.color = ToSdl(Fog(v.c, fogDepth));
        sv.tex_coord = SDL_FPoint{v.u, v.v};
        verts_.push_back(sv);
    };
    // One translucent corner is enough to make the whole piece blend.
    for (int i = 0; i < n; ++i) item.opaque = item.opaque && out[i].c.a == 255;
    // A fan around the first corner: five corners become three triangles, or nine vertices. This
    // needs the shape to be convex.
    for (int i = 1; i + 1 < n; ++i) {
        emit(out[0]);
        emit(out[i]);
        emit(out[i + 1]);
    }
    item.vertexCount = static_cast<int>(verts_.size()) - item.firstVertex;
    items_.push_back(item);
}

// The centre is already in camera space, unlike the corners AddPolygon takes. The quad lies at a
// single depth, so it is dropped whole when its centre is too near and needs no clipping.
void WorldRenderer::AddBillboard(Vec3 c, float halfW, float halfH, float rotationDeg, Color color,
                                 SDL_Texture* texture, float u0, float u1, int layer,
                                 float depthBias) {
    if (c.z < nearZ_) return;
    // Corners in canvas units around the projected centre, rotated on screen.
    float px = cx_ + c.x / c.z * focal_, py = cy_ - c.y / c.z * focal_;
    // Canvas units per world unit at this depth: a focal length of 1663 at depth 10 gives 166.3,
    // so a half width of 0.1 covers about 16.6.
    float s = focal_ / c.z;
    float hw = halfW * s, hh = halfH * s;
    float rad = rotationDeg * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
    const float dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {0, 0, 1, 1};
    SDL_Vertex q[4];
    Color fogged = Fog(color, c.z);
    for (int i = 0; i < 4; ++i) {
        float x = px + dx[i] * cs - dy[i] * sn, y = py + dx[i] * sn + dy[i] * cs;
        q[i].position = SDL_FPoint{fit_->ToOutputX(x), fit_->ToOutputY(y)};
        q[i].color = ToSdl(fogged);
        q[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    Item item{layer, c.z + depthBias, seq_++, texture, static_cast<int>(verts_.size()),
              6,     color.a == 255};
    for (int i : {0, 1, 2, 0, 2, 3}) verts_.push_back(q[i]);
    items_.push_back(item);
}

void WorldRenderer::AddMesh(const MeshRenderer& mesh, double time) {
    const Transform& t = mesh.transform();
    Vec3 pos = t.Position();
    Quat rot = t.Rotation();
    // The transform's scale goes into the size here, so the helper below only has to rotate and
    // move points.
    Vec3 sz = Scale(mesh.size, t.LossyScale());
    Vec3 h = sz * 0.5f;
    const Material* m = mesh.material;
    auto world = [&](float x, float y, float z) { return pos + rot * Vec3{x, y, z}; };

    switch (mesh.shape) {
        case MeshRenderer::Shape::Water: {
            // The pool is 8 by 8 tiles at the object's own height; the y size plays no part.
            const int n = 8;
            Color a = m ? m->primary : Color(90, 200, 240),
                  b = m ? m->secondary : Color(60, 150, 230);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    // One colour per tile, rippling from tile to tile over time.
                    Vec3 mid = world(-h.x + sz.x * (static_cast<float>(i) + 0.5f) / n, 0,
                                     -h.z + sz.z * (static_cast<float>(j) + 0.5f) / n);
                    // The wave is taken from world position, so it runs on across neighbouring
                    // pools. Half a sine plus a half stays within the 0 to 1 that Mix needs.
                    float ripple = 0.5f + 0.5f * std::sin(static_cast<float>(time) * 1.7f +
                                                          mid.x * 0.9f + mid.z * 0.45f);
                    Color col = Tinted(Mix(a, b, ripple), mesh.tint);
                    Corner c[4];
                    const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
                    for (int k = 0; k < 4; ++k) {
                        float x = -h.x + sz.x * static_cast<float>(i + di[k]) / n;
                        float z = -h.z + sz.z * static_cast<float>(j + dj[k]) / n;
                        c[k] = {world(x, 0, z), col, 0, 0};
                    }
                    AddPolygon(c, 4, kWater, nullptr);
                }
            return;
        }
        case MeshRenderer::Shape::Board: {
            const Sprite* sprite = mesh.sprite;
            SDL_Texture* tex = sprite ? textures_(sprite) : nullptr;
            // A sprite shows in its own colours times the tint; the material's colour counts only
            // without one.
            Color col =
                sprite ? mesh.tint : Tinted(m ? m->primary : Color(255, 255, 255), mesh.tint);
            // The board is centred across x but rises from y = 0, so the object's position marks
            // the middle of its foot.
            Vec3 l = world(-h.x, 0, 0), r = world(h.x, 0, 0);
            Vec3 lt = world(-h.x, sz.y, 0), rt = world(h.x, sz.y, 0);
            // Read the picture left to right from whichever side the camera is on: its
            // face looks along -z, like the camera's view, and from +z it is seen from
            // behind. The side is the one of the board's own plane; how its two ends
            // happen to project (a camera close in front, looking down) says nothing.
            bool flip = Dot(camPos_ - pos, rot * Vec3{0, 0, 1}) > 0;
            float ul = flip ? 1.0f : 0.0f, ur = flip ? 0.0f : 1.0f;
            Corner c[4] = {{lt, col, ul, 0}, {rt, col, ur, 0}, {r, col, ur, 1}, {l, col, ul, 1}};
            // A higher order lowers the depth a little, so it is painted later: order 3 moves the
            // board 0.03 closer.
            AddPolygon(c, 4, kUpright, tex, -0.01f * static_cast<float>(mesh.order));
            return;
        }
        case MeshRenderer::Shape::Slab:
        case MeshRenderer::Shape::Box:
            break;
    }

    // Slabs and boxes: a top face in tiles, then the sides that face the camera.
    bool slab = mesh.shape == MeshRenderer::Shape::Slab;
    // The sort compares layers before depth, so slabs are ordered among ground pieces and boxes
    // among boards, figures and particles.
    int layer = slab ? kGround : kUpright;
    // Tiles are at most 4 units long, so 10 units make 3. Small tiles give each part of a long
    // ground its own depth and fog. The minimum of one covers a size of zero.
    int nx = std::max(1, static_cast<int>(std::ceil(sz.x / 4.0f)));
    int nz = std::max(1, static_cast<int>(std::ceil(sz.z / 4.0f)));
    int perBand = 1;
    if (m && m->pattern == Material::Pattern::Stripes) {
        int bands = std::max(1, static_cast<int>(m->tiles));
        // Rounds up so that every band has the same whole number of rows: a length of 42 starts as
        // 11 rows, and 4 bands then get 3 rows each, making 12.
        perBand = std::max(1, (nz + bands - 1) / bands);
        nz = bands * perBand;
    } else if (m && m->pattern == Material::Pattern::Checks) {
        int cells = std::max(2, static_cast<int>(m->tiles));
        // Checks may need more tiles than the size asks for: 16 cells mean at least 16 rows along
        // and 4 columns across.
        nx = std::max(nx, std::max(2, cells / 4));
        nz = std::max(nz, cells);
    }
    // Limits how many polygons one mesh makes. Positions below divide by nz, so capped rows grow
    // longer and still cover the full length.
    nz = std::min(nz, 96);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            float x0 = -h.x + sz.x * static_cast<float>(i) / nx,
                  x1 = -h.x + sz.x * static_cast<float>(i + 1) / nx;
            float z0 = -h.z + sz.z * static_cast<float>(j) / nz,
                  z1 = -h.z + sz.z * static_cast<float>(j + 1) / nz;
            float along0 = static_cast<float>(j) / nz, along1 = static_cast<float>(j + 1) / nz;
            Color c0 = Tinted(PatternColor(m, i, j, perBand, along0), mesh.tint);
            // A gradient tile ends in the colour the next one starts with, so no seam shows: with
            // 4 rows the first runs from 0 to 0.25 and the second from 0.25 to 0.5. Other patterns
            // use one flat colour per tile.
            Color c1 = m && m->pattern == Material::Pattern::Gradient
                           ? Tinted(PatternColor(m, i, j, perBand, along1), mesh.tint)
                           : c0;
            Corner c[4] = {{world(x0, h.y, z0), c0, 0, 0},
                           {world(x1, h.y, z0), c0, 0, 0},
                           {world(x1, h.y, z1), c1, 0, 0},
                           {world(x0, h.y, z1), c1, 0, 0}};
            AddPolygon(c, 4, layer, nullptr);
        }
    // The sides carry no pattern, so a solid material gives them its primary colour and a
    // patterned one its secondary.
    Color side = Tinted(m ? (m->pattern == Material::Pattern::Solid ? m->primary : m->secondary)
                          : Color(200, 190, 220),
                        mesh.tint);
    struct Face {
        Vec3 normal;
        float shade;
    };
    // Fixed shading by local direction stands in for light, and it turns with the object. No
    // bottom face is built.
    const Face faces[4] = {
        {{1, 0, 0}, 0.72f}, {{-1, 0, 0}, 0.72f}, {{0, 0, 1}, 0.85f}, {{0, 0, -1}, 0.6f}};
    for (const Face& f : faces) {
        Vec3 n = rot * f.normal;
        Vec3 centre = pos + n * (std::fabs(f.normal.x) > 0 ? h.x : h.z);
        // The face shows only if the camera is on its outer side. With the camera at x = 5 and
        // faces at 2 and -2, the products are 3 and -7, so only the first is drawn.
        if (Dot(n, camPos_ - centre) <= 0) continue;  // faces away
        Color c = Shade(side, f.shade);
        // Along the long axis in pieces, so depth sorting stays right.
        bool xFace = std::fabs(f.normal.x) > 0;
        // A face looking along x stretches along z and so takes the row count; the others take the
        // column count. The pieces then line up with the tiles on top.
        int pieces = xFace ? nz : nx;
        for (int k = 0; k < pieces; ++k) {
            float a0 = static_cast<float>(k) / pieces, a1 = static_cast<float>(k + 1) / pieces;
            Corner q[4];
            if (xFace) {
                float x = f.normal.x * h.x;
                float z0 = -h.z + sz.z * a0, z1 = -h.z + sz.z * a1;
                q[0] = {world(x, h.y, z0), c, 0, 0};
                q[1] = {world(x, h.y, z1), c, 0, 0};
                q[2] = {world(x, -h.y, z1), c, 0, 0};
                q[3] = {world(x, -h.y, z0), c, 0, 0};
            } else {
                float z = f.normal.z * h.z;
                float x0 = -h.x + sz.x * a0, x1 = -h.x + sz.x * a1;
                q[0] = {world(x0, h.y, z), c, 0, 0};
                q[1] = {world(x1, h.y, z), c, 0, 0};
                q[2] = {world(x1, -h.y, z), c, 0, 0};
                q[3] = {world(x0, -h.y, z), c, 0, 0};
            }
            // The bias sorts the sides slightly behind, so at equal depth the top is painted over
            // them.
            AddPolygon(q, 4, layer, nullptr, 0.05f);
        }
    }
}

void WorldRenderer::AddFigure(const Figure& fig, double /*time*/) {
    Vec3 feet = camInv_ * (fig.transform().Position() - camPos_);
    if (feet.z < nearZ_) return;
    const Animator* anim = fig.gameObject().GetComponent<Animator>();
    float t = anim ? anim->PlayTime() : 0.0f;

    // Pose: a tilt about the feet, a bob, a sideways shift and a twirl on the spot.
    float tilt = 0, bob = 0, shift = 0, twirl = 0;
    if (anim) {
        int dance = anim->GetInteger("Dance");
        if (dance == 1) tilt = 10.0f * std::sin(t * 4.0f);
        if (dance == 2) bob = 0.08f * std::fabs(std::sin(t * 6.0f));
        if (dance == 3) twirl = t * 3.0f * kRadToDeg;
        if (dance == 4) shift = 0.18f * std::sin(t * 3.0f);
        if (dance == 5) {
            tilt = 6.0f * std::sin(t * 10.0f);
            bob = 0.03f * std::fabs(std::sin(t * 10.0f));
        }
        if (dance == 0 && anim->GetBool("Walk")) {
            bob = 0.025f * std::fabs(std::sin(t * 7.0f));
            tilt = 2.5f * std::sin(t * 7.0f);
        }
        if (dance == 0 && anim->GetBool("Show")) tilt = 6.0f;
    }
    float drop = 0;
    switch (fig.action) {
        case Figure::Action::Fall: {
            float k = Clamp01(fig.actionTime / 0.7f);
            tilt = 80.0f * k;
            drop = 1.3f * k * k;
            break;
        }
        case Figure::Action::Die: {
            // Keels over sideways to the left of the picture, onto the ground it stands on.
            float k = Clamp01(fig.actionTime / 0.5f);
            tilt = -88.0f * k * k;
            break;
        }
        case Figure::Action::Kick:
        case Figure::Action::Punch:
        case Figure::Action::Reel:
        case Figure::Action::None:
            break;
    }
    // An attack leans and lunges toward the side the figure faces, as the camera sees it.
    const AttackPose attack = AttackPose::Of(fig);
    const float toward = (camInv_ * fig.transform().Forward()).x < 0 ? -1.0f : 1.0f;
    tilt += toward * attack.lean;
    shift += toward * attack.lunge;

    // Shown layers in drawing order.
    std::vector<FigureLayer*>& layers = layers_;
    layers.clear();
    fig.gameObject().GetComponentsInChildren<FigureLayer>(layers);
    std::stable_sort(layers.begin(), layers.end(), [](const FigureLayer* a, const FigureLayer* b) {
        return a->order < b->order;
    });

    // Front or back, and how wide, as the camera sees the figure's turn.
    const FigureSide side = FigureSide::Seen(
        FacingToward(fig.transform().Rotation(), camPos_ - fig.transform().Position(), twirl));
    const float across = side.back ? -side.width : side.width;

    float W = fig.width, H = fig.height;
    // Figure space: x right, y up from the feet, in world units at the figure's depth.
    float rad = -tilt * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
    const Color col = Fog(Color(255, 255, 255), feet.z);
    FigurePlace place;
    place.feet = feet;
    place.width = W;
    place.height = H;
    place.across = across;
    place.shift = shift * W;
    place.lift = bob - drop;
    place.cos = cs;
    place.sin = sn;
    place.color = ToSdl(col);
    const LimbSwing swing = SwingOf(attack, toward, across);
    for (const FigureLayer* layer : layers) {
        if (!layer->IsActiveAndEnabled()) continue;
        const Sprite* sprite = layer->SpriteSeen(side.back, fig.blinkTime > 0);
        if (!sprite) continue;
        place.texture = textures_(sprite);
        const BoxRect whole{layer->x, layer->y, layer->x + layer->w, layer->y + layer->h};
        if (SwingsWith(attack.limb, layer->part))
            AddSwungLayer(place, whole, swing);
        else
            AddFigurePiece(place, whole, whole, nullptr);
    }
}

WorldRenderer::LimbSwing WorldRenderer::SwingOf(const AttackPose& pose, float toward,
                                                float across) {
    LimbSwing s;
    if (pose.limb == AttackPose::Limb::None) return s;
    const LimbCut cut = LimbCut::Of(pose.limb);
    // The limb on the target's side of the screen is the box's left one, unless the
    // figure is seen from behind, mirrored.
    const bool left = (toward < 0) == (across >= 0);
    constexpr float kFar = 100.0f;
    s.cut = left ? BoxRect{-kFar, cut.top, cut.inner, cut.bottom}
                 : BoxRect{1 - cut.inner, cut.top, kFar, cut.bottom};
    s.jointX = left ? cut.jointX : 1 - cut.jointX;
    s.jointY = cut.jointY;
    s.bendX = left ? cut.bendX : 1 - cut.bendX;
    s.bendY = cut.bendY;
    // Outward is clockwise on the screen's left, counter-clockwise on its right.
    const float turn = toward * pose.swing * kDegToRad,
                below = toward * (pose.swing + pose.bend) * kDegToRad;
    s.cos = std::cos(turn);
    s.sin = std::sin(turn);
    s.belowCos = std::cos(below);
    s.belowSin = std::sin(below);
    s.active = true;
    return s;
}

bool WorldRenderer::SwingsWith(AttackPose::Limb limb, FigureLayer::Part part) {
    using Part = FigureLayer::Part;
    // The body picture and what is worn over the arm (tops, what is held) or the leg
    // (bottoms, dresses, shoes) go with the limb; hair and hats never do.
    if (limb == AttackPose::Limb::Arm) return part == Part::Body || part == Part::Arms;
    if (limb == AttackPose::Limb::Leg)
        return part == Part::Body || part == Part::Legs || part == Part::Feet;
    return false;
}

void WorldRenderer::AddSwungLayer(const FigurePlace& place, const BoxRect& whole,
                                  const LimbSwing& swing) {
    if (!swing.active) {
        AddFigurePiece(place, whole, whole, nullptr);
        return;
    }
    // The layer in up to five pieces: the limb's share, swung, and the rest around it.
    const BoxRect& c = swing.cut;
    const float top = std::clamp(c.y0, whole.y0, whole.y1),
                bottom = std::clamp(c.y1, whole.y0, whole.y1);
    const float left = std::clamp(c.x0, whole.x0, whole.x1),
                right = std::clamp(c.x1, whole.x0, whole.x1);
    const BoxRect pieces[4] = {{whole.x0, whole.y0, whole.x1, top},
                               {whole.x0, bottom, whole.x1, whole.y1},
                               {whole.x0, top, left, bottom},
                               {right, top, whole.x1, bottom}};
    for (const BoxRect& p : pieces)
        if (p.x1 > p.x0 && p.y1 > p.y0) AddFigurePiece(place, p, whole);
    if (right <= left) return;
    const float bend = std::clamp(swing.bendY, top, bottom);
    if (bend > top) AddFigurePiece(place, {left, top, right, bend}, whole, &swing, false);
    if (bottom > bend) AddFigurePiece(place, {left, bend, right, bottom}, whole, &swing, true);
}

void WorldRenderer::AddFigurePiece(const FigurePlace& place, const BoxRect& piece,
                                   const BoxRect& layer, const LimbSwing* swing, bool below) {
    const float bx[4] = {piece.x0, piece.x1, piece.x1, piece.x0};
    const float by[4] = {piece.y0, piece.y0, piece.y1, piece.y1};
    const float W = place.width, H = place.height;
    // Box fractions (y down from the top of the head) to figure space, at full width.
    auto atX = [W](float fx) { return (-0.5f + fx) * W; };
    auto atY = [&place, H](float fy) { return (1.0f - fy + place.lift) * H; };
    Item item{kUpright, place.feet.z, seq_++, place.texture, static_cast<int>(verts_.size()),
              6,        true};
    SDL_Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        float x = atX(bx[i]) * place.across + place.shift, y = atY(by[i]);
        if (swing) {
            // The limb keeps its own size as it turns about its joint, wherever the
            // joint sits on a figure narrowed by its turn; mirrored with the picture. Below the
            // bend it turns about the bend, carried where the upper limb took it.
            const float flip = place.across < 0 ? -1.0f : 1.0f;
            const float jx = atX(swing->jointX), jy = atY(swing->jointY);
            float ox = 0, oy = 0, dx = (atX(bx[i]) - jx) * flip, dy = y - jy;
            float c = swing->cos, s = swing->sin;
            if (below) {
                const float ex = (atX(swing->bendX) - jx) * flip, ey = atY(swing->bendY) - jy;
                ox = ex * c - ey * s;
                oy = ex * s + ey * c;
                dx = (atX(bx[i]) - atX(swing->bendX)) * flip;
                dy = y - atY(swing->bendY);
                c = swing->belowCos;
                s = swing->belowSin;
            }
            x = jx * place.across + place.shift + ox + dx * c - dy * s;
            y = jy + oy + dx * s + dy * c;
        }
        const float rx = x * place.cos - y * place.sin, ry = x * place.sin + y * place.cos;
        q[i].position = Project({place.feet.x + rx, place.feet.y + ry, place.feet.z});
        q[i].color = place.color;
        // From behind the places are mirrored and the picture with them, as a back
        // picture painted in the front one's frame is meant to be seen.
        q[i].tex_coord = SDL_FPoint{(bx[i] - layer.x0) / (layer.x1 - layer.x0),
                                    (by[i] - layer.y0) / (layer.y1 - layer.y0)};
    }
    for (int i : {0, 1, 2, 0, 2, 3}) verts_.push_back(q[i]);
    items_.push_back(item);
}

void WorldRenderer::AddParticles(const ParticleSystem& ps) {
    for (const auto& p : ps.Particles()) {
        Vec3 v = camInv_ * (p.position - camPos_);
        // Particles fade as they age: age 1 of a life of 4 leaves 0.75, an alpha of 191. A life of
        // zero gives a fully transparent one. The system's own alpha is replaced.
        float life = p.life > 0 ? 1.0f - p.age / p.life : 0.0f;
        Color c = ps.color.WithAlpha(static_cast<std::uint8_t>(255 * Clamp01(life)));
        // An untextured square turned by 45 degrees shows as a diamond; the bias paints it over
        // things at the same depth.
        AddBillboard(v, p.size, p.size, 45.0f, c, nullptr, 0, 1, kUpright, -0.05f);
    }
}

void WorldRenderer::DrawSky(SDL_Renderer* renderer, const CanvasFit& fit, float horizonY) {
    const Material* sky = RenderSettings::skybox;
    Color top = sky ? sky->primary : kDefaultSkyTop;
    Color bottom = sky ? (sky->pattern == Material::Pattern::Solid ? Shade(sky->primary, 0.85f)
                                                                   : sky->secondary)
                       : kDefaultSkyBottom;
    fogColor_ = bottom;
    // The zenith colour at the top of the screen, the horizon colour at the horizon and
    // below it, so a camera pitched down still shows the sky's full gradient.
    float h = std::clamp(horizonY, CanvasFit::kCanvasHeight * 0.15f, CanvasFit::kCanvasHeight);
    // Opaque and over every pixel of the canvas, so nothing needs painting under it: the
    // gradient in flat strips, as the UI's gradients are, and the plain band below.
    const CanvasFit::PixelRect c = fit.CanvasPixels();
    const int horizon = std::clamp(static_cast<int>(std::lround(fit.ToOutputY(h))), c.y, c.y + c.h);
    FillVerticalGradient(renderer, SDL_Rect{c.x, c.y, c.w, horizon - c.y}, top.WithAlpha(255),
                         bottom.WithAlpha(255));
    if (c.y + c.h > horizon) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bottom.r, bottom.g, bottom.b, 255);
        const SDL_Rect band{c.x, horizon, c.w, c.y + c.h - horizon};
        SDL_RenderFillRect(renderer, &band);
    }
}

void WorldRenderer::Draw(SDL_Renderer* renderer, const Scene& scene, const CanvasFit& fit,
                         double time) {
    fit_ = &fit;
    verts_.clear();
    items_.clear();
    seq_ = 0;
    const Camera* cam = Camera::Main();
    if (!cam || !cam->IsActiveAndEnabled()) {
        DrawSky(renderer, fit, CanvasFit::kCanvasHeight);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        lastTriangles_ = 0;
        return;
    }
    camPos_ = cam->transform().Position();
    camInv_ = cam->transform().Rotation().Inverse();
    nearZ_ = cam->nearClip;
    focal_ = (CanvasFit::kCanvasHeight * 0.5f) / std::tan(cam->fieldOfView * 0.5f * kDegToRad);
    cx_ = CanvasFit::kCanvasWidth * 0.5f;
    cy_ = CanvasFit::kCanvasHeight * 0.5f;
    // Where the ground plane meets the sky: a far point straight ahead at eye height.
    Vec3 ahead = cam->transform().Forward();
    ahead.y = 0;
    float horizon = CanvasFit::kCanvasHeight;
    if (ahead.SqrLength() > 1e-6f) {
        Vec3 v = camInv_ * (ahead * 1000.0f);
        if (v.z > 0) horizon = cy_ - v.y / v.z * focal_;
    }
    DrawSky(renderer, fit, horizon);

    for (const auto& obj : scene.Objects()) {
        if (!obj->ActiveInHierarchy() || obj->IsDestroying()) continue;
        for (const auto& c : obj->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                AddMesh(*mesh, time);
            } else if (auto* fig = dynamic_cast<const Figure*>(c.get())) {
                if (fig->inWorld) AddFigure(*fig, time);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
                // A system the canvas draws is none of the world's.
                if (!obj->GetComponent<UiParticles>()) AddParticles(*ps);
            }
        }
    }

    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    lastTriangles_ = verts_.size() / 3;
    // Batches per texture; untextured runs split by opacity, because SDL's software
    // renderer blends a flat triangle through a scratch surface of its own, and opaque
    // ones drawn unblended give the same pixels far faster.
    std::size_t i = 0;
    while (i < items_.size()) {
        SDL_Texture* tex = items_[i].texture;
        const bool opaque = tex == nullptr && items_[i].opaque;
        batch_.clear();
        while (i < items_.size() && items_[i].texture == tex &&
               (tex != nullptr || items_[i].opaque == opaque)) {
            const Item& it = items_[i];
            batch_.insert(batch_.end(), verts_.begin() + it.firstVertex,
                          verts_.begin() + it.firstVertex + it.vertexCount);
            ++i;
        }
        if (!tex)
            SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, tex, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                           0);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
