#pragma once
// Plays an emotion sign (heart, question mark, sweat …) over a character or extra on
// stage, through the emoticon object that every character and extra instance carries:
// child 1 of a heroine (child 0 is her face), child 0 of an extra. Found by the script
// commands as the scene object "EmoticonController".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

class EmoticonController : public engine::Behaviour {
public:
    // The animator trigger of an emotion, or "" for one outside the table.
    static const char* TriggerOf(const std::string& _emotion);

    // Shows the emoticon object of _charName, fires the emotion's trigger, waits for the
    // length of the animation it plays and hides the object. A name not on stage does nothing.
    engine::Routine C_EmoticonPlay(std::string _charName, std::string _emotion);
    void EmoticonPlay(std::string _charName, std::string _emotion);

    const char* ClassName() const override { return "EmoticonController"; }
};

}  // namespace game
