#pragma once
#include <SDL_render.h>

#include <functional>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/CanvasFit.hpp"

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
