#pragma once
// The title scene opens from black: the scene object "FadeBox" fades out over a second
// and is then switched off so it no longer covers the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace game {

class TitleFadeIn : public engine::Behaviour {
public:
    engine::Image* fadeBox = nullptr;

    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "TitleFadeIn"; }

    engine::Routine C_FadeIn();
};

}  // namespace game
