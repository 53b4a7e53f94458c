// The runner's script language, as content tools write it.
#include "app/Runner.h"
#include "engine/core/Scene.h"
#include "fuzz/Harnesses.h"

namespace fuzz {

void FuzzRunnerScript(const uint8_t* data, size_t size) {
    std::vector<app::ScriptAction> actions;
    app::ParseScript(std::string(reinterpret_cast<const char*>(data), size), actions);
}

}  // namespace fuzz
