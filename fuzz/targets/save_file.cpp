// The save file, loaded by the progress store into the wardrobe as the game does, then
// saved and loaded again: a file it accepted keeps its lists, and once the store has
// written the file, further rounds change nothing.
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "fuzz/ProgressScene.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/ClothManager.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    fuzz::ClearScratch();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::Plant(platform::SaveFilePath(), text);
    bool accepted = false;
    const std::string first = fuzz::ProgressScene().RoundTripSave(&accepted);
    if (accepted) {
        const auto input = platform::ParseJson(text);
        const auto written = platform::ParseJson(first);
        fuzz::Require(input && input->is_object() && written, "an accepted file is a JSON object");
        fuzz::RequireAcceptedJson(text);
        for (const char* list : {"主题框", "部件"}) {
            const auto it = input->find(list);
            if (it != input->end() && !it->is_null())
                fuzz::Require(written->at(list) == *it, "an accepted file keeps its lists");
        }
        // Markers are written in key order.
        using Markers = std::map<std::string, bool>;
        if (const auto it = input->find("红色"); it != input->end() && !it->is_null())
            fuzz::Require(written->at("红色").get<Markers>() == it->get<Markers>(),
                          "an accepted file keeps its markers");
    }
    const std::string second = fuzz::ProgressScene().RoundTripSave();
    fuzz::ProgressScene again;
    fuzz::Require(again.RoundTripSave() == second,
                  "load and save of our own save file change nothing");
    fuzz::Require(again.cloth->解锁进度.size() >= again.cloth->服装.size(),
                  "one progress entry per picture at least");
    return 0;
}
