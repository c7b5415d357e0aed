#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

// A named picture. Pixels are straight RGBA, one std::uint32_t per pixel laid out as
// bytes R, G, B, A in memory (SDL_PIXELFORMAT_RGBA32). The renderer uploads it lazily.
// A picture with a `paint` function is drawn on first use, so the many pictures that a
// run never shows cost no memory.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    mutable std::vector<std::uint32_t> pixels;  // empty until painted when `paint` is set
    std::function<void(Sprite&)> paint = nullptr;

    // The pixels, painting them first when they are not there yet.
    const std::vector<std::uint32_t>& Pixels() const {
        if (pixels.empty() && paint) paint(const_cast<Sprite&>(*this));
        return pixels;
    }
};

// A named procedural surface look for grounds, skies and boards.
struct Material {
    enum class Pattern { Solid, Stripes, Checks, Gradient };
    std::string name;
    Pattern pattern = Pattern::Solid;
    Color primary;
    Color secondary;
    float tiles = 1.0f;  // pattern repeats across the surface
};

// Owns every picture and material by name. Pointers stay valid for the library's life.
class AssetLibrary {
  public:
    Sprite& AddSprite(Sprite sprite);
    Material& AddMaterial(Material material);
    // nullptr when no asset has that name.
    const Sprite* FindSprite(const std::string& name) const;
    const Material* FindMaterial(const std::string& name) const;
    std::size_t SpriteCount() const { return sprites_.size(); }
    // Drops every picture and material; pointers into the library dangle after it.
    void Clear();

    // The library the running game uses.
    static AssetLibrary& Global();

  private:
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace engine
