#pragma once
// The names choices and the draw speak in, and the stat_amount units of choice files.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Stats a condition reads (love as "…애정도") and stats a change writes (love as "…호감도").
inline constexpr std::array<std::string_view, 7> kConditionStats = {"체력", "정신력", "지능", "돈",
                                                                    "지유애정도", "한나애정도", "루리애정도"};
inline constexpr std::array<std::string_view, 7> kChangeStats = {"체력", "정신력", "돈", "지능",
                                                                 "지유호감도", "한나호감도", "루리호감도"};
// The ten abilities in reel order.
inline constexpr std::array<std::string_view, 10> kAbilities = {"배우", "화가", "문학소년", "영어", "착함",
                                                                "프로게이머", "빈틈없는", "용감한", "강골", "천재"};
// The draw's grades: 1 normal, 2 rare, 3 unique; the order is the order of the random pick.
inline constexpr std::array<std::string_view, 5> kNormalAbilities = {"배우", "화가", "문학소년", "영어", "착함"};
inline constexpr std::array<std::string_view, 3> kRareAbilities = {"프로게이머", "빈틈없는", "용감한"};
inline constexpr std::array<std::string_view, 2> kUniqueAbilities = {"강골", "천재"};

// The scenario that follows the draw of each ability, matched by name: 천재 takes
// Gatcha_9 and 강골 Gatcha_10, though 강골 comes first on the reel.
struct AbilityScenario {
    std::string_view ability;
    std::string_view scenario;
};
inline constexpr std::array<AbilityScenario, 10> kAbilityScenarios = {{
    {"배우", "Gatcha_1"}, {"화가", "Gatcha_2"}, {"문학소년", "Gatcha_3"}, {"영어", "Gatcha_4"},
    {"착함", "Gatcha_5"}, {"프로게이머", "Gatcha_6"}, {"빈틈없는", "Gatcha_7"}, {"용감한", "Gatcha_8"},
    {"천재", "Gatcha_9"}, {"강골", "Gatcha_10"},
}};

template <size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (auto n : names)
        if (n == name) return true;
    return false;
}

struct StatUnit {
    std::string stat;
    std::optional<int> amount;  // none when the text after the last '_' is no integer
    bool separated = true;      // false for a unit without '_' (all of it is the stat)
};

// "stat_amount/stat_amount…", empty units skipped.
std::vector<StatUnit> SplitStatUnits(std::string_view units);

}  // namespace game
