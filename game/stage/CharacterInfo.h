#pragma once
// How one character or extra stands on stage, for rebuilding it at once after a fast
// skip; for an extra, pose and expression are 0.
#include <string>

namespace game {

struct CharacterInfo {
    std::string charName;
    int pose = 0;
    int expression = 0;
    int distance = 0;
    float posX = 0;
};

}  // namespace game
