/*
 * Stores pictures and materials in two maps by name, each asset in its own heap allocation, so
 * adding other names never moves it.
 */
#include "engine/core/Assets.hpp"

namespace engine {

Sprite& AssetLibrary::AddSprite(Sprite sprite) {
    // Replacing keeps the old address valid for anyone holding it.
    auto& slot = sprites_[sprite.name];
    // A new name gives a null slot; a known one is overwritten in place.
    if (slot) {
        *slot = std::move(sprite);
    } else {
        slot = std::make_unique<Sprite>(std::move(sprite));
    }
    return *slot;
}

Material& AssetLibrary::AddMaterial(Material material) {
    // Must come before the moves below, which may empty material.name.
    auto& slot = materials_[material.name];
    if (slot) {
        *slot = std::move(material);
    } else {
        slot = std::make_unique<Material>(std::move(material));
    }
    return *slot;
}

const Sprite* AssetLibrary::FindSprite(const std::string& name) const {
    // Unlike [], find adds no null entry for an unknown name, so SpriteCount stays right.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const Material* AssetLibrary::FindMaterial(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

void AssetLibrary::Clear() {
    sprites_.clear();
    materials_.clear();
}

AssetLibrary& AssetLibrary::Global() {
    static AssetLibrary library;
    return library;
}

}  // namespace engine
