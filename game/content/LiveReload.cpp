#include "game/content/LiveReload.h"

#include <filesystem>

#include "engine/core/Manager.h"
#include "game/calendar/NextDayManager.h"
#include "game/scenario/DialogueManager.h"

namespace game {

void ReloadContent(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string folder = file.parent_path().generic_string();
    if (folder == "4_Scenario") {
        // Only the scenario being played is held in memory; others are read when entered.
        DialogueManager* dialogue = DialogueManager::Find();
        const std::string name = file.stem().string();
        if (dialogue && dialogue->LoadCount() > 0 &&
            (dialogue->nowScenario == name || dialogue->nowScenario == file.filename().string()))
            dialogue->ReloadScenario();
    } else if (folder == "NextDayData") {
        if (NextDayManager* days = engine::Manager<NextDayManager>::Existing()) days->ForgetTables();
    }
    // Choice files are read at each use; pictures and sounds were forgotten by the engine.
}

}  // namespace game
