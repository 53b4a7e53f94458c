/*
 * Lists the fuzz targets by name and prepares what they run in. SetUp must come before Scratch,
 * which builds its folders under the root that SetUp chooses.
 */
#include "fuzz/Harnesses.h"

#include <unistd.h>

#include <filesystem>

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Scene.h"
#include "engine/layout/Layout.h"

namespace fuzz {

const std::vector<Harness>& Harnesses() {
    static const std::vector<Harness> all = {
        {"scenario", FuzzScenario}, {"tables", FuzzTables}, {"store", FuzzStore},
        {"layout", FuzzLayout},     {"text", FuzzText},     {"media", FuzzMedia},
        {"script", FuzzRunnerScript},
    };
    return all;
}

// The pointer leads into a static list and stays valid; an unknown name gives null.
const Harness* FindHarness(const std::string& name) {
    for (auto& h : Harnesses())
        if (name == h.name) return &h;
    return nullptr;
}

namespace {
std::string& Root() {
    static std::string root;
    return root;
}
}  // namespace

void SetUp(const std::string& contentFolder) {
    // A root already set means an earlier call did the work; a later content folder is ignored.
    if (!Root().empty()) return;
    engine::ResourceLoader::SetRoot(contentFolder);
    engine::Scene::SetInstantiator(engine::InstantiateTemplate);
    // The process id keeps fuzzers running side by side out of each other's files.
    Root() = (std::filesystem::temp_directory_path() / ("bomnal-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(Root());
}

std::string Scratch(const std::string& name, bool empty) {
    std::string folder = Root() + "/" + name;
    std::error_code ec;
    // Clears what an earlier input left behind.
    if (empty) std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace fuzz
