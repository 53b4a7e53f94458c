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

// `scenes` names the scenes of the build; each must have a layout the game can read.
std::vector<ContentFault> CheckContent(const std::string& contentFolder, const std::vector<std::string>& scenes);

}  // namespace game
