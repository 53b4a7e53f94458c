#pragma once
// The quit box's quit button: leaves the app once, through the quit callbacks, so the
// game scene saves its progress on the way out.
#include "engine/core/Behaviour.h"

namespace game {

class OnClickQuitButton : public engine::Behaviour {
public:
    bool b_clicked = false;

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "OnClickQuitButton"; }

    void OnClickQuit();
};

}  // namespace game
