/*
 * Puts a wardrobe and a progress store into one scene, so that a save can be loaded and written
 * back through them.
 */
#include "fuzz/ProgressScene.hpp"

#include "engine/core/Assets.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Files.hpp"

namespace fuzz {

namespace {

// The wardrobe keeps this address three times, so the picture has to outlive every scene.
const engine::Sprite kPicture{"街头_衣物", 1, 1, {0u}};

}  // namespace

ProgressScene::ProgressScene() {
    engine::Scene::BuildScope build(scene);
    cloth = &scene.CreateObject("ClothManager").AddComponent<ClothManager>();
    cloth->服装 = {&kPicture, &kPicture, &kPicture};
    cloth->红色 = {{"街头", true}};
    data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
    data->主题框 = {"街头"};
    data->部件 = {"街头_衣物"};
}

std::string ProgressScene::RoundTripSave(bool* accepted) {
    data->LoadByJSON();
    // Checked between the two calls, since a file written by the save would hide whether the load
    // kept the original.
    if (accepted) *accepted = platform::FileExists(platform::SaveFilePath());
    data->SaveByJSON();
    return Slurp(platform::SaveFilePath());
}

}  // namespace fuzz
