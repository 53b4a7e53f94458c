/*
 * Splits slash-separated units at their last underscore, so "지능_-5" gives the stat 지능 and the
 * amount -5, while a unit without an underscore is kept whole.
 */
#include "game/common/StatUnits.h"

#include "game/common/TextTable.h"

namespace game {

std::vector<StatUnit> SplitStatUnits(std::string_view units) {
    std::vector<StatUnit> out;
    for (auto& unit : SplitFields(units, '/')) {
        if (unit.empty()) continue;
        auto underscore = unit.rfind('_');
        if (underscore == std::string::npos) {
            out.push_back({unit, std::nullopt, false});
            continue;
        }
        out.push_back({unit.substr(0, underscore), ParseInt(unit.substr(underscore + 1))});
    }
    return out;
}

}  // namespace game
