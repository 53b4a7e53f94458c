#pragma once
// What a fast skip rebuilds: the stage that the script commands of a scenario leave
// behind — who stands where, which background shows, the cinematic and connect modes.
// Built fresh from the scenario's lines for each skip.
#include <string>
#include <vector>

#include "game/stage/CharacterInfo.h"

namespace game {

struct SkipRecord {
    // The characters and extras left on stage, in the order they were first drawn.
    std::vector<CharacterInfo> characters;
    std::string background;  // empty: none
    int cinematic = 0;
    int connect = 0;
    int distance = 1;
    float posX = 0;
    std::vector<std::string> commands;  // the command fields, in file order, untrimmed

    // The record of a scenario's lines, starting from the background now on stage.
    static SkipRecord Build(const std::vector<std::string>& lines, std::string startBackground);

    // Replays one command field into the record; keywords that leave nothing on stage
    // are passed over, and a broken command is logged and passed over.
    void Replay(const std::string& command);
    CharacterInfo* Find(const std::string& name);
};

}  // namespace game
