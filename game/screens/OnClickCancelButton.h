#pragma once
// The quit box's cancel button: closes the box once and lets the scene go on (the game
// scene's engine may advance again; the title may show the box again).
#include "engine/core/Behaviour.h"

namespace game {

class OnClickCancelButton : public engine::Behaviour {
public:
    bool b_clicked = false;

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "OnClickCancelButton"; }

    void OnClickCancel();
};

}  // namespace game
