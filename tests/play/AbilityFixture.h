#pragma once
// The abilities fixture: the game scene with the info box, the ability phone, the draw
// panel and a choice list; "StartScene" is a line, the draw, and the line after it;
// "Choice" a line and the list "grant", whose one choice grants 강골; "Gatcha_N" each
// play one line naming themselves.
#include <string>
#include <vector>

#include "game/common/StatUnits.h"
#include "game/play/AbilityCellphoneController.h"
#include "game/play/AbilityController.h"
#include "game/play/GatchaController.h"
#include "game/state/DataManager.h"
#include "tests/runner/Harness.h"

namespace test {

inline std::string AbilityContent() { return std::string(BOMNAL_TEST_FIXTURES) + "/abilities"; }

inline std::vector<std::string> AbilityRun(const std::string& scenario, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--content", AbilityContent(), "--set-string", "NowScene=" + scenario};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

inline game::GatchaController& Gatcha(LiveRun& run) { return *game::GatchaController::Find(&run.scene()); }
inline game::AbilityController& InfoBox(LiveRun& run) { return *game::AbilityController::Find(&run.scene()); }
inline game::AbilityCellphoneController& Phone(LiveRun& run) {
    return *game::AbilityCellphoneController::Find(&run.scene());
}
inline std::vector<std::string>& Owned() { return game::DataManager::GetInstance().ability; }

// Every ability of the draw except `keep`.
inline std::vector<std::string> AllBut(const std::vector<std::string>& keep) {
    std::vector<std::string> owned;
    for (std::string_view name : game::kAbilities) {
        bool kept = false;
        for (auto& k : keep) kept = kept || k == name;
        if (!kept) owned.emplace_back(name);
    }
    return owned;
}

}  // namespace test
