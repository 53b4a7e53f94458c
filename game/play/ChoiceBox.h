#pragma once
// One box of a choice list and the branches of its choice. A tap tries the branches in
// order (stat test, ability test, chance roll; all three always run) and takes the
// first that passes: its stat changes one frame apart, its ability with an info box,
// the jump to its scenario, then the list's clean-up. One tap per list.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

class ChoiceBox : public engine::Behaviour {
public:
    bool b_commanding = false;
    std::vector<std::string> stat_discriminator;
    std::vector<std::string> ability_discriminator;
    std::vector<std::string> possibility;
    std::vector<std::string> stat_changed;
    std::vector<std::string> ability_gained;
    std::vector<std::string> nextScenario;
    // Where the box came from, for messages.
    std::string choiceFile;
    int choiceIndex = 0;
    // The branch the last tap took, once it has (-1 before), for the reach report.
    int takenBranch = -1;

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "ChoiceBox"; }

    void OnClickChoiceBox();
    engine::Routine C_OnClickChoiceBox();

private:
    // Part i of a branch array; a non-empty array too short for the branch reads as empty.
    std::string Part(const std::vector<std::string>& parts, const char* key, size_t i) const;
};

}  // namespace game
