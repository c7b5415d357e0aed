#pragma once
#include <SDL_render.h>

#include <functional>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/CanvasFit.hpp"
#include "engine/world/AttackPose.hpp"
#include "engine/world/Figure.hpp"

namespace engine {

class Scene;
class Camera;
class MeshRenderer;
class Figure;
class ParticleSystem;
struct Sprite;
struct Material;

// Draws the world as the main camera sees it: the sky, then water and grounds, then
// everything upright (signs, props, figures, particles), each group back to front.
// Geometry is clipped at the camera's near plane and sent as triangle lists through
// SDL_RenderGeometry, batched per texture.
class WorldRenderer {
  public:
    using TextureFor = std::function<SDL_Texture*(const Sprite*)>;

    explicit WorldRenderer(TextureFor textures) : textures_(std::move(textures)) {}

    void Draw(SDL_Renderer* renderer, const Scene& scene, const CanvasFit& fit, double time);

    // Triangles sent by the last Draw, for the benchmarks.
    std::size_t Triangles() const { return lastTriangles_; }

  private:
    enum Layer { kWater = 0, kGround = 1, kUpright = 2 };
    struct Item {
        int layer;
        float depth;
        int seq;
        SDL_Texture* texture;
        int firstVertex, vertexCount;
        bool opaque;  // every corner's alpha is 255
    };
    struct Corner {
        Vec3 world;
        Color color;
        float u, v;
    };

    void DrawSky(SDL_Renderer* renderer, const CanvasFit& fit, float horizonY);
    void AddMesh(const MeshRenderer& mesh, double time);
    void AddFigure(const Figure& figure, double time);

    // A figure's layers in pieces, so an attack can swing the limb it strikes with.
    // Rectangles are fractions of the figure's box, y down from the top of the head.
    struct BoxRect {
        float x0, y0, x1, y1;
    };
    struct FigurePlace {
        Vec3 feet;  // view space
        float width, height;
        float across;    // the figure's width as seen: below 0 from behind, mirrored
        float shift;     // world units sideways
        float lift;      // of the height, up
        float cos, sin;  // the lean about the feet
        SDL_Color color;
        SDL_Texture* texture = nullptr;
    };
    struct LimbSwing {
        bool active = false;
        BoxRect cut{};  // what the limb takes of each layer it swings with
        float jointX = 0, jointY = 0, bendX = 0, bendY = 0;
        // On the screen: the turn of the limb about the joint, and that of the part
        // below the bend in all.
        float cos = 1, sin = 0, belowCos = 1, belowSin = 0;
    };
    static LimbSwing SwingOf(const AttackPose& pose, float toward, float across);
    static bool SwingsWith(AttackPose::Limb limb, FigureLayer::Part part);
    void AddSwungLayer(const FigurePlace& place, const BoxRect& whole, const LimbSwing& swing);
    // A piece of a layer; with `swing`, a piece of the limb (`below` its bend or not).
    void AddFigurePiece(const FigurePlace& place, const BoxRect& piece, const BoxRect& layer,
                        const LimbSwing* swing = nullptr, bool below = false);
    void AddParticles(const ParticleSystem& ps);
    // Adds a convex polygon (3 or 4 corners) in world space.
    void AddPolygon(const Corner* corners, int count, int layer, SDL_Texture* texture,
                    float depthBias = 0);
    // Adds a screen-aligned quad around a view-space point (billboards).
    void AddBillboard(Vec3 viewCenter, float halfW, float halfH, float rotationDeg, Color color,
                      SDL_Texture* texture, float u0, float u1, int layer, float depthBias);
    Color Fog(Color c, float viewZ) const;
    SDL_FPoint Project(Vec3 view) const;

    TextureFor textures_;
    std::vector<SDL_Vertex> verts_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> batch_;
    std::vector<class FigureLayer*> layers_;  // reused per figure
    int seq_ = 0;

    // Camera for the frame.
    Vec3 camPos_;
    Quat camInv_;
    float focal_ = 1;  // canvas units per unit of x/z
    float nearZ_ = 0.3f;
    float cx_ = 540, cy_ = 960;
    const CanvasFit* fit_ = nullptr;
    Color fogColor_;
    std::size_t lastTriangles_ = 0;
};

}  // namespace engine
