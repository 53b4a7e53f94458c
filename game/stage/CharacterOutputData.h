#pragma once
// On every character and extra instance: how it was drawn, so a later draw can tell
// an expression change from a change of pose, place or distance.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/stage/CharacterInfo.h"

namespace game {

class CharacterOutputData : public engine::Behaviour {
public:
    std::string charName;
    int distance = 0;
    int pose = 0;
    int expression = 0;
    float posX = 0;

    // Takes the whole record, as the rebuild after a fast skip stands a character.
    void Take(const CharacterInfo& info) {
        charName = info.charName;
        distance = info.distance;
        pose = info.pose;
        expression = info.expression;
        posX = info.posX;
    }

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "CharacterOutputData"; }
};

}  // namespace game
