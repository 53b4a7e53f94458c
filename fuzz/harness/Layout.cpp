// Scene layouts: any JSON, any nesting, built against fixture content, and each of
// their templates instantiated.
#include "engine/layout/Layout.h"
#include "engine/store/JsonRecord.h"
#include "fuzz/Harnesses.h"

namespace fuzz {

void FuzzLayout(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto scene = engine::BuildSceneFromLayout("Fuzz", 0, "Scenes/Fuzz.json", text);
    if (!scene) return;
    auto json = engine::ParseJson(text);
    auto templates = json->find("templates");
    if (templates == json->end() || !templates->is_object()) return;
    for (auto& [name, def] : templates->items()) scene->Instantiate(name, scene->Root());
}

}  // namespace fuzz
