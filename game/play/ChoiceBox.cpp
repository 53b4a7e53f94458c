/*
 * Resolves a click on one choice: it walks the branches in order, takes the first whose stat,
 * ability and chance tests all hold, applies its changes and asks for its scenario. The lists are
 * parallel, index i of each describing branch i, and nextScenario sets how many branches there
 * are. The routine waits frames between steps, so the controllers it returns to later are held by
 * weak references. At the end the choice list is cleaned up, and the scenario moves to its next
 * line if no jump took place.
 */
#include "game/play/ChoiceBox.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "game/common/StatUnits.h"
#include "game/common/TextTable.h"
#include "game/play/AbilityController.h"
#include "game/play/ChoiceController.h"
#include "game/play/StatController.h"
#include "game/scenario/DialogueManager.h"
#include "game/state/DataManager.h"

namespace game {
namespace {

bool Owns(const std::string& name) {
    auto& list = DataManager::GetInstance().ability;
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Runs on the announcer rather than on the choice box, and the caller does not wait for it.
void AnnounceAbility(const std::string& name) {
    if (auto* abilities = AbilityController::Find()) abilities->StartRoutine(abilities->C_GenerateInfoBox(name));
}

}  // namespace

void ChoiceBox::Fields(engine::FieldVisitor& v) {
    v.Field("b_commanding", b_commanding);
    v.Field("stat_discriminator", stat_discriminator);
    v.Field("ability_discriminator", ability_discriminator);
    v.Field("possibility", possibility);
    v.Field("stat_changed", stat_changed);
    v.Field("ability_gained", ability_gained);
    v.Field("nextScenario", nextScenario);
    v.Field("choiceFile", choiceFile);
    v.Field("choiceIndex", choiceIndex);
}

void ChoiceBox::OnClickChoiceBox() { StartRoutine(C_OnClickChoiceBox()); }

// An empty list means there is no rule of this kind and is passed over silently; a list too short
// for branch i is logged. Both give an empty string, which the branch loop treats as nothing to
// test or apply.
std::string ChoiceBox::Part(const std::vector<std::string>& parts, const char* key, size_t i) const {
    if (parts.empty()) return {};
    if (i < parts.size()) return parts[i];
    engine::Log("선택지 파일 " + choiceFile + ": choice" + std::to_string(choiceIndex) + "의 " + key + "에 " +
                std::to_string(i + 1) + "번째 갈래가 없어 빈 값으로 읽습니다.");
    return {};
}

engine::Routine ChoiceBox::C_OnClickChoiceBox() {
    ChoiceController* controller = ChoiceController::Find();
    if (b_commanding || !controller || controller->b_choiceClicked) co_return;
    // Both flags are set before the first wait, so a second click on this box, or on another one
    // under the same controller, does nothing.
    controller->b_choiceClicked = true;
    b_commanding = true;

    engine::Weak<ChoiceController> weakController = controller->Object().GetWeak<ChoiceController>();
    StatController* stats = StatController::Find();
    engine::Weak<StatController> weakStats = stats ? stats->Object().GetWeak<StatController>() : engine::Weak<StatController>();
    DialogueManager* dialogue = DialogueManager::Find();
    engine::Weak<DialogueManager> weakDialogue =
        dialogue ? dialogue->Object().GetWeak<DialogueManager>() : engine::Weak<DialogueManager>();
    auto unseparated = [this](const StatUnit& unit, const char* key) {
        if (!unit.separated)
            engine::Log("선택지 파일 " + choiceFile + ": choice" + std::to_string(choiceIndex) + "의 " + key + " \"" +
                        unit.stat + "\"에 '_'가 없어 수치를 0으로 읽습니다.");
    };

    bool jumped = false;
    bool taken = false;
    for (size_t i = 0; i < nextScenario.size(); ++i) {
        bool satisfied = true;

        std::string statTest = Part(stat_discriminator, "stat_discriminator", i);
        if (!statTest.empty())
            for (auto& unit : SplitFields(statTest, '/')) {
                if (!unit.empty()) {
                    auto units = SplitStatUnits(unit);
                    unseparated(units[0], "stat_discriminator");
                    // Only the first unit of each piece is tested, and a missing amount counts as
                    // 0. With an amount of 30, a stat of 30 passes and 29 fails. A failure does
                    // not stop the remaining tests of the branch.
                    if (DataManager::GetInstance().GetStatAmount(units[0].stat) < units[0].amount.value_or(0))
                        satisfied = false;
                }
                co_await engine::NextFrame{};
            }

        std::string abilityTest = Part(ability_discriminator, "ability_discriminator", i);
        if (!abilityTest.empty())
            for (auto& name : SplitFields(abilityTest, '/')) {
                if (!Owns(name)) satisfied = false;
                co_await engine::NextFrame{};
            }

        std::string chance = Part(possibility, "possibility", i);
        if (!chance.empty()) {
            const int roll = engine::Random::Range(0, 101);
            const int p = ParseInt(chance).value_or(0);
            // A roll equal to p still passes: with p at 40, a roll of 40 succeeds and 41 fails.
            // Text that is not a number counts as 0.
            if (p < roll) satisfied = false;
        }

        if (!satisfied) {
            co_await engine::NextFrame{};
            continue;
        }

        taken = true;
        takenBranch = static_cast<int>(i);
        std::string changes = Part(stat_changed, "stat_changed", i);
        if (!changes.empty())
            for (auto& unit : SplitStatUnits(changes)) {
                unseparated(unit, "stat_changed");
                if (auto* s = weakStats.Get()) s->StatChange(unit.stat, unit.amount.value_or(0));
                co_await engine::NextFrame{};
            }

        std::string gained = Part(ability_gained, "ability_gained", i);
        // An ability already owned is neither added a second time nor announced.
        if (!gained.empty() && !Owns(gained)) {
            DataManager::GetInstance().ability.push_back(gained);
            AnnounceAbility(gained);
        }

        const std::string next = Part(nextScenario, "nextScenario", i);
        if (!next.empty()) {
            if (auto* d = weakDialogue.Get()) {
                const int loadsBefore = d->LoadCount();
                d->GetDialogue(next);
                // A changed load count is the sign that a scenario was really loaded; otherwise
                // the list is treated as leading nowhere.
                jumped = d->LoadCount() != loadsBefore;
            }
        }
        // The first satisfied branch ends the search, even when its jump did not happen.
        break;
    }

    // A list that leads nowhere would stay up and locked: it closes and the scenario goes on.
    if (!jumped) {
        if (!taken)
            engine::Log("선택지 파일 " + choiceFile + ": choice" + std::to_string(choiceIndex) +
                        "에서 통과한 갈래가 없어 다음 줄로 넘어갑니다.");
        else
            engine::Log("선택지 파일 " + choiceFile + ": choice" + std::to_string(choiceIndex) +
                        "의 갈래가 다음 시나리오로 이어지지 않아 다음 줄로 넘어갑니다.");
    }
    // Waited for, so that the choice data is cleaned before the next line starts.
    if (auto* c = weakController.Get()) co_await StartRoutine(c->C_CleanChoiceData());
    if (!jumped)
        if (auto* d = weakDialogue.Get()) d->GoOnToNextLine();
}

}  // namespace game
