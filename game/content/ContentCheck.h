#pragma once
// Checks a content folder the way the game will read it, so authors find broken
// lines, missing files and incomplete choices before a player does.
#include <string>
#include <vector>

namespace game {

struct ContentFault {
    std::string file;  // relative to the content folder
    int line = 0;      // 1-based; 0 for the whole file
    std::string message;
    std::string Text() const;
};

// The scenes of the build: each layout present must be one the game can read; the
// required ones (without which the game cannot start) must be present too.
struct SceneList {
    std::vector<std::string> all;
    std::vector<std::string> required;
};

std::vector<ContentFault> CheckContent(const std::string& contentFolder, const SceneList& scenes);

}  // namespace game
