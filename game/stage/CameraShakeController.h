#pragma once
// Shakes the background image sideways or up and down for a while, then puts it back
// exactly where it was. Only its local position moves; fades may run at the same time.
// Found by the script commands as the scene object "CameraShakeController".
#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace game {

class CameraShakeController : public engine::Behaviour {
public:
    engine::Image* backgroundImage = nullptr;

    // The names' spellings are kept on purpose (docs/architecture.md).
    // Swings between -10 × _intencity and +10 × _intencity around 0 on one axis, one swing
    // per _vibrationCycle seconds, for _targetTime seconds; the first swing goes to +.
    engine::Routine C_CamerShake_Hor(float _intencity, float _targetTime, float _vibrationCycle);
    engine::Routine C_CamerShake_Ver(float _intencity, float _targetTime, float _vibrationCycle);
    // A test shake, reachable from a control only.
    void Shake();

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "CameraShakeController"; }

private:
    engine::Routine C_Shake(float _intencity, float _targetTime, float _vibrationCycle, bool vertical);
};

}  // namespace game
