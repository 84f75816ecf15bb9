/*
 * Reads the box table of the art manifest on the first lookup and answers every later one from
 * memory.
 */
#include "screens/kit/ui_boxes.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/content/assets.h"
#include "platform/core/log.h"

namespace {

std::map<std::string, UiBoxes::Box> ReadManifest() {
    std::map<std::string, UiBoxes::Box> boxes;
    const std::string path = platform::Assets::AssetPath("ui.json");
    std::ifstream in(path);
    // Parsing without exceptions turns a missing or broken file into a value that is no object, so
    // the check below handles both cases.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("boxes")) {
        platform::Log::Warning("'" + path + "' lists no UI boxes; boxes stretch as a whole");
        return boxes;
    }
    for (const auto& [file, entry] : doc["boxes"].items()) {
        // Each entry must have a border of four numbers; at() throws otherwise. Only faceLift may
        // be left out.
        const auto& b = entry.at("border");
        boxes[file] = {{b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                        b.at(3).get<float>()},
                       entry.value("faceLift", 0.0f)};
    }
    return boxes;
}

}  // namespace

const UiBoxes::Box& UiBoxes::Of(const std::string& picture) {
    // Loaded once and never changed, so returned references stay valid, but later edits to the
    // file need a restart.
    static const std::map<std::string, Box> boxes = ReadManifest();
    static const Box whole;
    const auto found = boxes.find(picture);
    return found != boxes.end() ? found->second : whole;
}
