#pragma once
// The one way stats change during play: the game state takes the clamped value at
// once, then the status bar follows over a second (HP and MP bars slide and count,
// money counts) with a rising or falling chime. Intelligence and love change silently.
// Found by choices as the scene object "StatController".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace game {

class StatController : public engine::Behaviour {
public:
    engine::SceneObject* hpBar = nullptr;
    engine::SceneObject* mpBar = nullptr;
    engine::TextLabel* hpText = nullptr;
    engine::TextLabel* mpText = nullptr;
    engine::TextLabel* moneyText = nullptr;
    std::string stat;  // for StatChangeText
    int amount = 0;    // for StatChangeText

    // The controller of the active scene: its object named "StatController".
    static StatController* Find();
    // A bar's local x for a value 0..100: -300 empty, 0 full.
    static float BarX(int value);

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "StatController"; }

    // _stat is one of the change names (love as "…호감도"); anything else is logged and ignored.
    void StatChange(std::string _stat, int _amount);
    engine::Routine C_ChangeHp(int _amount);
    engine::Routine C_ChangeMp(int _amount);
    engine::Routine C_ChangeMoney(int _amount);
    // Test hook for a button: StatChange(stat, amount), then HP, MP and money to the log.
    void StatChangeText();

private:
    // Counts a label from its own number to number + _amount over a second; with a bar,
    // slides it the same way under the running tint. Bounded 0..100 when capped.
    engine::Routine C_Count(engine::TextLabel* label, engine::SceneObject* bar, int _amount, bool capped,
                            engine::Color tint);
};

}  // namespace game
