#pragma once
// A choice file: ten arrays of strings, entry k of each belonging to choice k. The
// per-branch keys hold '|'-separated parts, one per branch of nextScenario.
#include <string>
#include <vector>

namespace game {

struct ChoiceData {
    std::vector<std::string> choice;
    std::vector<std::string> stat_needed;
    std::vector<std::string> ability_needed;
    std::vector<std::string> ability_debuff;
    std::vector<std::string> possibility;
    std::vector<std::string> stat_discriminator;
    std::vector<std::string> ability_discriminator;
    std::vector<std::string> stat_changed;
    std::vector<std::string> ability_gained;
    std::vector<std::string> nextScenario;

    template <class V>
    void Fields(V& v) {
        v("choice", choice);
        v("stat_needed", stat_needed);
        v("ability_needed", ability_needed);
        v("ability_debuff", ability_debuff);
        v("possibility", possibility);
        v("stat_discriminator", stat_discriminator);
        v("ability_discriminator", ability_discriminator);
        v("stat_changed", stat_changed);
        v("ability_gained", ability_gained);
        v("nextScenario", nextScenario);
    }
};

}  // namespace game
