#pragma once
// The three heroines: code (route keys, sprite folders), stage name (drawn and found on
// stage under it) and speaker name (dialogue lines).
#include <array>
#include <string_view>

namespace game {

struct Heroine {
    std::string_view code;
    std::string_view stageName;
    std::string_view speakerName;
};

inline constexpr std::array<Heroine, 3> kHeroines = {{
    {"jy", "지유", "김지유"},
    {"hn", "한나", "강한나"},
    {"rl", "루리", "이루리"},
}};

// The heroine drawn under a stage name, or null for anyone else.
inline const Heroine* HeroineOfStageName(std::string_view stageName) {
    for (const Heroine& h : kHeroines)
        if (h.stageName == stageName) return &h;
    return nullptr;
}

}  // namespace game
